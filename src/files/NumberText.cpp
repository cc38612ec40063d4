/*
 * Thin wrappers over scanNumber that choose clamping or 32-bit wrapping; readWrappedLong
 * reinterprets readULong's base-10 result as signed.
 */
#include "files/NumberText.h"

#include "records/NumberScan.h"

namespace kb {

std::int32_t readLong(std::string_view text, int base) {
  return scanNumber(text, base).clampedInt32();
}

std::uint32_t readULong(std::string_view text, int base) {
  return scanNumber(text, base).wrappedUInt32();
}

std::int32_t readWrappedLong(std::string_view text) {
  return static_cast<std::int32_t>(readULong(text, 10));
}

}  // namespace kb
