/*
 * Encodes images into the two file forms the generator writes. writePng builds a complete PNG in
 * memory. For each RGBA row it tries three filters and keeps the cheapest, then compresses all
 * rows as one zlib stream. It wraps the signature, header, data and end in chunks whose CRC comes
 * from crc32Of. writePixelRuns flattens the image into unpremultiplied ARGB words and leaves the
 * encoding to encodePixelRuns.
 */
#include "PngFile.h"

#include "files/PixelRunsImage.h"

#include <QByteArray>
#include <QFile>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace kb {

namespace {

enum Filter : char { None = 0, Sub = 1, Up = 2 };

std::uint32_t crc32Of(const QByteArray& bytes) {
  // The table is built once, on first use. With the initial and final inversions, it gives the
  // CRC-32 that PNG requires on every chunk.
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (const char byte : bytes) c = table[(c ^ static_cast<std::uint8_t>(byte)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void appendBigEndian(QByteArray& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.append(static_cast<char>((value >> shift) & 0xFF));
}

void appendChunk(QByteArray& out, const char* type, const QByteArray& data) {
  appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  // The CRC covers the four type bytes and the data, but not the length.
  const QByteArray typed = QByteArray(type, 4) + data;
  out.append(typed);
  appendBigEndian(out, crc32Of(typed));
}

// One row filtered: its bytes minus those of the pixel before (sub) or above (up).
QByteArray filtered(const std::uint8_t* row, const std::uint8_t* above, int length, Filter filter) {
  QByteArray out(length + 1, Qt::Uninitialized);
  out[0] = filter;
  for (int i = 0; i < length; ++i) {
    // Sub subtracts the same channel of the pixel four bytes back, or zero for the first pixel. Up
    // subtracts the byte above; None subtracts nothing. The stored difference wraps modulo 256, so
    // 0x10 minus 0x20 gives 0xF0.
    const int before = filter == Sub ? (i >= 4 ? row[i - 4] : 0) : filter == Up ? above[i] : 0;
    out[i + 1] = static_cast<char>(row[i] - before);
  }
  return out;
}

// The usual choice: the filter whose bytes, read as signed, lie closest to zero.
long cost(const QByteArray& row) {
  long sum = 0;
  // Byte 0 holds the filter type and is left out. A byte of 0xF0 counts as 16.
  for (qsizetype i = 1; i < row.size(); ++i) sum += std::abs(static_cast<signed char>(row[i]));
  return sum;
}

}  // namespace

bool writePng(const QImage& image, const QString& path) {
  const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
  const int length = rgba.width() * 4;
  const QByteArray zeros(length, 0);
  QByteArray rows;
  for (int y = 0; y < rgba.height(); ++y) {
    const auto* row = rgba.constScanLine(y);
    const auto* above =
        y > 0 ? rgba.constScanLine(y - 1) : reinterpret_cast<const std::uint8_t*>(zeros.data());
    QByteArray best;
    for (Filter filter : {None, Sub, Up}) {
      QByteArray candidate = filtered(row, above, length, filter);
      // The strict comparison keeps the earlier filter on a tie, in the order none, sub, up.
      if (best.isEmpty() || cost(candidate) < cost(best)) best = std::move(candidate);
    }
    rows.append(best);
  }

  QByteArray header;
  appendBigEndian(header, static_cast<std::uint32_t>(rgba.width()));
  appendBigEndian(header, static_cast<std::uint32_t>(rgba.height()));
  header.append("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, adaptive, no interlace
  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  appendChunk(png, "IHDR", header);
  // qCompress writes the zlib stream behind four bytes of its own length.
  appendChunk(png, "IDAT", qCompress(rows, 9).mid(4));
  appendChunk(png, "IEND", QByteArray());

  QFile file(path);
  // Fails when the file cannot be opened or the write falls short.
  return file.open(QIODevice::WriteOnly) && file.write(png) == png.size();
}

bool writePixelRuns(const QImage& image, const QString& path) {
  // Format_ARGB32 holds unpremultiplied colours, and each pixel is read as one 32-bit word.
  const QImage straight = image.convertToFormat(QImage::Format_ARGB32);
  std::vector<std::uint32_t> pixels;
  pixels.reserve(static_cast<std::size_t>(straight.width()) * straight.height());
  for (int y = 0; y < straight.height(); ++y) {
    // Rows are copied one at a time through their scan lines, giving a row-major array of width
    // times height words.
    const auto* row = reinterpret_cast<const std::uint32_t*>(straight.constScanLine(y));
    pixels.insert(pixels.end(), row, row + straight.width());
  }
  const std::vector<std::uint8_t> bytes =
      encodePixelRuns(pixels, static_cast<std::uint32_t>(straight.width()),
                      static_cast<std::uint32_t>(straight.height()));
  QFile file(path);
  return file.open(QIODevice::WriteOnly) &&
         file.write(reinterpret_cast<const char*>(bytes.data()),
                    static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

}  // namespace kb
