#pragma once

// The number fields of the key dialog: what each accepts, and how a typed text is read.

#include <cstdint>
#include <limits>
#include <string_view>

#include "records/KeyboardRecords.h"

namespace kb {

struct NumberRange {
  std::int32_t min;
  std::int32_t max;
};

// A slot keeps its repeat count in one byte, and every delay in 15 bits.
inline constexpr NumberRange kRepeatRange{
    0, std::numeric_limits<decltype(MacroSlotRecord::repeat)>::max()};
inline constexpr NumberRange kDelayRange{0, static_cast<std::int32_t>(macro_event_t::kMaxDelay)};

enum class NumberText {
  Accepted,    // decimal digits only, of a number within the range
  Incomplete,  // nothing typed yet
  Refused,     // anything else: another character, or a number beyond the range
};

// Reads a typed text; `value` receives the number when the text is accepted.
NumberText readNumberText(std::string_view text, NumberRange range, std::int32_t& value);

}  // namespace kb
