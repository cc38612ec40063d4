/*
 * Drives the in-process keyboard emulator through writeFeatureCommand and readFeatureCommand, then
 * checks the outcome in the bytes read back and in the emulator's model. The EmulatedKeyboard
 * fixture supplies `device` and `keyboard`. keyboard.emulator.model() gives a snapshot of the
 * state after the calls. Both calls return a byte count, which the tests expect to equal the
 * requested length on success and 0 on refusal.
 */
#include "device/FeatureCommand.h"
#include "device/FeatureTransport.h"
#include "emulator/InProcessKeyboard.h"
#include "support/EmulatedKeyboardTest.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace kb {
namespace {

// The counts in deviceInfo must agree with the containers they describe. Registers come three per
// mode, so 10 modes give 30 registers.
TEST(KeyboardModel, FactoryContentsCoverEveryModeFlag) {
  const KeyboardModel model = KeyboardModel::factoryDefaults();
  EXPECT_EQ(model.deviceInfo.profileCount, 3);
  EXPECT_EQ(model.deviceInfo.modeCount, model.modes.size());
  EXPECT_EQ(model.deviceInfo.macroSlotCount, model.macroSlots.size());
  EXPECT_EQ(model.registers.size(), 3 * model.modes.size());
  EXPECT_EQ(model.colourSets.size(), 4u);

  // OR-ing every mode's flags shows that each flag bit is used by some mode. withoutSettings
  // records that at least one mode has no flags at all.
  std::uint16_t allFlags = 0;
  bool withoutSettings = false;
  for (const _mode_attr_t& mode : model.modes) {
    allFlags |= mode.flags;
    withoutSettings |= mode.flags == 0;
    EXPECT_FALSE(mode.getName().empty());
  }
  EXPECT_EQ(allFlags, 0x7FE);  // bits 1 to 10
  EXPECT_TRUE(withoutSettings);
}

using EmulatedKeyboard = test::EmulatedKeyboardTest;

// One parameterised case: the same command and length go to both the write and the read. Every
// listed case uses the same index for writing and for reading.
struct RoundTrip {
  std::uint8_t command;
  unsigned writeIndex;
  unsigned readIndex;  // where the written bytes are read back
  std::uint32_t length;
};

class WriteThenRead : public EmulatedKeyboard, public testing::WithParamInterface<RoundTrip> {};

TEST_P(WriteThenRead, ReadsBackWhatWasWritten) {
  const RoundTrip& c = GetParam();
  std::vector<std::uint8_t> written(c.length);
  // Fills the buffer with 1, 2, 3 and so on. The uint8_t values wrap, so in the 432-byte case byte
  // 255 holds 0 and the pattern starts over.
  std::iota(written.begin(), written.end(), std::uint8_t{1});
  if (c.length == 1) written[0] = 1;  // a profile, mode or colour-set number the keyboard has
  // ASSERT rather than EXPECT, so a refused write stops the case instead of also reporting a
  // misleading read-back mismatch.
  ASSERT_EQ(writeFeatureCommand(device, written.data(), c.command, c.writeIndex, 0, c.length),
            c.length);
  std::vector<std::uint8_t> read(c.length);
  ASSERT_EQ(readFeatureCommand(device, c.command, c.readIndex, read.data(), c.length), c.length);
  EXPECT_EQ(read, written);
}

// The current profile is 0 and the current colour set 0 in the factory state.
INSTANTIATE_TEST_SUITE_P(
    Commands, WriteThenRead,
    testing::Values(RoundTrip{CmdModeRegister, 29, 29, 9}, RoundTrip{CmdProfileMode, 0, 0, 1},
                    RoundTrip{CmdCurrentProfile, 0, 0, 1}, RoundTrip{CmdKeyColours, 0, 0, 432},
                    RoundTrip{CmdColourSet, 0, 0, 1}, RoundTrip{CmdKeyCodes, 0, 0, 218},
                    RoundTrip{CmdMacroSlot, 9, 9, 367}));

// Profile 2 and colour set 2 are selected first. The mode and colour writes that follow carry
// index 0, yet must land in slot 2. The 432 bytes are 108 colours of four bytes each, so entry 107
// is the last one written, and set 0 must keep its own value there.
TEST_F(EmulatedKeyboard, WritesOfCurrentModeAndColoursGoToTheCurrentProfileAndSet) {
  const std::uint8_t two = 2;
  writeFeatureCommand(device, &two, CmdCurrentProfile, 0, 0, 1);
  writeFeatureCommand(device, &two, CmdColourSet, 0, 0, 1);
  const std::uint8_t mode = 7;
  writeFeatureCommand(device, &mode, CmdProfileMode, 0, 0, 1);
  const std::vector<std::uint8_t> colours(432, 0x5A);
  writeFeatureCommand(device, colours.data(), CmdKeyColours, 0, 0, 432);

  const KeyboardModel model = keyboard.emulator.model();
  EXPECT_EQ(model.currentModes[2], 7);
  EXPECT_EQ(model.colourSets[2][107], (rgba_t{0x5A, 0x5A, 0x5A, 0x5A}));
  EXPECT_NE(model.colourSets[0][107], (rgba_t{0x5A, 0x5A, 0x5A, 0x5A}));
}

// Each call asks for something the keyboard lacks in that direction: writes of device info and
// mode attributes, a read of device control, reads of mode attributes and a macro slot at index
// 10, and command 0x0B. All six must return 0.
TEST_F(EmulatedKeyboard, RefusesWhatTheKeyboardDoesNotHave) {
  std::uint8_t bytes[90]{};
  EXPECT_EQ(writeFeatureCommand(device, bytes, CmdDeviceInfo, 0, 0, 90), 0u);
  EXPECT_EQ(writeFeatureCommand(device, bytes, CmdModeAttributes, 0, 0, 62), 0u);
  EXPECT_EQ(readFeatureCommand(device, CmdDeviceControl, 0, bytes, 2), 0u);
  EXPECT_EQ(readFeatureCommand(device, CmdModeAttributes, 10, bytes, 62), 0u);
  EXPECT_EQ(readFeatureCommand(device, CmdMacroSlot, 10, bytes, 1), 0u);
  EXPECT_EQ(readFeatureCommand(device, 0x0B, 0, bytes, 1), 0u);
  EXPECT_EQ(keyboard.emulator.receivedReports().size(), 6u);  // each was received, and refused
}

// Selecting a profile, mode or colour set beyond the keyboard's 3, 10 and 4 is refused, and
// the keyboard stays on the one it had: later writes of the current mode and colours land.
TEST_F(EmulatedKeyboard, RefusesSelectionsItDoesNotHave) {
  // Both 10 and 255 lie past the highest valid index of each selection: 2 for profiles, 9 for
  // modes and 3 for colour sets. After each refusal, profile, modes and colour set must be
  // unchanged.
  for (const std::uint8_t command : {CmdCurrentProfile, CmdProfileMode, CmdColourSet}) {
    SCOPED_TRACE(int{command});
    const KeyboardModel before = keyboard.emulator.model();
    for (const std::uint8_t value : {std::uint8_t{10}, std::uint8_t{255}})
      EXPECT_EQ(writeFeatureCommand(device, &value, command, 0, 0, 1), 0u);
    const KeyboardModel after = keyboard.emulator.model();
    EXPECT_EQ(after.currentProfile, before.currentProfile);
    EXPECT_EQ(after.currentModes, before.currentModes);
    EXPECT_EQ(after.colourSet, before.colourSet);
  }
  // The highest valid values must still be accepted. The mode write then goes to profile 2, the
  // profile selected just before it.
  const std::uint8_t last[] = {2, 9, 3};
  EXPECT_EQ(writeFeatureCommand(device, &last[0], CmdCurrentProfile, 0, 0, 1), 1u);
  EXPECT_EQ(writeFeatureCommand(device, &last[1], CmdProfileMode, 0, 0, 1), 1u);
  EXPECT_EQ(writeFeatureCommand(device, &last[2], CmdColourSet, 0, 0, 1), 1u);
  const KeyboardModel model = keyboard.emulator.model();
  EXPECT_EQ(model.currentModes[2], 9);
  EXPECT_EQ(model.colourSet, 3);
}

// The first device-control write, at offset 8, must not reset anything, since the profile stays 2.
// The second, at offset 10, triggers the reset: the profile returns to 0, the byte at
// kNotifyMaskAt is expected to still hold 0xFF, and the byte at kFactoryResetAt reads 0 again.
TEST_F(EmulatedKeyboard, FactoryResetRestoresTheContentsAndKeepsTheMask) {
  const std::uint8_t profile = 2;
  writeFeatureCommand(device, &profile, CmdCurrentProfile, 0, 0, 1);
  const std::uint8_t all[2] = {0xFF, 0xFF};
  EXPECT_EQ(writeFeatureCommand(device, all, CmdDeviceControl, 0, 8, 2), 2u);
  EXPECT_EQ(keyboard.emulator.model().currentProfile, 2);

  EXPECT_EQ(writeFeatureCommand(device, all, CmdDeviceControl, 0, 10, 2), 2u);
  const KeyboardModel model = keyboard.emulator.model();
  EXPECT_EQ(model.currentProfile, 0);
  EXPECT_EQ(model.controlBlock[KeyboardModel::kNotifyMaskAt], 0xFF);
  EXPECT_EQ(model.controlBlock[KeyboardModel::kFactoryResetAt], 0);
}

}  // namespace
}  // namespace kb
