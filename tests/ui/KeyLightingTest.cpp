// What the lighting picture shows on each key under a mode and its settings.

#include "ui/panel/KeyLighting.h"

#include <QColor>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kb {
namespace {

// Flag sets for four modes: kStatic has one colour and brightness, kRipple adds automatic colour
// and a background with its own brightness, kCustom uses per-key colours, and kSpectrum has speed
// and brightness but no colour to choose.
constexpr std::uint16_t kStatic = ModeForeColour | ModeForeBrightness;
constexpr std::uint16_t kRipple =
    ModeAutoColour | ModeForeColour | ModeBackColour | ModeForeBrightness | ModeBackBrightness;
constexpr std::uint16_t kCustom = ModeForeColour | ModePerKeyColours | ModeForeBrightness;
constexpr std::uint16_t kSpectrum = ModeSpeed | ModeForeBrightness;

// Colours are packed 0xAABBGGRR, with red in the low byte and alpha in the top byte, so kDark is
// opaque black.
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kDark = 0xFF000000;

// Three keys in a row, 100 pixels from the first one's left edge to the last one's right one.
std::vector<CoordButtonInfo> row() {
  // Rects run left, top, right, bottom, so the keys span 0–10, 45–55 and 90–100, and their centres
  // sit at 5, 50 and 95.
  std::vector<CoordButtonInfo> keys(3);
  const int lefts[] = {0, 45, 90};
  for (std::size_t i = 0; i < keys.size(); ++i) keys[i].rect = {lefts[i], 0, lefts[i] + 10, 10};
  return keys;
}

// Foreground red and background green, with both brightnesses and the automatic-colour flag chosen
// by the caller.
_reg_mode_t settings(std::uint8_t fore, std::uint8_t back, bool automatic = false) {
  _reg_mode_t r{};
  r.foreBrightness = fore;
  r.backBrightness = back;
  r.setForeColourValue(kRed);
  r.setBackColourValue(kGreen);
  r.setAutoColour(automatic);
  return r;
}

std::vector<std::uint32_t> all(std::uint32_t colour) { return {colour, colour, colour}; }

TEST(KeyLighting, EachModeLightsTheKeysAsItsSettingsSay) {
  const std::vector<rgba_t> colourSet = {{1, 2, 3, 4}, {255, 0, 0, 0}};  // shorter than the row
  struct Case {
    const char* what;
    std::uint16_t flags;
    _reg_mode_t settings;
    std::vector<std::uint32_t> expected;
  };
  // Brightness scales each channel, so 128 of 255 turns red 0xFF into 0x80. Per-key colours take
  // the set's entries in order: {1, 2, 3, 4} shows as 0xFF030201 with alpha forced opaque, and the
  // third key, past the set's end, gets 0.
  const Case cases[] = {
      {"static colour at full brightness", kStatic, settings(255, 0), all(0xFF0000FF)},
      {"static colour at half brightness", kStatic, settings(128, 0), all(0xFF000080)},
      {"brightness 0 is dark", kStatic, settings(0, 255), all(kDark)},
      {"without a brightness of its own a mode shines fully", ModeForeColour, settings(0, 0),
       all(0xFF0000FF)},
      {"the automatic colour offered but not chosen", ModeAutoColour | kStatic, settings(255, 0),
       all(0xFF0000FF)},
      {"the background colour at its own brightness", kRipple, settings(0, 255), all(0xFF00FF00)},
      {"a dark background", kRipple, settings(255, 0, true), all(kDark)},
      {"the background colour of a mode without its brightness",
       ModeForeColour | ModeBackColour | ModeForeBrightness, settings(0, 0), all(0xFF00FF00)},
      {"per-key colours, fourth byte left out",
       kCustom,
       settings(255, 0),
       {0xFF030201, 0xFF0000FF, 0}},
      {"per-key colours at brightness 0", kCustom, settings(0, 255), {kDark, kDark, 0}},
      {"a mode without settings is its own", 0, settings(255, 255), all(0)},
  };
  const std::vector<CoordButtonInfo> keys = row();
  for (const Case& c : cases) {
    const KeyLighting lighting{c.flags, c.settings, colourSet};
    EXPECT_EQ(lighting.colours(keys), c.expected) << c.what;
  }
}

TEST(KeyLighting, AnAutomaticColourIsAStillRainbowFromLeftToRight) {
  const std::vector<CoordButtonInfo> keys = row();
  struct Case {
    const char* what;
    std::uint16_t flags;
    _reg_mode_t settings;
  };
  const Case cases[] = {
      {"automatic colour chosen", ModeAutoColour | kStatic, settings(255, 0, true)},
      {"no colour to choose", kSpectrum, settings(255, 0)},
  };
  for (const Case& c : cases) {
    // The colour set is empty, since these modes draw no per-key colours.
    const std::vector<std::uint32_t> colours = KeyLighting{c.flags, c.settings, {}}.colours(keys);
    ASSERT_EQ(colours.size(), 3u) << c.what;
    // Hues by the keys' centres: 5, 50 and 95 of 100 pixels, across 300 degrees.
    const int hues[] = {15, 150, 285};
    for (std::size_t i = 0; i < colours.size(); ++i) {
      const std::uint32_t c32 = colours[i];
      // Unpacks red, green and blue from the low three bytes so that QColor can report hue and
      // value.
      const QColor shown(c32 & 0xFF, (c32 >> 8) & 0xFF, (c32 >> 16) & 0xFF);
      EXPECT_NEAR(shown.hsvHue(), hues[i], 2) << c.what << " key " << i;
      EXPECT_EQ(shown.value(), 255) << c.what;
      EXPECT_EQ(c32 >> 24, 0xFFu);
    }
    // Dimmed with the brightness, down to dark.
    _reg_mode_t dark = c.settings;
    dark.foreBrightness = 0;
    EXPECT_EQ(KeyLighting({c.flags, dark, {}}).colours(keys), all(kDark)) << c.what;
  }
}

}  // namespace
}  // namespace kb
