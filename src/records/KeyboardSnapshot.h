#pragma once

// KeyboardSnapshot: everything the keyboard holds, as a backup keeps it and a restore puts it
// back: the device information and the mode descriptions (read only, kept for the reader of
// a backup), every register of every mode of every profile with each profile's current mode,
// the current profile, the key colours of every colour set with the current set, the key
// code table and the raw contents of every macro slot. Its identity and geometry say which
// keyboard it belongs to: a snapshot is only ever put back on a keyboard with the same ones.

#include "records/KeyboardRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kb {

struct KeyboardSnapshot {
  // The USB ids of the keyboard the snapshot was read from.
  struct Identity {
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;

    bool operator==(const Identity&) const = default;
  };

  // How many of each thing the keyboard holds.
  struct Geometry {
    unsigned profiles = 0;
    unsigned modes = 0;       // lighting modes, one register each in every profile
    unsigned keys = 0;        // entries of the key code table
    unsigned colourKeys = 0;  // key colours in each colour set
    unsigned colourSets = 0;
    unsigned macroSlots = 0;

    bool operator==(const Geometry&) const = default;
  };

  struct Profile {
    std::vector<_reg_mode_t> registers;  // one per mode
    std::uint8_t currentMode = 0;

    bool operator==(const Profile&) const = default;
  };

  Identity identity;
  Geometry geometry;
  KbDeviceInfo deviceInfo{};
  std::vector<_mode_attr_t> modes;
  std::vector<Profile> profiles;
  std::uint8_t currentProfile = 0;
  std::vector<std::vector<rgba_t>> colourSets;
  std::uint8_t currentColourSet = 0;
  std::vector<macro_code_t> keyCodes;
  std::vector<MacroSlotRecord> macroSlots;

  bool operator==(const KeyboardSnapshot&) const = default;
};

// Whether every table has the size its geometry gives, the device information's counts agree
// with the geometry, and the three selections name a profile, a mode and a colour set there
// are. A text naming the first thing that does not; none when all do.
std::optional<std::string> describeInconsistency(const KeyboardSnapshot& snapshot);

// Whether a snapshot (from a file, say) may be put back on the keyboard another snapshot was
// read from: a text naming the first difference of identity or geometry; none when both agree.
std::optional<std::string> describeMismatch(const KeyboardSnapshot& wanted,
                                            const KeyboardSnapshot& keyboard);

}  // namespace kb
