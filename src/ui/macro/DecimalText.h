#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kb {

// The decimal number a typed text starts with, after white space and an optional sign ("12a"
// gives 12), or nothing when it starts with no digit. Values beyond 32 bits are clamped.
std::optional<std::int32_t> leadingDecimal(std::string_view text);

}  // namespace kb
