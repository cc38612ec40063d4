#pragma once

// Reading an integer from the start of a text, the one way every number of the program is
// read (file and layout attributes, typed fields, positions files): leading white space, an
// optional sign, then digits up to the first character that is not one. Base 16 takes an
// optional "0x"/"0X" prefix; base 0 reads hexadecimal after that prefix and decimal otherwise
// (a leading 0 never means octal). Overflow is never lost: the magnitude stops at 2^32, and
// each reader chooses what it makes of it (clampedInt32, wrappedUInt32, or a range check).

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kb {

struct ScannedNumber {
  // One above the largest 32-bit unsigned value: every magnitude beyond 32 bits.
  static constexpr std::uint64_t kSaturated = std::uint64_t{1} << 32;

  bool negative = false;
  std::uint64_t magnitude = 0;  // at most kSaturated
  std::size_t digits = 0;       // how many digits were read; none: no number, magnitude 0
  std::size_t end = 0;          // where reading stopped; 0 when no digits were read

  // As strtol with 32-bit longs: clamped to the 32-bit signed range.
  std::int32_t clampedInt32() const;
  // As strtoul with 32-bit longs: a minus sign negates modulo 2^32; a magnitude beyond 32 bits
  // gives 4294967295.
  std::uint32_t wrappedUInt32() const;
};

// base: 10, 16 or 0 (see above).
ScannedNumber scanNumber(std::string_view text, int base);

}  // namespace kb
