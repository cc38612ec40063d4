/*
 * Keeps one shared density that canvas() multiplies logical sizes by and sets as each new image's
 * device pixel ratio.
 */
#include "Canvas.h"

namespace kb {

namespace {
qreal gScale = 1.0;
}

void setCanvasScale(qreal scale) { gScale = scale; }
qreal canvasScale() { return gScale; }

QImage canvas(QSize logical) {
  QImage image(logical * gScale, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(gScale);
  image.fill(Qt::transparent);
  return image;
}

}  // namespace kb
