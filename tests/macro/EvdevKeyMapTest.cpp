#include "ui/macro/EvdevKeyMap.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <cstddef>
#include <string_view>

#include "records/KeyTable.h"

namespace kb {
namespace {

std::int32_t codeOf(const HookKey& key) {
  return key.scanCode | (key.extended ? KeyTableRow::kExtendedBit : 0);
}

// A key-table row stands for a key of its own when it is the first row with its macro code and
// that code is a set-1 make code (below 0x80). That leaves out Fn (0xFF) and the mouse buttons
// (0xFC-0xFE), which no keyboard key produces, and the rows that repeat an earlier row's code
// under another virtual key: the keypad keys as NumLock-off editing keys (rows 106-116) and the
// generic Shift/Ctrl (rows 119/120). A key press yields one scan code, so the map can only ever
// reach the first row of each code; those are the rows every lookup by code returns.
bool isOwnKey(const KeyTableRow& row) {
  return row.scanCode != 0 && row.scanCode < 0x80 && &keyByCode(row.code()) == &row;
}

TEST(EvdevKeyMap, EveryKeyOfTheKeyTableComesFromExactlyOneEvdevKey) {
  std::size_t ownKeys = 0;
  for (const KeyTableRow& row : keyTable().subspan(1)) {
    if (!isOwnKey(row)) continue;
    ++ownKeys;
    int producers = 0;
    for (const EvdevKeyEntry& entry : evdevKeyMap()) {
      if (codeOf(entry.key) != row.code()) continue;
      ++producers;
      EXPECT_EQ(entry.key.virtualKey, row.virtualKey) << row.name << " from evdev " << entry.evdev;
    }
    EXPECT_EQ(producers, 1) << row.name;
  }
  EXPECT_EQ(ownKeys, keyTable().size() - 18);  // row 0, Fn, 3 mouse buttons, 13 repeats
}

TEST(EvdevKeyMap, EveryEntryIsFoundAndNamesItsOwnKeyTableRow) {
  std::uint32_t previous = 0;
  for (const EvdevKeyEntry& entry : evdevKeyMap()) {
    EXPECT_GT(entry.evdev, previous) << "map not strictly sorted";
    previous = entry.evdev;

    const KeyTableRow& row = keyByHookEvent(entry.key.virtualKey, entry.key.extended ? 1 : 0);
    EXPECT_EQ(row.code(), codeOf(entry.key)) << "evdev " << entry.evdev << " -> " << row.name;

    const auto found = hookKeyForEvdev(entry.evdev);
    ASSERT_TRUE(found.has_value()) << "evdev " << entry.evdev;
    EXPECT_EQ(codeOf(*found), codeOf(entry.key));
    EXPECT_EQ(found->virtualKey, entry.key.virtualKey);
  }
}

TEST(EvdevKeyMap, UnknownCodesAreNotFound) {
  // 84 is a hole between known codes; 0x10001 would alias Esc if the code were cut to 16 bits.
  for (std::uint32_t code :
       {0u, 84u, unsigned{KEY_F13}, unsigned{BTN_LEFT}, 0x10001u, 0xFFFFFFFFu}) {
    EXPECT_FALSE(hookKeyForEvdev(code).has_value()) << code;
  }
}

struct SpotCheck {
  std::uint32_t evdev;
  std::uint16_t scanCode;
  bool extended;
  std::uint16_t virtualKey;
  std::string_view keyTableName;
};

TEST(EvdevKeyMap, SpotChecks) {
  const SpotCheck cases[] = {
      {KEY_RIGHTCTRL, 0x1D, true, 0xA3, "CtrlRight"},
      {KEY_ENTER, 0x1C, false, 0x0D, "Enter"},
      {KEY_KPENTER, 0x1C, true, 0x0D, "Pad Enter"},
      {KEY_ESC, 0x01, false, 0x1B, "Esc"},
      {KEY_TAB, 0x0F, false, 0x09, "Tab"},
      {KEY_SPACE, 0x39, false, 0x20, "SpaceBar"},
      {KEY_LEFTALT, 0x38, false, 0xA4, "AltLeft"},
      {KEY_F4, 0x3E, false, 0x73, "F4"},
      {KEY_KP0, 0x52, false, 0x60, "Pad 0"},
      {KEY_PAUSE, 0x45, false, 0x13, "Pause"},
      {KEY_SYSRQ, 0x37, true, 0x2C, "PrintScreen"},
      {KEY_NUMLOCK, 0x45, true, 0x90, "NumLock"},
      {KEY_RIGHTSHIFT, 0x36, true, 0xA1, "ShiftRight"},
  };
  for (const SpotCheck& c : cases) {
    SCOPED_TRACE(c.keyTableName);
    const auto key = hookKeyForEvdev(c.evdev);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->scanCode, c.scanCode);
    EXPECT_EQ(key->extended, c.extended);
    EXPECT_EQ(key->virtualKey, c.virtualKey);
    EXPECT_EQ(keyByHookEvent(key->virtualKey, key->extended ? 1 : 0).name, c.keyTableName);
  }
}

}  // namespace
}  // namespace kb
