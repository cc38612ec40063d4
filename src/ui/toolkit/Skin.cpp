#include "ui/toolkit/Skin.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace kb {

namespace {

// "name@2x.png" beside "name.png".
QString highDensityVariant(const QString& path) {
  const QFileInfo file(path);
  return file.path() + QLatin1Char('/') + file.completeBaseName() + QStringLiteral("@2x.") +
         file.suffix();
}

}  // namespace

Skin::Skin(QPixmap image, int states, bool vertical, QMargins margins)
    : states_(std::max(1, states)), vertical_(vertical), margins_(margins) {
  if (image.isNull()) return;
  source_ = std::make_shared<Source>();
  source_->pixelSize = image.size();
  source_->devicePixelRatio = image.devicePixelRatio();
  source_->pixmap = std::move(image);
}

Skin Skin::fromFile(const QString& path, qreal devicePixelRatio, int states, bool vertical,
                    QMargins margins) {
  Skin skin(QPixmap(), states, vertical, margins);
  auto source = std::make_shared<Source>();
  source->path = path;
  if (devicePixelRatio > 1.0) {
    const QString dense = highDensityVariant(path);
    const QSize denseSize = QImageReader(dense).size();
    if (denseSize.isValid()) {
      source->path = dense;
      source->pixelSize = denseSize;
      source->devicePixelRatio = 2.0;
    }
  }
  if (source->pixelSize.isEmpty()) source->pixelSize = QImageReader(path).size();
  if (source->pixelSize.isValid() && !source->pixelSize.isEmpty()) skin.source_ = source;
  return skin;
}

const QPixmap& Skin::image() const {
  static const QPixmap none;
  if (!source_) return none;
  if (source_->pixmap.isNull() && !source_->path.isEmpty()) {
    source_->pixmap = QPixmap(source_->path);
    source_->pixmap.setDevicePixelRatio(source_->devicePixelRatio);
  }
  return source_->pixmap;
}

QSize Skin::wholeSize() const {
  if (isNull()) return {};
  return (QSizeF(source_->pixelSize) / source_->devicePixelRatio).toSize();
}

QSize Skin::size() const {
  if (isNull()) return {};
  const QSize whole = wholeSize();
  return vertical_ ? QSize(whole.width(), whole.height() / states_)
                   : QSize(whole.width() / states_, whole.height());
}

QRect Skin::stateRect(int state) const {
  const int s = std::clamp(state, 0, states_ - 1);
  const QSize one = size();
  // Source rectangles are in device pixels of the image.
  const qreal dpr = source_ ? source_->devicePixelRatio : 1.0;
  const QSize px(qRound(one.width() * dpr), qRound(one.height() * dpr));
  return vertical_ ? QRect(QPoint(0, s * px.height()), px) : QRect(QPoint(s * px.width(), 0), px);
}

void Skin::draw(QPainter& painter, const QRect& target, int state) const {
  if (isNull() || target.isEmpty()) return;
  const QPixmap& whole = image();
  const QRect src = stateRect(state);
  if (margins_.isNull()) {
    painter.drawPixmap(target, whole, src);
    return;
  }
  const QMargins m = margins_;
  const int xs[4] = {src.left(), src.left() + m.left(), src.right() + 1 - m.right(),
                     src.right() + 1};
  const int ys[4] = {src.top(), src.top() + m.top(), src.bottom() + 1 - m.bottom(),
                     src.bottom() + 1};
  const int xd[4] = {target.left(), target.left() + m.left(), target.right() + 1 - m.right(),
                     target.right() + 1};
  const int yd[4] = {target.top(), target.top() + m.top(), target.bottom() + 1 - m.bottom(),
                     target.bottom() + 1};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const QRect s(QPoint(xs[col], ys[row]), QPoint(xs[col + 1] - 1, ys[row + 1] - 1));
      const QRect d(QPoint(xd[col], yd[row]), QPoint(xd[col + 1] - 1, yd[row + 1] - 1));
      if (!s.isEmpty() && !d.isEmpty()) painter.drawPixmap(d, whole, s);
    }
  }
}

}  // namespace kb
