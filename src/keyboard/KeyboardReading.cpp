#include "keyboard/KeyboardReading.h"

#include "keyboard/KeyboardCommands.h"
#include "keyboard/MacroSlotDecoder.h"

#include <algorithm>

namespace kb {
namespace {

// Counts a read that went through.
bool counted(ReadProgress& progress, bool ok) {
  if (ok) progress.done();
  return ok;
}

bool readModes(HidDevice& device, KeyboardReading& reading, ReadProgress& progress) {
  reading.modes.assign(reading.info.modeCount, _mode_attr_t{});
  for (unsigned mode = 0; mode < reading.modes.size(); ++mode) {
    if (!counted(progress, readModeAttributes(device, mode, reading.modes[mode]))) return false;
  }
  return true;
}

// Register numbers and profile numbers travel as one-byte command indices, so a garbled count
// fails at the first number the keyboard cannot be asked for.
bool readProfiles(HidDevice& device, KeyboardReading& reading, ReadProgress& progress) {
  const unsigned modeCount = reading.info.modeCount;
  reading.profiles.assign(reading.info.profileCount, {});
  unsigned registerNumber = 0;
  for (unsigned profile = 0; profile < reading.profiles.size(); ++profile) {
    KeyboardReading::Profile& read = reading.profiles[profile];
    read.registers.assign(modeCount, _reg_mode_t{});
    for (_reg_mode_t& reg : read.registers) {
      if (!counted(progress, readModeRegister(device, registerNumber++, reg))) return false;
    }
    if (!counted(progress, readProfileMode(device, profile, read.currentMode))) return false;
  }
  return true;
}

// A slot that two keys point to is read twice and kept once; an empty slot adds no group.
bool readsSlot(macro_code_t code, const KeyboardReading& reading) {
  return code.playsMacroSlot() && code.value() < reading.info.macroSlotCount;
}

bool readMacroSlots(HidDevice& device, KeyboardReading& reading, ReadProgress& progress) {
  progress.expect(static_cast<unsigned>(
      std::count_if(reading.keyCodes.begin(), reading.keyCodes.end(),
                    [&](macro_code_t code) { return readsSlot(code, reading); })));
  progress.done();  // the key codes
  for (const macro_code_t code : reading.keyCodes) {
    if (!readsSlot(code, reading)) continue;
    MacroSlotRecord record{};
    if (!counted(progress, readMacroSlot(device, code.value(), record))) return false;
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

// The reads the device information announces: the mode attributes, the colour set, each
// profile's registers and current mode, the current profile, the key codes and key colours.
unsigned readsAfterInfo(const KbDeviceInfo& info) {
  const unsigned modes = info.modeCount;
  const unsigned profiles = info.profileCount;
  return modes + 1 + profiles * (modes + 1) + 3;
}

}  // namespace

bool readKeyboard(HidDevice& device, std::size_t keyCodeCount, std::size_t keyColourCount,
                  KeyboardReading& reading, ReadProgress progress) {
  reading = {};
  // Counted once the reads after it are known, so that it does not count as the whole.
  if (!readDeviceInfo(device, reading.info)) return false;
  progress.expect(1 + readsAfterInfo(reading.info));
  progress.done();
  if (!readModes(device, reading, progress) ||
      !counted(progress, readColourSet(device, reading.colourSet)) ||
      !readProfiles(device, reading, progress) ||
      !counted(progress, readCurrentProfile(device, reading.currentProfile)))
    return false;
  reading.keyCodes.assign(keyCodeCount, macro_code_t{});
  if (!readKeyCodes(device, reading.keyCodes)) return false;
  // The slots are announced before the key codes count, so that the percentage keeps rising.
  if (!readMacroSlots(device, reading, progress)) return false;
  reading.keyColours.assign(keyColourCount, rgba_t{});
  return counted(progress, readKeyColours(device, reading.colourSet, reading.keyColours));
}

}  // namespace kb
