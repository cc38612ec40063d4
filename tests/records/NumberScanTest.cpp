// The one reading of integer text: where it stops, and what each overflow rule makes of
// garbage and of numbers beyond 32 bits.

#include "records/NumberScan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string_view>

namespace kb {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::uint32_t kAll = std::numeric_limits<std::uint32_t>::max();

TEST(NumberScan, StopsAtTheFirstNonDigitAndKeepsEveryOverflowVisible) {
  const struct {
    std::string_view text;
    int base;
    std::size_t digits;
    std::size_t end;
    std::int32_t clamped;
    std::uint32_t wrapped;
  } cases[] = {
      // Garbage: no number at all.
      {"", 10, 0, 0, 0, 0},
      {"abc", 10, 0, 0, 0, 0},
      {"+", 10, 0, 0, 0, 0},
      {"- 5", 10, 0, 0, 0, 0},
      {"+-5", 10, 0, 0, 0, 0},
      {"   ", 0, 0, 0, 0, 0},
      // A leading number, with white space and sign.
      {"\t\n 7", 10, 1, 4, 7, 7},
      {"  -17xyz", 10, 2, 5, -17, 4294967279u},
      {"12a", 10, 2, 2, 12, 12},
      {"1fz9", 16, 2, 2, 31, 31},
      {"0x10", 10, 1, 1, 0, 0},
      // Prefixes: base 16 and base 0 take "0x" before a hexadecimal digit only; no octal.
      {"0x1F", 16, 2, 4, 31, 31},
      {"0XfF", 0, 2, 4, 255, 255},
      {"0x", 16, 1, 1, 0, 0},
      {"0xg", 0, 1, 1, 0, 0},
      {"010", 0, 3, 3, 10, 10},
      {"-0x10", 0, 2, 5, -16, 4294967280u},
      // The 32-bit edges.
      {"2147483647", 10, 10, 10, kMax, 2147483647u},
      {"2147483648", 10, 10, 10, kMax, 2147483648u},
      {"-2147483648", 10, 10, 11, kMin, 2147483648u},
      {"-2147483649", 10, 10, 11, kMin, 2147483647u},
      {"4294967295", 10, 10, 10, kMax, kAll},
      {"0xFFFFFFFF", 0, 8, 10, kMax, kAll},
      // Beyond 32 bits: every digit is still read, the magnitude stays saturated.
      {"4294967296", 10, 10, 10, kMax, kAll},
      {"-4294967296", 10, 10, 11, kMin, kAll},
      {"99999999999999999999x", 10, 20, 20, kMax, kAll},
      {"ffffffffffffffffff", 16, 18, 18, kMax, kAll},
  };
  for (const auto& c : cases) {
    const ScannedNumber n = scanNumber(c.text, c.base);
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" base " << c.base);
    EXPECT_EQ(n.digits, c.digits);
    EXPECT_EQ(n.end, c.end);
    EXPECT_LE(n.magnitude, ScannedNumber::kSaturated);
    EXPECT_EQ(n.clampedInt32(), c.clamped);
    EXPECT_EQ(n.wrappedUInt32(), c.wrapped);
  }
}

}  // namespace
}  // namespace kb
