#include "ui/toolkit/PictureFile.h"

#include "files/PixelRunsImage.h"

#include <QFile>
#include <QImageReader>

#include <cstdint>
#include <optional>

namespace kb {

namespace {

// A PNG's signature and the start of its first chunk, which must be the header.
constexpr char kPngStart[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR";
constexpr qsizetype kPngStartSize = sizeof kPngStart - 1;
constexpr qsizetype kPngSizeEnd = kPngStartSize + 8;  // then width and height, big-endian

std::optional<QSize> pngSize(const QByteArray& start) {
  if (start.size() < kPngSizeEnd || !start.startsWith(QByteArray(kPngStart, kPngStartSize)))
    return std::nullopt;
  const auto side = [&](qsizetype at) {
    const std::uint8_t* p = pictureBytes(start) + at;
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
  };
  const std::uint32_t width = side(kPngStartSize), height = side(kPngStartSize + 4);
  if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) return QSize();
  return QSize(static_cast<int>(width), static_cast<int>(height));
}

QImage decodedPixelRuns(const QByteArray& bytes, const PixelRunsSize& size) {
  QImage image(static_cast<int>(size.width), static_cast<int>(size.height),
               QImage::Format_ARGB32_Premultiplied);
  // Rows of 32-bit pixels follow each other without padding.
  if (image.isNull() || image.bytesPerLine() != image.width() * 4) return QImage();
  const std::size_t count = std::size_t{size.width} * size.height;
  if (!decodePixelRuns(pictureBytes(bytes), static_cast<std::size_t>(bytes.size()),
                       reinterpret_cast<std::uint32_t*>(image.bits()), count))
    return QImage();
  return image;
}

}  // namespace

std::optional<PixelRunsSize> pixelRunsSize(const QByteArray& start) {
  return readPixelRunsHeader(pictureBytes(start), static_cast<std::size_t>(start.size()));
}

QSize pictureFileSize(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QSize();
  const QByteArray start = file.read(kPngSizeEnd);
  if (const std::optional<QSize> png = pngSize(start)) return *png;
  if (const std::optional<PixelRunsSize> runs = pixelRunsSize(start))
    return QSize(static_cast<int>(runs->width), static_cast<int>(runs->height));
  file.close();
  return QImageReader(path).size();
}

QImage readPictureFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QImage();
  if (const std::optional<PixelRunsSize> runs =
          pixelRunsSize(file.peek(static_cast<qint64>(kPixelRunsHeaderSize))))
    return decodedPixelRuns(file.readAll(), *runs);
  file.close();
  // Decoded straight into the pixmap's own format, so that no second copy of a large picture
  // is made on the way.
  QImage decoded = QImageReader(path).read();
  decoded.convertTo(QImage::Format_ARGB32_Premultiplied);
  return decoded;
}

}  // namespace kb
