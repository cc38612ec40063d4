#include "keyboard/KeyboardReading.h"

#include "keyboard/KeyboardCommands.h"
#include "keyboard/MacroSlotDecoder.h"

#include <algorithm>

namespace kb {
namespace {

bool readModes(HidDevice& device, KeyboardReading& reading) {
  reading.modes.assign(reading.info.modeCount, _mode_attr_t{});
  for (unsigned mode = 0; mode < reading.modes.size(); ++mode) {
    if (!readModeAttributes(device, mode, reading.modes[mode])) return false;
  }
  return true;
}

// Register numbers and profile numbers travel as one-byte command indices, so a garbled count
// fails at the first number the keyboard cannot be asked for.
bool readProfiles(HidDevice& device, KeyboardReading& reading) {
  const unsigned modeCount = reading.info.modeCount;
  reading.profiles.assign(reading.info.profileCount, {});
  unsigned registerNumber = 0;
  for (unsigned profile = 0; profile < reading.profiles.size(); ++profile) {
    KeyboardReading::Profile& read = reading.profiles[profile];
    read.registers.assign(modeCount, _reg_mode_t{});
    for (_reg_mode_t& reg : read.registers) {
      if (!readModeRegister(device, registerNumber++, reg)) return false;
    }
    if (!readProfileMode(device, profile, read.currentMode)) return false;
  }
  return true;
}

// A slot that two keys point to is read twice and kept once; an empty slot adds no group.
bool readMacroSlots(HidDevice& device, KeyboardReading& reading) {
  for (const macro_code_t code : reading.keyCodes) {
    if (!code.playsMacroSlot() || code.value() >= reading.info.macroSlotCount) continue;
    MacroSlotRecord record{};
    if (!readMacroSlot(device, code.value(), record)) return false;
    if (record.eventCount == 0) continue;
    const auto slot = static_cast<std::int32_t>(code.value());
    auto& groups = reading.slotGroups;
    groups.erase(std::remove_if(groups.begin(), groups.end(),
                                [slot](const MacroRecordGroup& g) { return g.id() == slot; }),
                 groups.end());
    groups.push_back(decodeMacroSlot(record, slot));
  }
  return true;
}

}  // namespace

bool readKeyboard(HidDevice& device, std::size_t keyCodeCount, std::size_t keyColourCount,
                  KeyboardReading& reading) {
  reading = {};
  if (!readDeviceInfo(device, reading.info) || !readModes(device, reading) ||
      !readColourSet(device, reading.colourSet) || !readProfiles(device, reading) ||
      !readCurrentProfile(device, reading.currentProfile))
    return false;
  reading.keyCodes.assign(keyCodeCount, macro_code_t{});
  if (!readKeyCodes(device, reading.keyCodes) || !readMacroSlots(device, reading)) return false;
  reading.keyColours.assign(keyColourCount, rgba_t{});
  return readKeyColours(device, reading.colourSet, reading.keyColours);
}

}  // namespace kb
