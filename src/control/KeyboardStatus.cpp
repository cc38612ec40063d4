/*
 * Turns a KeyboardStatus into the two status outputs: an indented JSON document and a text
 * listing. Both share the helpers below: zero-padded uppercase hex, conversion of the records'
 * colour byte order to RRGGBB, and mode-flag names. The JSON document always carries every field.
 * The text stops after the identity lines unless the keyboard is connected.
 */
#include "control/KeyboardStatus.h"

#include "keyboard/KeyAssignment.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <sstream>

namespace kb {
namespace {

using Json = nlohmann::ordered_json;

struct FlagName {
  ModeFlag flag;
  const char* name;
};
// The order of this table is the order in which flag names appear in both outputs; a bit that is
// not listed here is never shown.
constexpr FlagName kFlagNames[] = {
    {ModeAutoColour, "automatic-colour"},
    {ModeForeColour, "foreground-colour"},
    {ModeBackColour, "background-colour"},
    {ModePerKeyColours, "per-key-colours"},
    {ModeSpeed, "speed"},
    {ModeForeBrightness, "foreground-brightness"},
    {ModeBackBrightness, "background-brightness"},
    {ModeHorizontalDirections, "horizontal-directions"},
    {ModeVerticalDirections, "vertical-directions"},
    {ModeRotatingDirections, "rotating-directions"},
};

// `digits` is a minimum width: hex(0x1A, 4) gives "001A", and a wider value keeps all of its
// digits.
std::string hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

// What a reassigned key does, in words; the settings file's names of media keys and macro
// groups are not at hand here, so those go by their codes.
std::string assignmentText(macro_code_t code) {
  // Resolved with empty lists, so no name from the settings file can be found.
  const KeyAssignment assignment = resolveKeyAssignment(code, {}, {}, {});
  switch (assignment.kind) {
    case KeyAssignment::Kind::OwnFunction:
      return "its own function";
    case KeyAssignment::Kind::Key:
      // Without the settings file's list, a code beyond the keyboard page is a media key.
      if (assignment.value >= kKeyPageUsageEnd)
        return "the media key 0x" + hex(assignment.value, 4);
      if (assignment.key && !assignment.key->name.empty())
        return "the key " + std::string(assignment.key->name);
      // A key with no name shows its usage in at least two digits: usage 4 gives "0x04".
      return "the key with usage 0x" + hex(assignment.value, 2);
    case KeyAssignment::Kind::MediaKey:
      return "the media key 0x" + hex(assignment.value, 4);
    // Any other kind ends up here and its value is printed in decimal as a slot number.
    default:
      return "the macro in slot " + std::to_string(assignment.value);
  }
}

// A colour in the records' UI layout (red lowest) as RRGGBB.
std::string colourText(std::uint32_t colour) {
  // Bits above the lowest 24 are dropped. For example 0x00332211 gives red 0x11, green 0x22 and
  // blue 0x33, which prints as "112233".
  const unsigned red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
  return hex((red << 16) | (green << 8) | blue, 6);
}

std::vector<std::string> flagNames(std::uint16_t flags) {
  std::vector<std::string> names;
  // Names come out in table order, not in bit order.
  for (const FlagName& f : kFlagNames)
    if (flags & f.flag) names.emplace_back(f.name);
  return names;
}

Json settingsJson(const _reg_mode_t& s) {
  return Json{{"foregroundBrightness", s.foreBrightness},
              {"backgroundBrightness", s.backBrightness},
              {"speed", s.speed()},
              {"direction", s.direction()},
              {"automaticColour", s.autoColour()},
              {"foregroundColour", colourText(s.foreColourValue())},
              {"backgroundColour", colourText(s.backColourValue())}};
}

}  // namespace

const char* linkStateName(LinkState state) {
  switch (state) {
    case LinkState::Connected:
      return "connected";
    case LinkState::Connecting:
      return "connecting";
    case LinkState::NoPermission:
      return "no-permission";
    case LinkState::NotAnswering:
      return "not-answering";
    case LinkState::Absent:
      break;
  }
  return "absent";
}

std::string statusJson(const KeyboardStatus& status) {
  // ordered_json keeps insertion order, so "version" comes first and the fields appear in the
  // order they are written. Under "device", "keys" holds the count of key codes; the full list
  // goes in the top-level "keys".
  Json doc{{"version", kStatusJsonVersion},
           {"connection", linkStateName(status.link)},
           {"device",
            {{"vendorId", hex(status.vendorId, 4)},
             {"productId", hex(status.productId, 4)},
             {"macroSlots", status.macroSlotCount},
             {"keys", status.keyCodes.size()}}}};
  Json modes = Json::array();
  for (const KeyboardStatus::Mode& mode : status.modes)
    modes.push_back({{"name", mode.name}, {"flags", flagNames(mode.flags)}});
  Json keys = Json::array();
  for (const macro_code_t& code : status.keyCodes)
    keys.push_back({{"type", code.type()}, {"value", code.value()}});
  doc["profiles"] = status.profiles;
  doc["currentProfile"] = status.currentProfile;
  doc["modes"] = modes;
  doc["currentMode"] = status.currentMode;
  doc["settings"] = settingsJson(status.settings);
  doc["colourSet"] = status.colourSet;
  doc["keys"] = keys;
  // Names come from the keyboard: bytes that are not UTF-8 are replaced, never thrown on.
  return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string statusText(const KeyboardStatus& status) {
  std::ostringstream out;
  out << "connection: " << linkStateName(status.link) << "\n"
      << "device: " << hex(status.vendorId, 4) << ":" << hex(status.productId, 4) << "\n";
  // Without a connection only the link state and the identity are printed; the other fields would
  // be empty or 0.
  if (status.link != LinkState::Connected) return out.str();
  out << "macro slots: " << status.macroSlotCount << "\n"
      << "profiles: " << status.profiles.size() << ", current " << status.currentProfile << "\n";
  for (std::size_t i = 0; i < status.profiles.size(); ++i)
    out << "  " << i << " " << status.profiles[i] << "\n";
  out << "modes: " << status.modes.size() << ", current " << status.currentMode << "\n";
  for (std::size_t i = 0; i < status.modes.size(); ++i) {
    out << "  " << i << " " << status.modes[i].name;
    for (const std::string& flag : flagNames(status.modes[i].flags)) out << " [" << flag << "]";
    out << "\n";
  }
  const _reg_mode_t& s = status.settings;
  // unsigned{} makes each value print as a number, even when its field has a character type.
  out << "current mode: foreground brightness " << unsigned{s.foreBrightness}
      << ", background brightness " << unsigned{s.backBrightness} << ", speed "
      << unsigned{s.speed()} << ", direction " << unsigned{s.direction()} << ", colour "
      << colourText(s.foreColourValue()) << ", background colour "
      << colourText(s.backColourValue()) << (s.autoColour() ? ", automatic colour" : "") << "\n"
      << "colour set: " << status.colourSet << "\n"
      << "keys: " << status.keyCodes.size() << ", reassigned:"
      << "\n";
  // Only the keys that do something else than their own function, by position.
  bool any = false;
  for (std::size_t i = 0; i < status.keyCodes.size(); ++i) {
    // Keys that keep their own function are skipped, and the rest keep their original index. So
    // "key 5" is the sixth code even when earlier keys were skipped.
    if (status.keyCodes[i].type() == MacroCodeOwnFunction) continue;
    out << "  key " << i << ": " << assignmentText(status.keyCodes[i]) << "\n";
    any = true;
  }
  // Keeps the "reassigned:" heading from standing empty.
  if (!any) out << "  none\n";
  return out.str();
}

}  // namespace kb
