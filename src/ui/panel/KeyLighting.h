#pragma once

#include "records/CoordButtonInfo.h"
#include "records/KeyboardRecords.h"

#include <cstdint>
#include <span>
#include <vector>

namespace kb {

// What the keys of the keyboard show at rest under one lighting mode, as far as the mode's
// settings tell it, for the lighting picture:
//
//   per-key colours (custom mode)    each key its colour of the current colour set
//   a background colour              the background colour at the background brightness
//   an automatic colour, or no       a still rainbow from left to right
//     colour to choose
//   a foreground colour              the foreground colour
//   no settings at all               nothing: what the mode shows is its own
//
// at the foreground brightness where the mode has one (full where it has none); at
// brightness 0 every key is dark. A background colour comes first because the modes that
// have one light a key in the foreground colour only for a moment, when it is pressed.
struct KeyLighting {
  std::uint16_t modeFlags = 0;  // ModeFlag bits of the current mode
  _reg_mode_t settings{};
  std::span<const rgba_t> keyColours;  // the current colour set, by key position

  // One colour per key, in key order: red in the lowest byte, then green, blue, and alpha
  // 0xFF; 0 where the settings do not tell (a key beyond the colour set, a mode without
  // settings).
  std::vector<std::uint32_t> colours(std::span<const CoordButtonInfo> keys) const;
};

}  // namespace kb
