// A picture in the pixel-runs form: any bytes, decoded as the program decodes them into a
// buffer of the size the header gives; a header that is taken never promises more pixels
// than the reader's limit, and a decoded picture is fully opaque where alpha is full.

#include "FuzzCheck.h"
#include "files/PixelRunsImage.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<kb::PixelRunsSize> picture = kb::readPixelRunsHeader(data, size);
  if (!picture) return 0;
  const std::uint64_t count = std::uint64_t{picture->width} * picture->height;
  kb::fuzz::check(count > 0 && count <= kb::kPixelRunsMaxPixels, "header size out of range");
  if (count > (std::uint64_t{1} << 20)) return 0;  // keep each run small
  std::vector<std::uint32_t> pixels(count);
  if (!kb::decodePixelRuns(data, size, pixels.data(), pixels.size())) return 0;
  for (const std::uint32_t pixel : pixels) {
    const std::uint32_t alpha = pixel >> 24;
    kb::fuzz::check(((pixel >> 16) & 0xFF) <= alpha && ((pixel >> 8) & 0xFF) <= alpha &&
                        (pixel & 0xFF) <= alpha,
                    "a colour channel above alpha");
  }
  return 0;
}
