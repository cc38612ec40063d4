#include "ui/macro/DecimalText.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace kb {
namespace {

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::optional<std::int32_t> leadingDecimal(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i >= text.size() || !isDigit(text[i])) return std::nullopt;
  constexpr std::int64_t kBeyond = std::int64_t{1} << 32;
  std::int64_t value = 0;
  for (; i < text.size() && isDigit(text[i]); ++i)
    value = std::min<std::int64_t>(value * 10 + (text[i] - '0'), kBeyond);
  if (negative) value = -value;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace kb
