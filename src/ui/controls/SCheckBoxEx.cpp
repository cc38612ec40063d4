/*
 * Answers the shared painter's questions for the check box: which state of the check skin and icon
 * to draw, and where the icon and text go, with the icon at the content origin shifted by its
 * offset.
 */
#include "ui/controls/SCheckBoxEx.h"

#include "ui/controls/ButtonDrawState.h"

namespace kb {

// Pressed beats hovered, which beats checked. A checked box shows the skin's last state: with four
// states, index 3.
int SCheckBoxEx::checkSkinState() const {
  if (parts_.checkSkin.isNull()) return -1;
  if (isDown()) return 2;
  if (underMouse()) return 1;
  return isChecked() ? parts_.checkSkin.states() - 1 : 0;
}

int SCheckBoxEx::iconState() const {
  return parts_.checkSkin.isNull() ? -1 : checkControlDrawState(*this);
}

QRect SCheckBoxEx::iconRect() const {
  if (parts_.iconSkin.isNull()) return {};
  return QRect(contentsRect().topLeft() + parts_.iconOffset, parts_.iconSkin.size());
}

// With textX 4, iconPos "2,0" and a 16-pixel icon, the text starts 22 pixels in.
QRect SCheckBoxEx::textRect() const {
  QRect r = contentsRect();
  r.setLeft(r.left() + parts_.textOffset.x() + parts_.iconOffset.x() + parts_.iconWidth());
  r.setTop(r.top() + parts_.textOffset.y() + parts_.iconOffset.y());
  return r;
}

QSize SCheckBoxEx::sizeHint() const {
  // With a check skin, the control takes exactly the skin's size.
  return parts_.checkSkin.isNull() ? QCheckBox::sizeHint() : parts_.checkSkin.size();
}

}  // namespace kb
