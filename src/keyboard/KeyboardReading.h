#pragma once

// KeyboardReading: the keyboard's whole state as the connect sequence reads it, before any of
// it is shown or used. Nothing of a reading is published unless every read succeeded, so an
// edit never starts from a table that was not read in full from the keyboard.

#include "device/HidDevice.h"
#include "files/MacroRecordGroup.h"
#include "keyboard/ReadProgress.h"
#include "records/KeyboardRecords.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kb {

struct KeyboardReading {
  struct Profile {
    std::vector<_reg_mode_t> registers;  // one per mode
    std::uint8_t currentMode = 0;
  };

  KbDeviceInfo info{};
  std::vector<_mode_attr_t> modes;
  std::uint8_t colourSet = 0;
  std::vector<Profile> profiles;
  std::uint8_t currentProfile = 0;
  std::vector<macro_code_t> keyCodes;
  std::vector<MacroRecordGroup>
      slotGroups;                  // one per macro slot that keys point to and that holds events
  std::vector<rgba_t> keyColours;  // of colourSet
};

// Reads the keyboard in the order of the connect sequence: device information, mode
// attributes, colour set, every profile's registers and current mode, the current profile,
// the key code table, the macro slots that keys point to, and the key colours of the colour
// set. False at the first transfer that fails; the reading is then not to be used. Each read
// is announced to progress as soon as the sequence knows of it, and counted once it is done.
bool readKeyboard(HidDevice& device, std::size_t keyCodeCount, std::size_t keyColourCount,
                  KeyboardReading& reading, ReadProgress progress = {});

}  // namespace kb
