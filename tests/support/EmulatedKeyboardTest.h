#pragma once

#include "emulator/InProcessKeyboard.h"

#include <gtest/gtest.h>

namespace kb::test {

// The baseline for device-level tests: the factory keyboard, emulated in process and opened
// with both handles. A test varies it through `emulator` (latency, faults, contents).
class EmulatedKeyboardTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(keyboard.open(), 2); }

  InProcessKeyboard keyboard;
  HidDevice& device = keyboard.device;
  KeyboardEmulator& emulator = keyboard.emulator;
};

}  // namespace kb::test
