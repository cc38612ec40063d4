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

// Decodes a whole picture into `pixels` (width × height values, rows one after another),
// premultiplied. False, with `pixels` partly written, when the header is not taken or the
// coded pixels end before the picture is full.
bool decodePixelRuns(const std::uint8_t* data, std::size_t size, std::uint32_t* pixels,
                     std::size_t pixelCount);

// The whole file for `pixels` (straight 0xAARRGGBB, width × height of them).
std::vector<std::uint8_t> encodePixelRuns(const std::vector<std::uint32_t>& pixels,
                                          std::uint32_t width, std::uint32_t height);

}  // namespace kb
