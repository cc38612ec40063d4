#pragma once

#include <QImage>
#include <QSize>

namespace kb {

// The density the pictures are drawn at: 1 for the plain files, 2 for their "@2x" variants.
// Drawing code works in logical pixels either way.
void setCanvasScale(qreal scale);
qreal canvasScale();

// A transparent image of `logical` size at the current density.
QImage canvas(QSize logical);

}  // namespace kb
