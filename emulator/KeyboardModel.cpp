/*
 * Builds the factory keyboard and maps each command and index onto the model's fields as raw
 * bytes. readPayload and writePayload return spans over the live fields, and the emulator copies
 * frames into and out of them in place. selectable guards the writes that choose a profile, mode
 * or colour set. afterWrite applies a factory reset requested through the control block.
 */
#include "emulator/KeyboardModel.h"

#include "device/FeatureCommand.h"

#include <cstring>

namespace kb {
namespace {

constexpr std::uint16_t kProfiles = 3;
constexpr std::uint16_t kMacroSlots = 10;
constexpr std::size_t kColourSets = 4;

struct ModeSpec {
  const char* name;
  std::uint16_t flags;
};

// Between them the modes use every flag bit, including a custom mode (per-key colours),
// a mode with rotating directions and a mode without settings.
constexpr ModeSpec kModeSpecs[] = {
    {"Static", ModeForeColour | ModeForeBrightness},
    {"Breathing", ModeAutoColour | ModeForeColour | ModeSpeed | ModeForeBrightness},
    {"Wave", ModeAutoColour | ModeForeColour | ModeSpeed | ModeForeBrightness |
                 ModeHorizontalDirections | ModeVerticalDirections},
    {"Spiral", ModeForeColour | ModeSpeed | ModeForeBrightness | ModeHorizontalDirections |
                   ModeRotatingDirections},
    {"Ripple", ModeAutoColour | ModeForeColour | ModeBackColour | ModeSpeed | ModeForeBrightness |
                   ModeBackBrightness},
    {"Reactive",
     ModeForeColour | ModeBackColour | ModeSpeed | ModeForeBrightness | ModeBackBrightness},
    {"Rain",
     ModeAutoColour | ModeForeColour | ModeSpeed | ModeForeBrightness | ModeVerticalDirections},
    {"Custom", ModePerKeyColours | ModeForeColour | ModeForeBrightness},
    {"Spectrum", ModeSpeed | ModeForeBrightness},
    {"Off", 0},
};
// Ten modes, one per kModeSpecs entry.
constexpr std::uint16_t kModes = std::size(kModeSpecs);

template <typename Record>
std::span<std::uint8_t> bytesOf(Record& record) {
  // The payload is the record's in-memory layout, byte for byte.
  return {reinterpret_cast<std::uint8_t*>(&record), sizeof record};
}

template <typename Record>
std::optional<std::span<std::uint8_t>> elementBytes(std::vector<Record>& records,
                                                    std::size_t index) {
  // An index past the end gives no payload, and the emulator then refuses the transfer.
  if (index >= records.size()) return std::nullopt;
  return bytesOf(records[index]);
}

_reg_mode_t defaultRegister(std::size_t profile, std::size_t mode) {
  _reg_mode_t reg{};
  // Profiles 0, 1 and 2 get brightness 255, 215 and 175.
  reg.foreBrightness = static_cast<std::uint8_t>(255 - 40 * profile);
  reg.backBrightness = 40;
  // Speed mode % 5 + 1 runs from 1 to 5, and direction mode % 4 runs from 0 to 3.
  reg.setSpeed(static_cast<unsigned>(mode % 5 + 1));
  reg.setDirection(static_cast<unsigned>(mode % 4));
  // Modes 0, 1 and 2 get 0x0000FF, 0x00FF00 and 0xFF0000, and the cycle repeats from mode 3.
  reg.setForeColourValue(0x0000FFu << (8 * (mode % 3)));
  reg.setBackColourValue(0x202020u);
  return reg;
}

KeyboardModel::ColourSet defaultColourSet(std::size_t set) {
  KeyboardModel::ColourSet colours{};
  for (std::size_t key = 0; key < colours.size(); ++key) {
    // Shade ramps across the 108 keys: key 0 gives 0, key 53 gives 126, key 107 gives 255. The
    // second byte is 64 × set (0 to 192), and the third byte is 255 − shade.
    const auto shade = static_cast<std::uint8_t>(key * 255 / (colours.size() - 1));
    colours[key] = rgba_t{shade, static_cast<std::uint8_t>(64 * set),
                          static_cast<std::uint8_t>(255 - shade), 0xFF};
  }
  return colours;
}

}  // namespace

KeyboardModel KeyboardModel::factoryDefaults() {
  KeyboardModel model;
  // Copies exactly the 24 characters without a terminating zero; the rest of head stays zero from
  // deviceInfo{}.
  std::memcpy(model.deviceInfo.head, "kbconf emulated keyboard", 24);
  model.deviceInfo.profileCount = kProfiles;
  model.deviceInfo.modeCount = kModes;
  model.deviceInfo.macroSlotCount = kMacroSlots;

  for (const ModeSpec& spec : kModeSpecs) {
    _mode_attr_t mode{};
    mode.flags = spec.flags;
    mode.setName(spec.name);
    model.modes.push_back(mode);
  }
  for (std::size_t profile = 0; profile < kProfiles; ++profile) {
    // Registers are laid out profile by profile, so profile 2, mode 3 sits at 2 × 10 + 3 = 23. All
    // 30 fit in a one-byte index.
    for (std::size_t mode = 0; mode < kModes; ++mode)
      model.registers.push_back(defaultRegister(profile, mode));
    // Profile p starts in mode 2p: modes 0, 2 and 4.
    model.currentModes.push_back(static_cast<std::uint8_t>(2 * profile));
  }
  for (std::size_t set = 0; set < kColourSets; ++set)
    model.colourSets.push_back(defaultColourSet(set));
  model.macroSlots.assign(kMacroSlots, MacroSlotRecord{});
  return model;
}

std::optional<std::span<const std::uint8_t>> KeyboardModel::readPayload(std::uint8_t command,
                                                                        std::uint8_t index) {
  // Reads and writes address the same fields except where the index means something else.
  switch (command) {
    case CmdDeviceInfo:
      if (index != 0) return std::nullopt;
      return bytesOf(deviceInfo);
    case CmdModeAttributes:
      return elementBytes(modes, index);
    // Reads take the profile as the index, whereas writes (index 0 only) go to currentProfile.
    case CmdProfileMode:
      return elementBytes(currentModes, index);
    case CmdKeyColours:
      // Reads take the set as the index; writes go to the current colourSet.
      return elementBytes(colourSets, index);
    case CmdDeviceControl:
      // The control block can be written but not read.
      return std::nullopt;
    default:
      // Every other command reads the same bytes it writes.
      return writePayload(command, index);
  }
}

std::optional<std::span<std::uint8_t>> KeyboardModel::writePayload(std::uint8_t command,
                                                                   std::uint8_t index) {
  switch (command) {
    case CmdDeviceControl:
      return index == 0 ? std::optional(bytesOf(controlBlock)) : std::nullopt;
    case CmdProfileMode:
      // Out of range only if currentProfile were; selectable keeps writes of it below
      // currentModes.size().
      return index == 0 ? elementBytes(currentModes, currentProfile) : std::nullopt;
    case CmdModeRegister:
      return elementBytes(registers, index);
    case CmdCurrentProfile:
      return index == 0 ? std::optional(bytesOf(currentProfile)) : std::nullopt;
    case CmdKeyColours:
      return index == 0 ? elementBytes(colourSets, colourSet) : std::nullopt;
    case CmdColourSet:
      return index == 0 ? std::optional(bytesOf(colourSet)) : std::nullopt;
    case CmdKeyCodes:
      return index == 0 ? std::optional(bytesOf(keyCodes)) : std::nullopt;
    case CmdMacroSlot:
      return elementBytes(macroSlots, index);
    default:
      return std::nullopt;
  }
}

// value is the first payload byte of the write. With 3 profiles, CmdCurrentProfile 3 is refused
// and 2 passes.
bool KeyboardModel::selectable(std::uint8_t command, std::uint8_t value) const {
  switch (command) {
    case CmdCurrentProfile:
      return value < currentModes.size();
    case CmdProfileMode:
      return value < modes.size();
    case CmdColourSet:
      return value < colourSets.size();
    default:
      return true;
  }
}

void KeyboardModel::afterWrite(std::uint8_t command) {
  if (command != CmdDeviceControl) return;
  // The reset word is the two bytes at offsets 10 and 11.
  if (controlBlock[kFactoryResetAt] == 0 && controlBlock[kFactoryResetAt + 1] == 0) return;
  // Saved before the reset because factoryDefaults zeroes the control block. The reset word is
  // then cleared, so a later control write not covering it does not reset again.
  const auto block = controlBlock;
  *this = factoryDefaults();
  controlBlock = block;
  controlBlock[kFactoryResetAt] = controlBlock[kFactoryResetAt + 1] = 0;
}

}  // namespace kb
