#pragma once

#include "ui/controls/IconTextButton.h"

#include <QRadioButton>

namespace kb {

// A radio button that can carry an icon beside its text, centre its check mark and
// shift its text. Tag "radioex"; answers to "radio" and "window" as well.
class SRadioBoxEx : public IconTextButton<QRadioButton> {
  Q_OBJECT
  Q_CLASSINFO("kbTag", "radioex")
  Q_PROPERTY(QString skin READ skinName WRITE setSkinName)
  Q_PROPERTY(QString iconSkin READ iconSkinName WRITE setIconSkinName)
  Q_PROPERTY(QString iconPos READ iconPosText WRITE setIconPosText)
  Q_PROPERTY(QString textX READ textXText WRITE setTextXText)
  Q_PROPERTY(QString textY READ textYText WRITE setTextYText)
  Q_PROPERTY(QString gravity READ gravityText WRITE setGravityText)

 public:
  enum Gravity { kGravityStart = 0, kGravityCenter = 1, kGravityEnd = 2 };

  explicit SRadioBoxEx(QWidget* parent = nullptr) : IconTextButton(parent) {}

  QString gravityText() const;
  void setGravityText(const QString& text) { setGravity(text); }

  // "left"/"top" 0, "center" 1, "right"/"bottom" 2; any other value is rejected (false)
  // and the gravity stays.
  bool setGravity(const QString& text);
  int gravity() const { return gravity_; }

  // What the next paint draws, derived from the client rectangle and the state.
  int checkSkinState() const override;  // -1 without a check skin
  QRect checkMarkRect() const override;
  int iconState() const override;  // -1 without an icon skin
  QRect iconRect() const override;
  QRect textRect() const override;

  QSize sizeHint() const override;

 private:
  int gravity_ = kGravityStart;
};

}  // namespace kb
