#pragma once

#include "ui/controls/IconTextButton.h"

#include <QCheckBox>

namespace kb {

// A check box with an icon beside its text and movable text. Its check skin, when it has
// one, covers the whole control (a toggle button look); without one no check glyph is
// drawn. Tag "checkex"; answers to "check" and "window" as well.
class SCheckBoxEx : public IconTextButton<QCheckBox> {
  Q_OBJECT
  Q_CLASSINFO("kbTag", "checkex")
  Q_PROPERTY(QString skin READ skinName WRITE setSkinName)
  Q_PROPERTY(QString iconSkin READ iconSkinName WRITE setIconSkinName)
  Q_PROPERTY(QString iconPos READ iconPosText WRITE setIconPosText)
  Q_PROPERTY(QString textX READ textXText WRITE setTextXText)
  Q_PROPERTY(QString textY READ textYText WRITE setTextYText)

 public:
  explicit SCheckBoxEx(QWidget* parent = nullptr) : IconTextButton(parent) {}

  int checkSkinState() const override;  // -1 without a check skin
  int iconState() const override;       // the eight-state index; -1 without a check skin
  QRect iconRect() const override;
  QRect textRect() const override;

  QSize sizeHint() const override;
};

}  // namespace kb
