#pragma once

// What a fuzz target does when an invariant breaks: says which, and aborts so that
// libFuzzer keeps the input.

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace kb::fuzz {

[[noreturn]] inline void fail(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

inline void check(bool holds, const char* what) {
  if (!holds) fail(what);
}

// Whether text is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
inline bool isUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char lead = b(0);
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF;
    if (lead < 0x80)
      length = 1;
    else if (lead >= 0xC2 && lead <= 0xDF)
      length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    if (length > 1 && (b(1) < low || b(1) > high)) return false;
    for (std::size_t k = 2; k < length; ++k)
      if (b(k) < 0x80 || b(k) > 0xBF) return false;
    i += length;
  }
  return true;
}

}  // namespace kb::fuzz
