/*
 * Implements the shared icon-and-text parts: the setters store each name or offset text and
 * resolve skins through skinNamed or parse the text, and the two static helpers paint through the
 * button's own QStyle, so the box and text follow whatever style sheet and palette the button
 * carries.
 */
#include "ui/controls/IconTextParts.h"

#include "ui/toolkit/AttributeParse.h"
#include "ui/toolkit/UiResources.h"

#include <QAbstractButton>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace kb {

void IconTextParts::setSkinName(const QString& name) {
  skinName = name;
  checkSkin = skinNamed(name);
}

void IconTextParts::setIconSkinName(const QString& name) {
  iconSkinName = name;
  iconSkin = skinNamed(name);
}

QString IconTextParts::iconPosText() const {
  return QStringLiteral("%1,%2").arg(iconOffset.x()).arg(iconOffset.y());
}

void IconTextParts::setIconPosText(const QString& text) {
  // Text the parser rejects leaves the earlier offset in place.
  if (const auto p = parsePointAttribute(text)) iconOffset = *p;
}

void IconTextParts::setTextX(const QString& text) { textOffset.setX(parseIntAttribute(text)); }
void IconTextParts::setTextY(const QString& text) { textOffset.setY(parseIntAttribute(text)); }

// Giving 0 for a missing icon lets the text rectangles add this width without checking for an icon
// first.
int IconTextParts::iconWidth() const { return iconSkin.isNull() ? 0 : iconSkin.size().width(); }

// PE_Widget with an option filled from the button (its rect, palette and state) draws only the
// style sheet's box, leaving the skins and text to the caller.
void IconTextParts::drawStyleBox(QPainter& painter, const QAbstractButton& button) {
  QStyleOption option;
  option.initFrom(&button);
  button.style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, &button);
}

void IconTextParts::drawText(QPainter& painter, const QAbstractButton& button, const QRect& rect) {
  // Passing isEnabled() lets the style pick the disabled palette colours.
  button.style()->drawItemText(
      &painter, rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, button.palette(),
      button.isEnabled(), button.text(), QPalette::WindowText);
}

}  // namespace kb
