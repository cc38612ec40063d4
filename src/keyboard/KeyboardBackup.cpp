/*
 * Reads a keyboard's whole state into a snapshot, writes a snapshot back, and lists in readable
 * lines how two snapshots differ. readSnapshot takes the connect sequence's reading and adds the
 * device's vendor and product ids and the table sizes. It then reads every macro slot and colour
 * set. writeSnapshot sends slots, key codes, mode registers, profile modes and colour sets in that
 * order, stopping at the first failed command. compareSnapshots compares table entries only up to
 * the shorter of the two tables.
 */
#include "keyboard/KeyboardBackup.h"

#include "device/HidPathInfo.h"
#include "keyboard/KeyboardCommands.h"
#include "records/HexText.h"

#include <algorithm>
#include <mutex>

namespace kb {
namespace {

// A table's differences listed in one line: at most this many entries are named.
constexpr std::size_t kEntriesNamed = 4;

KeyboardSnapshot::Identity identityOf(HidDevice& device) {
  // The path is read under the device's open lock; a path that cannot be parsed leaves the
  // identity at its default.
  std::lock_guard lock(device.openLock);
  const std::optional<HidPathInfo> info = parseHidPath(device.path);
  if (!info) return {};
  return {static_cast<std::uint16_t>(info->vendorId), static_cast<std::uint16_t>(info->productId)};
}

// The part of a snapshot that the connect sequence reads.
void takeReading(const KeyboardReading& reading, KeyboardSnapshot& snapshot) {
  snapshot.deviceInfo = reading.info;
  snapshot.modes = reading.modes;
  for (const KeyboardReading::Profile& profile : reading.profiles)
    snapshot.profiles.push_back({profile.registers, profile.currentMode});
  snapshot.currentProfile = reading.currentProfile;
  snapshot.currentColourSet = reading.colourSet;
  snapshot.keyCodes = reading.keyCodes;
}

bool readMacroSlots(HidDevice& device, KeyboardSnapshot& snapshot) {
  // The slot list is sized from geometry, so geometry must be set before this runs; the first slot
  // that fails to read returns false, and the slots after it stay default.
  snapshot.macroSlots.assign(snapshot.geometry.macroSlots, MacroSlotRecord{});
  for (unsigned slot = 0; slot < snapshot.macroSlots.size(); ++slot) {
    if (!readMacroSlot(device, slot, snapshot.macroSlots[slot])) return false;
  }
  return true;
}

bool readColourSets(HidDevice& device, KeyboardSnapshot& snapshot) {
  // Each of geometry.colourSets sets holds geometry.colourKeys colours; the first set that fails
  // to read returns false.
  snapshot.colourSets.assign(snapshot.geometry.colourSets,
                             std::vector<rgba_t>(snapshot.geometry.colourKeys));
  for (unsigned set = 0; set < snapshot.colourSets.size(); ++set) {
    if (!readKeyColours(device, set, snapshot.colourSets[set])) return false;
  }
  return true;
}

bool writeMacroSlots(HidDevice& device, const KeyboardSnapshot& snapshot) {
  for (unsigned slot = 0; slot < snapshot.macroSlots.size(); ++slot) {
    if (!sendMacroSlot(device, slot, snapshot.macroSlots[slot])) return false;
  }
  return true;
}

bool writeRegisters(HidDevice& device, const KeyboardSnapshot& snapshot) {
  // Registers are numbered across profiles in order: with 2 profiles of 3 registers each, profile
  // 1's registers go out as numbers 3, 4 and 5.
  unsigned registerNumber = 0;
  for (const KeyboardSnapshot::Profile& profile : snapshot.profiles) {
    for (const _reg_mode_t& reg : profile.registers) {
      if (!sendModeRegister(device, registerNumber++, reg)) return false;
    }
  }
  return true;
}

// A profile's current mode can only be written to the current profile: each profile is
// chosen in turn, and the wanted one last.
bool writeProfileModes(HidDevice& device, const KeyboardSnapshot& snapshot) {
  for (unsigned profile = 0; profile < snapshot.profiles.size(); ++profile) {
    if (!sendCurrentProfile(device, static_cast<std::uint8_t>(profile)) ||
        !sendProfileMode(device, snapshot.profiles[profile].currentMode))
      return false;
  }
  // Selects the snapshot's current profile again, because the loop leaves the last profile
  // selected.
  return sendCurrentProfile(device, snapshot.currentProfile);
}

// Likewise key colours go to the current colour set.
bool writeColourSets(HidDevice& device, const KeyboardSnapshot& snapshot) {
  for (unsigned set = 0; set < snapshot.colourSets.size(); ++set) {
    if (!sendColourSet(device, static_cast<std::uint8_t>(set)) ||
        !sendKeyColours(device, snapshot.colourSets[set]))
      return false;
  }
  // Likewise selects the snapshot's current colour set again after the loop.
  return sendColourSet(device, snapshot.currentColourSet);
}

std::string profileName(std::size_t profile) { return "P" + std::to_string(profile); }

std::string modeName(const KeyboardSnapshot& snapshot, std::size_t mode) {
  if (mode < snapshot.modes.size()) {
    // A mode with an empty name, or an index past the known modes, is shown by number, for example
    // "mode 3".
    std::string name = snapshot.modes[mode].getName();
    if (!name.empty()) return name;
  }
  return "mode " + std::to_string(mode);
}

// The window counts colour sets from 1.
std::string colourSetName(std::size_t set) { return "colour set " + std::to_string(set + 1); }

std::string slotText(const MacroSlotRecord& record) {
  // A slot with no events and no name reads "empty"; any other slot shows its quoted name and its
  // event count.
  if (record.eventCount == 0 && record.getName().empty()) return "empty";
  return "\"" + record.getName() + "\", " + std::to_string(record.eventCount) + " events";
}

std::string codeText(const macro_code_t& code) { return hexWord(code.word); }
std::string colourText(const rgba_t& colour) { return recordHex(colour); }

// One line for two tables of one kind: how many entries differ and the first few of them.
template <typename Entry, typename Show>
void compareTable(const std::string& what, const std::vector<Entry>& from,
                  const std::vector<Entry>& to, Show show, std::vector<std::string>& lines) {
  std::vector<std::string> named;
  std::size_t differing = 0;
  for (std::size_t i = 0; i < std::min(from.size(), to.size()); ++i) {
    if (from[i] == to[i]) continue;
    // Every differing entry is counted but only the first kEntriesNamed are named; with 6
    // differences the line names 4 and ends with ", ...)".
    if (++differing <= kEntriesNamed)
      named.push_back("key " + std::to_string(i) + " " + show(from[i]) + " -> " + show(to[i]));
  }
  if (differing == 0) return;
  std::string line = what + ": " + std::to_string(differing) +
                     (differing == 1 ? " key differs (" : " keys differ (");
  for (std::size_t i = 0; i < named.size(); ++i) line += (i ? ", " : "") + named[i];
  lines.push_back(line + (differing > named.size() ? ", ...)" : ")"));
}

void compareSlots(const KeyboardSnapshot& from, const KeyboardSnapshot& to,
                  std::vector<std::string>& lines) {
  for (std::size_t slot = 0; slot < std::min(from.macroSlots.size(), to.macroSlots.size());
       ++slot) {
    const MacroSlotRecord& a = from.macroSlots[slot];
    const MacroSlotRecord& b = to.macroSlots[slot];
    if (a == b) continue;
    const std::string was = slotText(a);
    const std::string now = slotText(b);
    // Two slots can differ in their events while their name and count match; the line then says
    // "other events" instead of showing the same text twice.
    lines.push_back("macro slot " + std::to_string(slot) + ": " +
                    (was != now ? was + " -> " + now : was + ", other events"));
  }
}

void compareProfiles(const KeyboardSnapshot& from, const KeyboardSnapshot& to,
                     std::vector<std::string>& lines) {
  const std::size_t profiles = std::min(from.profiles.size(), to.profiles.size());
  for (std::size_t p = 0; p < profiles; ++p) {
    const auto& a = from.profiles[p].registers;
    const auto& b = to.profiles[p].registers;
    for (std::size_t mode = 0; mode < std::min(a.size(), b.size()); ++mode) {
      // Each differing register gets its own line, with its mode named from the target snapshot's
      // mode list and both values in hex.
      if (!(a[mode] == b[mode]))
        lines.push_back(profileName(p) + " " + modeName(to, mode) +
                        " settings: " + recordHex(a[mode]) + " -> " + recordHex(b[mode]));
    }
  }
  for (std::size_t p = 0; p < profiles; ++p) {
    const std::uint8_t a = from.profiles[p].currentMode;
    const std::uint8_t b = to.profiles[p].currentMode;
    // Both mode numbers are named from the target snapshot's modes.
    if (a != b)
      lines.push_back(profileName(p) + " current mode: " + modeName(to, a) + " -> " +
                      modeName(to, b));
  }
  if (from.currentProfile != to.currentProfile)
    lines.push_back("current profile: " + profileName(from.currentProfile) + " -> " +
                    profileName(to.currentProfile));
}

void compareColourSets(const KeyboardSnapshot& from, const KeyboardSnapshot& to,
                       std::vector<std::string>& lines) {
  for (std::size_t set = 0; set < std::min(from.colourSets.size(), to.colourSets.size()); ++set)
    compareTable(colourSetName(set), from.colourSets[set], to.colourSets[set], colourText, lines);
  if (from.currentColourSet != to.currentColourSet)
    lines.push_back("current colour set: " + std::to_string(from.currentColourSet + 1) + " -> " +
                    std::to_string(to.currentColourSet + 1));
}

}  // namespace

bool readSnapshot(HidDevice& device, std::size_t keyCodeCount, std::size_t keyColourCount,
                  KeyboardReading& reading, KeyboardSnapshot& snapshot) {
  // The snapshot is reset first, so a failed read leaves it empty or partly filled and never
  // holding data from an earlier keyboard.
  snapshot = {};
  if (!readKeyboard(device, keyCodeCount, keyColourCount, reading)) return false;
  snapshot.identity = identityOf(device);
  snapshot.geometry = {.profiles = reading.info.profileCount,
                       .modes = reading.info.modeCount,
                       .keys = static_cast<unsigned>(keyCodeCount),
                       .colourKeys = static_cast<unsigned>(keyColourCount),
                       .colourSets = kKeyboardColourSets,
                       .macroSlots = reading.info.macroSlotCount};
  takeReading(reading, snapshot);
  // Slots and colour sets are read after geometry is set, because both are sized from it; a
  // failure returns false with the snapshot partly filled.
  return readMacroSlots(device, snapshot) && readColourSets(device, snapshot);
}

bool writeSnapshot(HidDevice& device, const KeyboardSnapshot& snapshot) {
  // The && chain stops at the first failed step, leaving the keyboard partly written; the current
  // profile and colour set are selected again only when their own step finishes.
  return writeMacroSlots(device, snapshot) && sendKeyCodes(device, snapshot.keyCodes) &&
         writeRegisters(device, snapshot) && writeProfileModes(device, snapshot) &&
         writeColourSets(device, snapshot);
}

std::vector<std::string> compareSnapshots(const KeyboardSnapshot& from,
                                          const KeyboardSnapshot& to) {
  // Lines come in a fixed order: macro slots, key codes, profiles, then colour sets. An empty
  // result means that no difference was found within the overlapping entries.
  std::vector<std::string> lines;
  compareSlots(from, to, lines);
  compareTable("key codes", from.keyCodes, to.keyCodes, codeText, lines);
  compareProfiles(from, to, lines);
  compareColourSets(from, to, lines);
  return lines;
}

}  // namespace kb
