/*
 * Paints the skin's first state stretched over the widget. A left press maps its point to host
 * window coordinates and calls pick. pick maps the point back to widget coordinates, renders that
 * state at the skin's own size onto a transparent image, reads the pixel there, and lets the
 * callback see it.
 */
#include "ui/controls/SSImage.h"

#include "ui/toolkit/UiResources.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace kb {

SSImage::SSImage(QWidget* parent) : QWidget(parent) {}

void SSImage::setSkinName(const QString& name) {
  skinName_ = name;
  setSkin(skinNamed(name));
}

void SSImage::setSkin(const Skin& skin) {
  skin_ = skin;
  update();
}

std::uint32_t SSImage::pick(QPoint hostPoint, std::uintptr_t param) {
  // The point is made relative to this widget again, so pick also works when called with any host
  // point.
  const QPoint rel = hostPoint - mapTo(window(), QPoint(0, 0));
  std::uint32_t pixel = 0;
  if (!skin_.isNull()) {
    const QSize size = skin_.size();
    // The test is against the skin's unscaled size, not the widget's: a stretched widget maps
    // clicks to unscaled skin pixels.
    if (rel.x() >= 0 && rel.x() < size.width() && rel.y() >= 0 && rel.y() < size.height()) {
      QImage surface(size, QImage::Format_ARGB32_Premultiplied);
      surface.fill(Qt::transparent);
      {
        // The painter is scoped so painting has finished before the scanline is read.
        QPainter painter(&surface);
        skin_.draw(painter, QRect(QPoint(0, 0), size), 0);
      }
      // Each scanline of this format holds one 32-bit value per pixel, indexed here by the column.
      pixel = reinterpret_cast<const std::uint32_t*>(surface.constScanLine(rel.y()))[rel.x()];
    }
  }
  // The callback gets the pixel's address, and the value it leaves there is what pick returns.
  if (callback_) callback_->pixelPicked(param, hostPoint.x(), hostPoint.y(), &pixel);
  return pixel;
}

void SSImage::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  pick(mapTo(window(), event->position().toPoint()),
       static_cast<std::uintptr_t>(event->buttons().toInt()));
  event->accept();
}

void SSImage::paintEvent(QPaintEvent*) {
  if (skin_.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (!isEnabled()) painter.setOpacity(0.35);  // a picture that takes no pick looks it
  skin_.draw(painter, rect(), 0);
}

}  // namespace kb
