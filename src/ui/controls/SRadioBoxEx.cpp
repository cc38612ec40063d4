/*
 * Places the radio button's parts for the shared painter. Gravity decides whether the check mark
 * fills the client area or is centred at the skin's own size, the icon is centred vertically and
 * shifted by its offset, and the size hint adds up icon, offsets, text and padding.
 */
#include "ui/controls/SRadioBoxEx.h"

#include "ui/controls/ButtonDrawState.h"

#include <algorithm>
#include <cstdlib>

namespace kb {

QString SRadioBoxEx::gravityText() const {
  // The "top" and "bottom" spellings come back as "left" and "right".
  return gravity_ == kGravityCenter ? QStringLiteral("center")
         : gravity_ == kGravityEnd  ? QStringLiteral("right")
                                    : QStringLiteral("left");
}

bool SRadioBoxEx::setGravity(const QString& text) {
  if (text == QLatin1String("left") || text == QLatin1String("top"))
    gravity_ = kGravityStart;
  else if (text == QLatin1String("center"))
    gravity_ = kGravityCenter;
  else if (text == QLatin1String("right") || text == QLatin1String("bottom"))
    gravity_ = kGravityEnd;
  else
    return false;
  // A repaint follows only an accepted value, since a rejected one returned above.
  update();
  return true;
}

int SRadioBoxEx::checkSkinState() const {
  if (parts_.checkSkin.isNull()) return -1;
  // The state index comes from radioCheckSkinState, given the skin's state count.
  return radioCheckSkinState(*this, parts_.checkSkin.states());
}

QRect SRadioBoxEx::checkMarkRect() const {
  const QRect client = contentsRect();
  // Only centre gravity centres the mark. Start and end, or no skin, give the full client
  // rectangle.
  if (gravity_ != kGravityCenter || parts_.checkSkin.isNull()) return client;
  const QSize s = parts_.checkSkin.size();
  // With a 100×30 client and a 20×20 skin, the mark sits at (40,5).
  return QRect(client.left() + (client.width() - s.width()) / 2,
               client.top() + (client.height() - s.height()) / 2, s.width(), s.height());
}

int SRadioBoxEx::iconState() const {
  return parts_.iconSkin.isNull() ? -1 : checkControlDrawState(*this);
}

QRect SRadioBoxEx::iconRect() const {
  if (parts_.iconSkin.isNull()) return {};
  const QRect client = contentsRect();
  const QSize s = parts_.iconSkin.size();
  // With a client height of 30 and a 16-pixel icon, the icon's top is 7 plus the y offset.
  return QRect(client.left() + parts_.iconOffset.x(),
               client.top() + (client.height() - s.height()) / 2 + parts_.iconOffset.y(), s.width(),
               s.height());
}

QRect SRadioBoxEx::textRect() const {
  QRect r = contentsRect();
  r.setLeft(r.left() + parts_.textOffset.x() + parts_.iconOffset.x() + parts_.iconWidth());
  // The top moves by the text's y offset plus twice the icon's y offset.
  r.setTop(r.top() + parts_.textOffset.y() + 2 * parts_.iconOffset.y());
  return r;
}

QSize SRadioBoxEx::sizeHint() const {
  // Without either skin, QRadioButton's own hint is used.
  if (parts_.checkSkin.isNull() && parts_.iconSkin.isNull()) return QRadioButton::sizeHint();
  const QSize text = fontMetrics().size(Qt::TextShowMnemonic, this->text());
  const QSize icon = parts_.iconSkin.size();
  // With iconPos "2,3", a 16×16 icon, textX 4 and text 50×14, the width is 2+16+4+50+8 = 80 and
  // the height is at least max(16+6, 14+8) = 22.
  const int w = parts_.iconOffset.x() + icon.width() + parts_.textOffset.x() + text.width() + 8;
  const int h = std::max({icon.height() + 2 * std::abs(parts_.iconOffset.y()), text.height() + 8,
                          parts_.checkSkin.size().height()});
  return QSize(std::max(w, parts_.checkSkin.size().width()), h);
}

}  // namespace kb
