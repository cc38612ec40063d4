#pragma once

#include "ui/controls/IconTextParts.h"

#include <QPainter>
#include <QRect>
#include <QString>
#include <QWidget>

#include <algorithm>

namespace kb {

// What the icon check box and the icon radio box share over their Qt button: the skin parts
// and their properties, the paint (style box, check skin, icon, text), hover as Qt tracks it
// (underMouse(); Qt::WA_Hover repaints on entering and leaving) and a hit test that takes the
// whole control. The control says where and in which state its parts are drawn.
template <class Button>
class IconTextButton : public Button {
 public:
  explicit IconTextButton(QWidget* parent) : Button(parent) { this->setAttribute(Qt::WA_Hover); }

  QString skinName() const { return parts_.skinName; }
  void setSkinName(const QString& name) {
    parts_.setSkinName(name);
    resized();
  }
  QString iconSkinName() const { return parts_.iconSkinName; }
  void setIconSkinName(const QString& name) {
    parts_.setIconSkinName(name);
    this->update();
  }
  QString iconPosText() const { return parts_.iconPosText(); }
  void setIconPosText(const QString& text) {
    parts_.setIconPosText(text);
    this->update();
  }
  QString textXText() const { return QString::number(parts_.textOffset.x()); }
  void setTextXText(const QString& text) {
    parts_.setTextX(text);
    this->update();
  }
  QString textYText() const { return QString::number(parts_.textOffset.y()); }
  void setTextYText(const QString& text) {
    parts_.setTextY(text);
    this->update();
  }

  void setCheckSkin(const Skin& skin) {
    parts_.checkSkin = skin;
    resized();
  }
  void setIconSkin(const Skin& skin) {
    parts_.iconSkin = skin;
    this->update();
  }

  // What the next paint draws, derived from the client rectangle and the state.
  virtual int checkSkinState() const = 0;  // -1 without a check skin
  virtual QRect checkMarkRect() const { return this->contentsRect(); }
  virtual int iconState() const = 0;
  virtual QRect iconRect() const = 0;
  virtual QRect textRect() const = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    IconTextParts::drawStyleBox(painter, *this);
    if (!parts_.checkSkin.isNull())
      parts_.checkSkin.draw(painter, checkMarkRect(), checkSkinState());
    // An icon state of -1 (a check box without a check skin) draws the icon's first state.
    if (!parts_.iconSkin.isNull())
      parts_.iconSkin.draw(painter, iconRect(), std::max(0, iconState()));
    IconTextParts::drawText(painter, *this, textRect());
  }

  bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }

  IconTextParts parts_;

 private:
  // A skin that sets the size hint changed.
  void resized() {
    this->updateGeometry();
    this->update();
  }
};

}  // namespace kb
