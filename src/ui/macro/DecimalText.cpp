#include "ui/macro/DecimalText.h"

#include "records/NumberScan.h"

namespace kb {

NumberText readNumberText(std::string_view text, NumberRange range, std::int32_t& value) {
  if (text.empty()) return NumberText::Incomplete;
  const ScannedNumber number = scanNumber(text, 10);
  // Digits only: no sign, no white space, nothing after them.
  if (number.digits != text.size()) return NumberText::Refused;
  const auto read = static_cast<std::int64_t>(number.magnitude);
  if (read < range.min || read > range.max) return NumberText::Refused;
  value = static_cast<std::int32_t>(read);
  return NumberText::Accepted;
}

}  // namespace kb
