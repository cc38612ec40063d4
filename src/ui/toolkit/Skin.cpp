/*
 * Draws a state of an image held either decoded in a QPixmap or as file paths whose pictures load
 * on first need. Frames are shared pointers, so copies of a skin share whatever is decoded or
 * opened. stateRect finds the state's rectangle, draw cuts it into a nine-grid by the margins, and
 * drawFrame draws each piece. A piece comes from the coded pixel-runs form while the pixmap is
 * undecoded and the piece lands pixel for pixel; otherwise it comes from the pixmap.
 */
#include "ui/toolkit/Skin.h"

#include "ui/toolkit/PictureFile.h"
#include "ui/toolkit/RunCodedPicture.h"

#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace kb {

namespace {

// "name@2x.png" beside "name.png".
QString highDensityVariant(const QString& path) {
  const QFileInfo file(path);
  return file.path() + QLatin1Char('/') + file.completeBaseName() + QStringLiteral("@2x.") +
         file.suffix();
}

// Whether `src` of a picture drawn over `target` puts each picture pixel on one device pixel:
// no scaling, and whole device pixels.
bool pixelForPixel(const QPainter& painter, const QRectF& target, const QRectF& src) {
  // At ratio 2 a 10-wide target must take 20 source pixels. A fractional ratio, a scale or
  // rotation, or a target off the pixel grid fails the test.
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
  const QTransform& transform = painter.worldTransform();
  const auto whole = [](qreal v) { return v == std::round(v); };
  return transform.type() <= QTransform::TxTranslate && whole(ratio) && whole(transform.dx()) &&
         whole(transform.dy()) && whole(target.x()) && whole(target.y()) &&
         target.width() * ratio == src.width() && target.height() * ratio == src.height();
}

}  // namespace

Skin::Skin(QPixmap image, int states, bool vertical, QMargins margins)
    : states_(std::max(1, states)), vertical_(vertical), margins_(margins) {
  // A null image leaves no frames, which makes the skin null.
  if (image.isNull()) return;
  auto frame = std::make_shared<Frame>();
  frame->pixelSize = image.size();
  frame->devicePixelRatio = image.devicePixelRatio();
  frame->pixmap = std::move(image);
  frames_.push_back(std::move(frame));
}

std::shared_ptr<Skin::Frame> Skin::frameOfFile(const QString& path, qreal devicePixelRatio) {
  auto frame = std::make_shared<Frame>();
  // The @2x file is taken only when its header gives a non-empty size, and its ratio is then fixed
  // at 2 whatever the screen's. Otherwise the plain file is used, and a plain file without a
  // readable size gives no frame.
  if (devicePixelRatio > 1.0) {
    const QString dense = highDensityVariant(path);
    const QSize denseSize = pictureFileSize(dense);
    if (denseSize.isValid() && !denseSize.isEmpty()) {
      frame->path = dense;
      frame->pixelSize = denseSize;
      frame->devicePixelRatio = 2.0;
      return frame;
    }
  }
  frame->path = path;
  frame->pixelSize = pictureFileSize(path);
  if (!frame->pixelSize.isValid() || frame->pixelSize.isEmpty()) return nullptr;
  return frame;
}

Skin Skin::fromFiles(const QStringList& paths, qreal devicePixelRatio, int states, bool vertical,
                     QMargins margins) {
  Skin skin(QPixmap(), states, vertical, margins);
  // One path serves every state, while several must match the state count: 3 states take 1 or 3
  // paths. A mismatch or an unreadable file returns a null skin that still carries states,
  // orientation and margins.
  if (paths.isEmpty() || (paths.size() > 1 && paths.size() != skin.states_)) return skin;
  std::vector<std::shared_ptr<Frame>> frames;
  for (const QString& path : paths) {
    auto frame = frameOfFile(path, devicePixelRatio);
    if (!frame) return skin;
    frames.push_back(std::move(frame));
  }
  skin.frames_ = std::move(frames);
  return skin;
}

int Skin::clamped(int state) const { return std::clamp(state, 0, states_ - 1); }

Skin::Frame& Skin::frameOf(int state) const {
  // With one frame every state draws from it; with one frame per state, the state is clamped to
  // the frames.
  return *frames_[framePerState() ? clamped(state) : 0];
}

const QPixmap& Skin::image(int state) const {
  static const QPixmap none;
  if (isNull()) return none;
  Frame& frame = frameOf(state);
  // Decoded once into the shared frame for all copies; a frame given decoded has no path and keeps
  // its pixmap.
  if (frame.pixmap.isNull() && !frame.path.isEmpty()) {
    frame.pixmap = QPixmap::fromImage(readPictureFile(frame.path));
    frame.pixmap.setDevicePixelRatio(frame.devicePixelRatio);
  }
  return frame.pixmap;
}

RunCodedPicture* Skin::runCoded(int state) const {
  Frame& frame = frameOf(state);
  if (!frame.runCodedOpened) {
    // Marked opened before the attempt, so a file of another form is not reopened on every draw;
    // runCoded then stays null.
    frame.runCodedOpened = true;
    if (!frame.path.isEmpty()) frame.runCoded = RunCodedPicture::open(frame.path);
  }
  return frame.runCoded.get();
}

// Pixel for pixel, smoothing gives the same pixels, but Qt then blends through its general
// path, spread over helper threads, instead of copying rows: it is only asked for where the
// picture is scaled.
void Skin::drawDecoded(QPainter& painter, const QRectF& target, const QRectF& source,
                       int state) const {
  // Only a hint that is already on is switched off, and it is switched back on afterwards, so the
  // painter ends as it began.
  const bool unsmoothed = painter.testRenderHint(QPainter::SmoothPixmapTransform) &&
                          pixelForPixel(painter, target, source);
  if (unsmoothed) painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawPixmap(target, image(state), source);
  if (unsmoothed) painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

void Skin::drawFrame(QPainter& painter, const QRectF& target, const QRectF& source,
                     int state) const {
  // A failed coded draw, or no coded form, falls back to the decoded picture, which then draws the
  // whole piece.
  RunCodedPicture* coded = frameOf(state).pixmap.isNull() && pixelForPixel(painter, target, source)
                               ? runCoded(state)
                               : nullptr;
  if (!coded || !coded->draw(painter, target, source.toRect()))
    drawDecoded(painter, target, source, state);
}

QSize Skin::size() const {
  if (isNull()) return {};
  const Frame& first = *frames_.front();
  // A 200×40 file at ratio 2 with 4 side-by-side states gives whole = 100×20 and one state 25×20.
  const QSize whole = (QSizeF(first.pixelSize) / first.devicePixelRatio).toSize();
  if (framePerState()) return whole;
  return vertical_ ? QSize(whole.width(), whole.height() / states_)
                   : QSize(whole.width() / states_, whole.height());
}

QRect Skin::stateRect(int state) const {
  if (isNull()) return {};
  const Frame& frame = frameOf(state);
  if (framePerState()) return QRect(QPoint(0, 0), frame.pixelSize);
  // Source rectangles are in device pixels of the image.
  const QSize one = size();
  // Continuing: 25×20 at ratio 2 is 50×40 device pixels, so state 2 starts at x = 100.
  const QSize px(qRound(one.width() * frame.devicePixelRatio),
                 qRound(one.height() * frame.devicePixelRatio));
  const int s = clamped(state);
  return vertical_ ? QRect(QPoint(0, s * px.height()), px) : QRect(QPoint(s * px.width(), 0), px);
}

void Skin::draw(QPainter& painter, const QRect& target, int state) const {
  if (isNull() || target.isEmpty()) return;
  const QRect src = stateRect(state);
  if (margins_.isNull()) {
    drawFrame(painter, target, src, state);
    return;
  }
  const QMargins m = margins_;
  // Cut lines are at the edge, after the left margin, before the right margin, and at the far
  // edge. A 30-wide source with margins 5 and 5 gives 0, 5, 25, 30.
  const int xs[4] = {src.left(), src.left() + m.left(), src.right() + 1 - m.right(),
                     src.right() + 1};
  const int ys[4] = {src.top(), src.top() + m.top(), src.bottom() + 1 - m.bottom(),
                     src.bottom() + 1};
  const int xd[4] = {target.left(), target.left() + m.left(), target.right() + 1 - m.right(),
                     target.right() + 1};
  const int yd[4] = {target.top(), target.top() + m.top(), target.bottom() + 1 - m.bottom(),
                     target.bottom() + 1};
  // Corners are copied at margin size, edges stretch one way and the centre stretches both ways. A
  // piece empty on either side, such as when the target is narrower than the margins, is skipped.
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const QRect s(QPoint(xs[col], ys[row]), QPoint(xs[col + 1] - 1, ys[row + 1] - 1));
      const QRect d(QPoint(xd[col], yd[row]), QPoint(xd[col + 1] - 1, yd[row + 1] - 1));
      if (!s.isEmpty() && !d.isEmpty()) drawFrame(painter, d, s, state);
    }
  }
}

void Skin::drawPart(QPainter& painter, const QRect& target, const QRect& part, int state) const {
  if (isNull() || target.isEmpty() || part.isEmpty()) return;
  const QRect src = stateRect(state);
  // Source pixels per target pixel. With a 50-wide source over a 100-wide target, sx = 0.5, so a
  // part 20 in and 10 wide reads source pixels 10 in and 5 wide.
  const qreal sx = qreal(src.width()) / target.width();
  const qreal sy = qreal(src.height()) / target.height();
  const QRectF from(src.x() + (part.x() - target.x()) * sx, src.y() + (part.y() - target.y()) * sy,
                    part.width() * sx, part.height() * sy);
  // Parts are drawn key by key, many in one paint: from the decoded picture, kept, rather
  // than decoding the rows around each part again.
  drawDecoded(painter, QRectF(part), from, state);
}

}  // namespace kb
