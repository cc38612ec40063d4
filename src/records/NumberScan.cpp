/*
 * Reads a leading integer into a ScannedNumber. Reading skips white space, takes a sign, takes a
 * hex prefix where one applies, then consumes digits while keeping the magnitude at or below 2^32.
 * The two converters then map that magnitude and sign into 32-bit types.
 */
#include "records/NumberScan.h"

#include <limits>

namespace kb {
namespace {

// Accepts a space and the characters tab through carriage return, the same set as isspace in the C
// locale.
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int digitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  // 99 is at least every base allowed, so any character that is not a letter or digit ends the
  // digits.
  return 99;
}

// "0x" counts as a prefix only when a hex digit follows. So "0xg" in base 16 reads 0 with end 1.
bool startsWithHexPrefix(std::string_view text) {
  return text.size() >= 3 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') &&
         digitValue(text[2]) < 16;
}

}  // namespace

ScannedNumber scanNumber(std::string_view text, int base) {
  ScannedNumber number;
  std::size_t pos = 0;
  while (pos < text.size() && isSpace(text[pos])) ++pos;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    number.negative = text[pos] == '-';
    ++pos;
  }
  const bool hexPrefix = startsWithHexPrefix(text.substr(pos));
  if (base == 0) base = hexPrefix ? 16 : 10;
  if (base == 16 && hexPrefix) pos += 2;
  for (; pos < text.size(); ++pos) {
    const int digit = digitValue(text[pos]);
    if (digit >= base) break;
    ++number.digits;
    number.magnitude =
        number.magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    // Capping at 2^32 keeps the next step, at most 2^32·16+15, far inside 64 bits.
    if (number.magnitude > ScannedNumber::kSaturated) number.magnitude = ScannedNumber::kSaturated;
  }
  // A lone sign such as "-" yields the default result, so end is 0.
  if (number.digits == 0) return ScannedNumber{};
  number.end = pos;
  return number;
}

std::int32_t ScannedNumber::clampedInt32() const {
  constexpr std::uint64_t maxPositive = std::numeric_limits<std::int32_t>::max();
  if (negative) {
    // One more than the positive limit is allowed, so "-2147483648" gives the 32-bit minimum.
    if (magnitude > maxPositive + 1) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude));
  }
  if (magnitude > maxPositive) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(magnitude);
}

std::uint32_t ScannedNumber::wrappedUInt32() const {
  if (magnitude >= kSaturated) return std::numeric_limits<std::uint32_t>::max();
  const auto value = static_cast<std::uint32_t>(magnitude);
  // "-1" gives 4294967295.
  return negative ? static_cast<std::uint32_t>(0u - value) : value;
}

}  // namespace kb
