#pragma once

#include <QString>
#include <QValidator>

#include "ui/macro/DecimalText.h"

namespace kb {

// Lets a line edit take only a number of the range (readNumberText), and keeps the last text
// it refused, so that the refusal can be shown with what was typed or pasted.
class NumberValidator final : public QValidator {
 public:
  NumberValidator(NumberRange range, QObject* parent);

  State validate(QString& input, int& pos) const override;
  NumberRange range() const { return range_; }
  const QString& lastRefused() const { return lastRefused_; }

 private:
  NumberRange range_;
  mutable QString lastRefused_;
};

}  // namespace kb
