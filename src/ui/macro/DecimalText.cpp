#include "ui/macro/DecimalText.h"

namespace kb {

NumberText readNumberText(std::string_view text, NumberRange range, std::int32_t& value) {
  if (text.empty()) return NumberText::Incomplete;
  std::int64_t number = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return NumberText::Refused;
    number = number * 10 + (c - '0');
    if (number > range.max) return NumberText::Refused;
  }
  if (number < range.min) return NumberText::Refused;
  value = static_cast<std::int32_t>(number);
  return NumberText::Accepted;
}

}  // namespace kb
