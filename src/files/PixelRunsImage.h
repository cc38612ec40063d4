#pragma once

// The stored form of the large pictures the window draws first (the keyboard pictures): the
// "QOI" image format, 8-bit RGBA pixels coded as runs, references to recently seen colours and
// small differences to the pixel before. Decoding it costs a few instructions per coded pixel,
// where a PNG decoder inflates, checksums and unfilters every byte.
//
// Pixels are handed in and out as 32-bit values 0xAARRGGBB; the reader gives them with the
// colour premultiplied by alpha (the form a picture is drawn from), the writer takes them
// straight (not premultiplied).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kb {

struct PixelRunsSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// The bytes the header takes.
inline constexpr std::size_t kPixelRunsHeaderSize = 14;
// The largest picture read: larger ones are refused rather than allocated.
inline constexpr std::uint64_t kPixelRunsMaxPixels = std::uint64_t{1} << 26;

// The size the header gives; nothing when the bytes do not start with a header this reader
// takes (wrong signature, a side of 0, more than kPixelRunsMaxPixels pixels, channels other
// than 3 or 4).
std::optional<PixelRunsSize> readPixelRunsHeader(const std::uint8_t* data, std::size_t size);

// One pixel as the file codes it: 8-bit channels, not premultiplied.
struct PixelRunsRgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const PixelRunsRgba&) const = default;
};

// Reads the pixels of a picture in order, any number at a time. A copy of a reader goes on
// from where the reader stood: keeping copies at some rows lets a part of the picture be
// decoded again from the nearest of them instead of from the start.
class PixelRunsReader {
 public:
  // A reader of `size` bytes at `data`, which must stay for as long as the reader (and its
  // copies) read; ok() is false when the header is not taken.
  PixelRunsReader(const std::uint8_t* data, std::size_t size);

  bool ok() const { return ok_; }
  PixelRunsSize size() const { return size_; }
  // The next `count` pixels, premultiplied, into `pixels`. False, with `pixels` partly written,
  // when the coded pixels end first or the picture has fewer pixels left; the reader then
  // reads nothing more.
  bool read(std::uint32_t* pixels, std::size_t count);

 private:
  const std::uint8_t* next_ = nullptr;
  const std::uint8_t* end_ = nullptr;
  PixelRunsSize size_;
  std::size_t left_ = 0;  // pixels of the picture not read yet
  bool ok_ = false;
  PixelRunsRgba pixel_;
  std::uint32_t value_ = 0;  // pixel_ premultiplied
  std::size_t run_ = 0;      // repeats of value_ still owed by a run code
  PixelRunsRgba seen_[64];   // colours by their hash
};

// Decodes a whole picture into `pixels` (width × height values, rows one after another),
// premultiplied. False, with `pixels` partly written, when the header is not taken or the
// coded pixels end before the picture is full.
bool decodePixelRuns(const std::uint8_t* data, std::size_t size, std::uint32_t* pixels,
                     std::size_t pixelCount);

// The whole file for `pixels` (straight 0xAARRGGBB, width × height of them).
std::vector<std::uint8_t> encodePixelRuns(const std::vector<std::uint32_t>& pixels,
                                          std::uint32_t width, std::uint32_t height);

}  // namespace kb
