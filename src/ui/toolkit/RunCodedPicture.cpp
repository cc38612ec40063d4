/*
 * Keeps a pixel-runs file's bytes and draws a source rectangle by decoding only the 16-row bands
 * it touches, one at a time, into a scratch buffer. A copy of the reader is kept at each band
 * start reached so far. bandStart walks forward from the last known start, and readBand appends
 * the next start, so a later draw of lower rows resumes there rather than at the top. Bands are
 * decoded again on each draw; only the start readers persist.
 */
#include "ui/toolkit/RunCodedPicture.h"

#include "ui/toolkit/PictureFile.h"

#include <QFile>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace kb {

namespace {

// Rows a band holds: a few dozen kilobytes of a wide picture.
constexpr int kBandRows = 16;

}  // namespace

std::shared_ptr<RunCodedPicture> RunCodedPicture::open(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return nullptr;
  // Only the header is peeked to check the form; the whole file is read only when it is accepted.
  if (!pixelRunsSize(file.peek(static_cast<qint64>(kPixelRunsHeaderSize)))) return nullptr;
  return std::make_shared<RunCodedPicture>(file.readAll());
}

RunCodedPicture::RunCodedPicture(QByteArray bytes)
    : bytes_(std::move(bytes)),
      reader_(pictureBytes(bytes_), static_cast<std::size_t>(bytes_.size())) {
  // Band 0 starts where the header left the reader. With a bad header no start is kept and size()
  // is empty, so draw draws nothing.
  if (reader_.ok()) bandStarts_.push_back(reader_);
}

QSize RunCodedPicture::size() const {
  if (!reader_.ok()) return {};
  return QSize(static_cast<int>(reader_.size().width), static_cast<int>(reader_.size().height));
}

bool RunCodedPicture::readBand(PixelRunsReader reader, int band,
                               std::vector<std::uint32_t>& pixels) {
  const QSize whole = size();
  // The last band may be short: a 40-row picture has bands 0 to 2, the third with 40 − 32 = 8
  // rows. The buffer still holds a full band so the image laid over it is always kBandRows high;
  // only `rows` rows are decoded.
  const int rows = std::min(kBandRows, whole.height() - band * kBandRows);
  pixels.resize(static_cast<std::size_t>(whole.width()) * kBandRows);
  if (!reader.read(pixels.data(), static_cast<std::size_t>(whole.width()) * rows)) return false;
  // `reader` is a copy, now past this band. It is kept as the next band's start only when this is
  // the last known band and another band follows, so each start is stored once.
  if (band + 1 == static_cast<int>(bandStarts_.size()) && (band + 1) * kBandRows < whole.height())
    bandStarts_.push_back(reader);
  return true;
}

const PixelRunsReader* RunCodedPicture::bandStart(int band, std::vector<std::uint32_t>& pixels) {
  while (static_cast<int>(bandStarts_.size()) <= band) {
    const int last = static_cast<int>(bandStarts_.size()) - 1;
    // Reaching band 5 with only band 0's start known reads bands 0 to 4 in turn, each adding the
    // next start.
    if (last < 0 || !readBand(bandStarts_.back(), last, pixels)) return nullptr;
  }
  return &bandStarts_[static_cast<std::size_t>(band)];
}

bool RunCodedPicture::draw(QPainter& painter, const QRectF& target, const QRect& source) {
  const QRect rows = source & QRect(QPoint(0, 0), size());
  if (rows.isEmpty()) return true;
  const qreal scaleX = target.width() / source.width();
  const qreal scaleY = target.height() / source.height();
  const int width = size().width();
  // One band's pixels at a time, for this drawing only.
  std::vector<std::uint32_t> pixels;
  // Rows 20 to 50 touch bands 1 to 3: 20 / 16 = 1, and 3 × 16 = 48 ≤ 50.
  for (int band = rows.top() / kBandRows; band * kBandRows <= rows.bottom(); ++band) {
    const PixelRunsReader* start = bandStart(band, pixels);
    if (!start || !readBand(*start, band, pixels)) return false;
    const int top = band * kBandRows;
    const int from = std::max(top, rows.top());
    const int to = std::min(top + kBandRows - 1, rows.bottom());
    // The band's rows as a picture of their own, without a copy.
    const QImage picture(reinterpret_cast<const uchar*>(pixels.data()), width, kBandRows, width * 4,
                         QImage::Format_ARGB32_Premultiplied);
    // `part` is the rows in the band's own coordinates; `over` is where they land in the target,
    // scaled by target/source.
    const QRect part(rows.left(), from - top, rows.width(), to - from + 1);
    const QRectF over(target.x() + (rows.left() - source.left()) * scaleX,
                      target.y() + (from - source.top()) * scaleY, rows.width() * scaleX,
                      part.height() * scaleY);
    painter.drawImage(over, picture, part);
  }
  return true;
}

}  // namespace kb
