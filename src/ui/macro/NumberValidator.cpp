/*
 * Maps the three-way result of readNumberText onto a QValidator state and remembers each refused
 * input.
 */
#include "ui/macro/NumberValidator.h"

namespace kb {

NumberValidator::NumberValidator(NumberRange range, QObject* parent)
    : QValidator(parent), range_(range) {}

QValidator::State NumberValidator::validate(QString& input, int&) const {
  std::int32_t value = 0;
  switch (readNumberText(input.toStdString(), range_, value)) {
    case NumberText::Accepted:
      return Acceptable;
    case NumberText::Incomplete:
      return Intermediate;
    case NumberText::Refused:
      break;
  }
  // The member is mutable because validate is const; only refusals overwrite it.
  lastRefused_ = input;
  return Invalid;
}

}  // namespace kb
