/*
 * Computes one opaque display colour per key from the lighting mode flags and settings: all off,
 * per-key colours, the back colour, one fore colour, or a rainbow across the keys' horizontal
 * extent, each scaled by the matching brightness.
 */
#include "ui/panel/KeyLighting.h"

#include <QColor>

#include <algorithm>
#include <climits>

namespace kb {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr int kFull = 255;
// The rainbow runs from red at the left edge to violet at the right one.
constexpr int kRainbowHues = 300;

std::uint32_t scaled(std::uint32_t colour, int brightness) {
  std::uint32_t out = kOpaque;
  for (int shift : {0, 8, 16}) {
    const auto channel = static_cast<int>((colour >> shift) & 0xFF);
    // Rounds channel × brightness / 255 to the nearest value; for example, channel 200 at
    // brightness 128 gives (25600 + 127) / 255 = 100.
    out |= static_cast<std::uint32_t>((channel * brightness + kFull / 2) / kFull) << shift;
  }
  return out;
}

std::uint32_t packed(const QColor& c) {
  // No alpha is set here; scaled adds the opaque byte later.
  return static_cast<std::uint32_t>(c.red()) | static_cast<std::uint32_t>(c.green()) << 8 |
         static_cast<std::uint32_t>(c.blue()) << 16;
}

std::vector<std::uint32_t> rainbow(std::span<const CoordButtonInfo> keys) {
  int left = INT_MAX;
  int right = INT_MIN;
  for (const CoordButtonInfo& k : keys) {
    left = std::min(left, k.rect.left);
    right = std::max(right, k.rect.right);
  }
  const int width = std::max(right - left, 1);
  std::vector<std::uint32_t> colours;
  colours.reserve(keys.size());
  for (const CoordButtonInfo& k : keys) {
    const int centre = (k.rect.left + k.rect.right) / 2 - left;
    // The hue grows with the distance of the key's centre from the leftmost edge; for example,
    // edges 0-600 and a centre of 300 give hue 150.
    colours.push_back(packed(QColor::fromHsv(centre * kRainbowHues / width, kFull, kFull)));
  }
  return colours;
}

}  // namespace

std::vector<std::uint32_t> KeyLighting::colours(std::span<const CoordButtonInfo> keys) const {
  const auto has = [this](ModeFlag flag) { return (modeFlags & flag) != 0; };
  // With no mode flag at all, every key is unlit (colour 0, alpha included).
  if (modeFlags == 0) return std::vector<std::uint32_t>(keys.size(), 0);
  int brightness = has(ModeForeBrightness) ? settings.foreBrightness : kFull;
  std::vector<std::uint32_t> colours;
  if (has(ModePerKeyColours)) {
    colours.assign(keys.size(), 0);
    // Keys beyond the stored key colours stay 0 and are not scaled.
    for (std::size_t i = 0; i < keys.size() && i < keyColours.size(); ++i)
      colours[i] = scaled(keyColours[i].colour(), brightness);
    return colours;
  }
  if (has(ModeBackColour)) {
    // The back brightness replaces the fore brightness for the back colour.
    brightness = has(ModeBackBrightness) ? settings.backBrightness : kFull;
    colours.assign(keys.size(), settings.backColourValue());
  } else if ((has(ModeAutoColour) && settings.autoColour()) || !has(ModeForeColour)) {
    colours = rainbow(keys);
  } else {
    colours.assign(keys.size(), settings.foreColourValue());
  }
  for (std::uint32_t& c : colours) c = scaled(c, brightness);
  return colours;
}

}  // namespace kb
