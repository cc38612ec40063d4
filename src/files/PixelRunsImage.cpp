#include "files/PixelRunsImage.h"

#include <algorithm>
#include <array>

namespace kb {

namespace {

constexpr std::uint8_t kOpIndex = 0x00;  // 00iiiiii: the colour at index i
constexpr std::uint8_t kOpDiff = 0x40;   // 01rrggbb: each channel -2..1 from the pixel before
constexpr std::uint8_t kOpLuma = 0x80;   // 10gggggg rrrrbbbb: green -32..31, red and blue
                                         // -8..7 from green's change
constexpr std::uint8_t kOpRun = 0xC0;    // 11nnnnnn: the pixel before, n + 1 times (1..62)
constexpr std::uint8_t kOpRgb = 0xFE;    // then red, green, blue
constexpr std::uint8_t kOpRgba = 0xFF;   // then red, green, blue, alpha
constexpr std::uint8_t kMask = 0xC0;
constexpr int kMaxRun = 62;
constexpr std::uint8_t kEnd[8] = {0, 0, 0, 0, 0, 0, 0, 1};

using Rgba = PixelRunsRgba;

int slot(const Rgba& c) { return (c.r * 3 + c.g * 5 + c.b * 7 + c.a * 11) % 64; }

std::uint32_t bigEndian(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

void appendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back((value >> shift) & 0xFF);
}

// Colour times alpha, rounded as the drawing code rounds it, so that a decoded picture is
// the same to the bit as one decoded straight and premultiplied afterwards.
std::uint32_t premultiplied(const Rgba& c) {
  if (c.a == 255) return 0xFF000000u | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
  const auto times = [a = std::uint32_t{c.a}](std::uint32_t v) {
    const std::uint32_t t = v * a;
    return (t + (t >> 8) + 0x80) >> 8;
  };
  return std::uint32_t{c.a} << 24 | times(c.r) << 16 | times(c.g) << 8 | times(c.b);
}

Rgba straight(std::uint32_t argb) {
  return {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
          static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24)};
}

// The difference of two channels as a small signed number (wrapping as the bytes do).
int delta(std::uint8_t to, std::uint8_t from) { return static_cast<std::int8_t>(to - from); }

// The code of `pixel` after `before`, when no run or index applies.
void appendChange(std::vector<std::uint8_t>& out, const Rgba& pixel, const Rgba& before) {
  if (pixel.a != before.a) {
    out.insert(out.end(), {kOpRgba, pixel.r, pixel.g, pixel.b, pixel.a});
    return;
  }
  const int dr = delta(pixel.r, before.r), dg = delta(pixel.g, before.g),
            db = delta(pixel.b, before.b);
  const auto within = [](int v, int low, int high) { return v >= low && v <= high; };
  if (within(dr, -2, 1) && within(dg, -2, 1) && within(db, -2, 1)) {
    out.push_back(kOpDiff | (dr + 2) << 4 | (dg + 2) << 2 | (db + 2));
  } else if (within(dg, -32, 31) && within(dr - dg, -8, 7) && within(db - dg, -8, 7)) {
    out.push_back(kOpLuma | (dg + 32));
    out.push_back((dr - dg + 8) << 4 | (db - dg + 8));
  } else {
    out.insert(out.end(), {kOpRgb, pixel.r, pixel.g, pixel.b});
  }
}

}  // namespace

std::optional<PixelRunsSize> readPixelRunsHeader(const std::uint8_t* data, std::size_t size) {
  if (size < kPixelRunsHeaderSize || !std::equal(data, data + 4, "qoif")) return std::nullopt;
  const PixelRunsSize picture{bigEndian(data + 4), bigEndian(data + 8)};
  const std::uint8_t channels = data[12];
  if (picture.width == 0 || picture.height == 0 || (channels != 3 && channels != 4))
    return std::nullopt;
  if (std::uint64_t{picture.width} * picture.height > kPixelRunsMaxPixels) return std::nullopt;
  return picture;
}

PixelRunsReader::PixelRunsReader(const std::uint8_t* data, std::size_t size) {
  const std::optional<PixelRunsSize> picture = readPixelRunsHeader(data, size);
  if (!picture) return;
  ok_ = true;
  size_ = *picture;
  left_ = std::size_t{picture->width} * picture->height;
  next_ = data + kPixelRunsHeaderSize;
  end_ = data + size;
  std::fill(std::begin(seen_), std::end(seen_), Rgba{0, 0, 0, 0});
  value_ = premultiplied(pixel_);
}

bool PixelRunsReader::read(std::uint32_t* pixels, std::size_t count) {
  if (!ok_ || count > left_) {
    ok_ = false;
    return false;
  }
  left_ -= count;
  // The state in locals while decoding: written pixels cannot be taken for it.
  const std::uint8_t* p = next_;
  const std::uint8_t* const end = end_;
  Rgba pixel = pixel_;
  std::uint32_t value = value_;
  std::size_t run = run_;
  for (std::size_t at = 0; at < count;) {
    if (run > 0) {
      const std::size_t n = std::min(run, count - at);
      std::fill_n(pixels + at, n, value);
      at += n;
      run -= n;
      continue;
    }
    if (p == end) return ok_ = false;
    const std::uint8_t op = *p++;
    if (op == kOpRgb || op == kOpRgba) {
      const std::size_t length = op == kOpRgb ? 3 : 4;
      if (static_cast<std::size_t>(end - p) < length) return ok_ = false;
      pixel.r = p[0];
      pixel.g = p[1];
      pixel.b = p[2];
      if (op == kOpRgba) pixel.a = p[3];
      p += length;
    } else if ((op & kMask) == kOpIndex) {
      // Already in its slot.
      pixel = seen_[op];
      value = premultiplied(pixel);
      pixels[at++] = value;
      continue;
    } else if ((op & kMask) == kOpDiff) {
      pixel.r += ((op >> 4) & 3) - 2;
      pixel.g += ((op >> 2) & 3) - 2;
      pixel.b += (op & 3) - 2;
    } else if ((op & kMask) == kOpLuma) {
      if (p == end) return ok_ = false;
      const int dg = (op & 0x3F) - 32;
      const std::uint8_t rb = *p++;
      pixel.r += dg + (rb >> 4) - 8;
      pixel.g += dg;
      pixel.b += dg + (rb & 0x0F) - 8;
    } else {
      // A run repeats the pixel before as it is: it enters no index slot. What the picture
      // has no room for is never read.
      run = (op & 0x3F) + 1;
      continue;
    }
    seen_[slot(pixel)] = pixel;
    value = premultiplied(pixel);
    pixels[at++] = value;
  }
  next_ = p;
  pixel_ = pixel;
  value_ = value;
  run_ = run;
  return true;
}

bool decodePixelRuns(const std::uint8_t* data, std::size_t size, std::uint32_t* pixels,
                     std::size_t pixelCount) {
  PixelRunsReader reader(data, size);
  if (!reader.ok() || std::size_t{reader.size().width} * reader.size().height != pixelCount)
    return false;
  return reader.read(pixels, pixelCount);
}

std::vector<std::uint8_t> encodePixelRuns(const std::vector<std::uint32_t>& pixels,
                                          std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> out{'q', 'o', 'i', 'f'};
  appendBigEndian(out, width);
  appendBigEndian(out, height);
  out.push_back(4);  // RGBA
  out.push_back(0);  // sRGB with linear alpha
  std::array<Rgba, 64> seen{};
  seen.fill(Rgba{0, 0, 0, 0});
  Rgba before;
  int run = 0;
  const std::size_t count = std::min<std::size_t>(pixels.size(), std::size_t{width} * height);
  for (std::size_t i = 0; i < count; ++i) {
    const Rgba pixel = straight(pixels[i]);
    if (pixel == before) {
      if (++run == kMaxRun) {
        out.push_back(kOpRun | (run - 1));
        run = 0;
      }
      continue;
    }
    if (run > 0) {
      out.push_back(kOpRun | (run - 1));
      run = 0;
    }
    const int at = slot(pixel);
    if (seen[at] == pixel) {
      out.push_back(kOpIndex | at);
    } else {
      seen[at] = pixel;
      appendChange(out, pixel, before);
    }
    before = pixel;
  }
  if (run > 0) out.push_back(kOpRun | (run - 1));
  out.insert(out.end(), std::begin(kEnd), std::end(kEnd));
  return out;
}

}  // namespace kb
