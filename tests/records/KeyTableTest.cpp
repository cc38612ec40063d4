/*
 * Checks the lookups into the key table. Row 0 is the empty row that every lookup returns when
 * nothing matches, and when several rows share a code or a HID usage, the earliest of them wins.
 * rowOf turns a returned reference back into a row index, so the tests compare rows by position.
 * Lookup by virtual key and extended flag reaches every row, while lookup by code or by usage
 * leaves a fixed set of later duplicate rows unreachable.
 */
#include "records/KeyTable.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace kb {
namespace {

// Pointer difference from the start of keyTable(); the result is a row index only for references
// into that same array.
std::size_t rowOf(const KeyTableRow& row) {
  return static_cast<std::size_t>(&row - keyTable().data());
}

TEST(KeyTable, NotFoundRowIsEmpty) {
  const KeyTableRow& row = keyTable()[0];
  EXPECT_EQ(row.extended | row.virtualKey | row.scanCode | row.hidUsage, 0);
  EXPECT_TRUE(row.name.empty());
  EXPECT_EQ(rowOf(keyByCode(0)), 0u);
  EXPECT_EQ(rowOf(keyByHidUsage(0)), 0u);
  EXPECT_EQ(rowOf(keyByHookEvent(0, 0)), 0u);
}

// One case of the table below: the adaptor to call, its input, and the row index and name it must
// find.
struct Lookup {
  const char* what;
  const KeyTableRow& (*find)(std::uint32_t);
  std::uint32_t input;
  std::size_t row;
  const char* name;
};

// These adaptors give every lookup the same uint32 signature. byCode casts to int32, so 0xFFFFFFFF
// is passed as -1; byUsage passes only the low byte; the two hook-event adaptors fix the extended
// flag at 0 or 1.
const KeyTableRow& byCode(std::uint32_t code) { return keyByCode(static_cast<std::int32_t>(code)); }
const KeyTableRow& byUsage(std::uint32_t usage) {
  return keyByHidUsage(static_cast<std::uint8_t>(usage));
}
const KeyTableRow& byPlainEvent(std::uint32_t vk) { return keyByHookEvent(vk, 0); }
const KeyTableRow& byExtendedEvent(std::uint32_t vk) { return keyByHookEvent(vk, 1); }

// Each case pins one duplicate or edge. Codes 0x36 and 0x3FF find nothing (row 0), while 0x136
// finds ShiftRight at row 87. Plain virtual key 0x2D finds row 106 but extended 0x2D finds Insert
// at row 32. Virtual key 0x1005C finds nothing when plain and WinRight when extended, so bits
// above the low 16 are dropped.
TEST(KeyTable, FirstMatchSettlesDuplicates) {
  const Lookup cases[] = {
      {"code", byCode, 0x2A, 76, "ShiftLeft"},
      {"code", byCode, 0x1D, 93, "CtrlLeft"},
      {"code", byCode, 0x52, 104, "Pad 0"},
      {"code", byCode, 0x152, 32, "Insert"},
      {"code", byCode, 0x47, 56, "Pad 7"},
      {"code", byCode, 0x4C, 74, "Pad 5"},
      {"code", byCode, 0x45, 17, "Pause"},
      {"code", byCode, 0x145, 35, "NumLock"},
      {"code", byCode, 0x37, 37, "Pad *"},
      {"code", byCode, 0x137, 15, "PrintScreen"},
      {"code", byCode, 0x1C, 72, "Enter"},
      {"code", byCode, 0x11C, 92, "Pad Enter"},
      {"code", byCode, 0x36, 0, ""},
      {"code", byCode, 0x136, 87, "ShiftRight"},
      {"code", byCode, 0x1FE, 121, "mouse left lick"},
      {"code", byCode, 0x3FF, 0, ""},
      {"code", byCode, 0xFFFFFFFF, 0, ""},
      {"usage", byUsage, 0x62, 104, "Pad 0"},
      {"usage", byUsage, 0x5F, 56, "Pad 7"},
      {"usage", byUsage, 0xE1, 76, "ShiftLeft"},
      {"usage", byUsage, 0xE0, 93, "CtrlLeft"},
      {"usage", byUsage, 0xA5, 121, "mouse left lick"},
      {"usage", byUsage, 0x04, 61, "A"},
      {"usage", byUsage, 0xFF, 0, ""},
      {"plain event", byPlainEvent, 0x2D, 106, "Insert/Pad 0"},
      {"extended event", byExtendedEvent, 0x2D, 32, "Insert"},
      {"plain event", byPlainEvent, 0x0C, 116, "Clear/Pad 5"},
      {"plain event", byPlainEvent, 0x10, 119, "ShiftLeft"},
      {"plain event", byPlainEvent, 0x11, 120, "CtrlLeft"},
      {"plain event", byPlainEvent, 0xA1, 0, ""},
      {"extended event", byExtendedEvent, 0xA1, 87, "ShiftRight"},
      {"plain event", byPlainEvent, 0xDE, 71, "\xE2\x80\x98"},
      {"plain event", byPlainEvent, 0xC0, 18, "~"},
      {"plain event", byPlainEvent, 0x1005C, 0, ""},                 // 0x5C is only an extended key
      {"extended event", byExtendedEvent, 0x1005C, 98, "WinRight"},  // only the low 16 bits count
      {"plain event", byPlainEvent, 0xDC, 52, "\\"},
  };
  for (const Lookup& c : cases) {
    const KeyTableRow& row = c.find(c.input);
    EXPECT_EQ(rowOf(row), c.row) << c.what << " " << std::hex << c.input;
    EXPECT_EQ(row.name, c.name) << c.what << " " << std::hex << c.input;
  }
}

// Each row from 1 on must be found by its own code and usage unless the map names an earlier row
// that shares them, for example row 106 shadowed by row 104. The hook-event lookup must always
// return the row itself, so each pair of virtual key and extended flag belongs to a single row;
// every row after 0 must also have a name.
TEST(KeyTable, OnlyTheDuplicateRowsAreUnreachableByCodeAndUsage) {
  // Row -> the earlier row that shadows it, for code and for HID usage.
  const std::map<std::size_t, std::size_t> shadowed = {
      {106, 104}, {107, 56}, {108, 58}, {109, 105}, {110, 89}, {111, 91}, {112, 57},
      {113, 73},  {114, 90}, {115, 75}, {116, 74},  {119, 76}, {120, 93},
  };
  for (std::size_t i = 1; i < kKeyTableSize; ++i) {
    const KeyTableRow& row = keyTable()[i];
    const auto shadow = shadowed.find(i);
    const std::size_t expected = shadow == shadowed.end() ? i : shadow->second;
    EXPECT_EQ(rowOf(keyByCode(row.code())), expected) << "row " << i;
    EXPECT_EQ(rowOf(keyByHidUsage(static_cast<std::uint8_t>(row.hidUsage))), expected)
        << "row " << i;
    EXPECT_EQ(rowOf(keyByHookEvent(row.virtualKey, row.extended)), i) << "row " << i;
    EXPECT_FALSE(row.name.empty()) << "row " << i;
  }
}

// code() places the extended flag in bit 8 above the scan code: PrintScreen (row 15) gives 0x137,
// mouse left (row 121) gives 0x1FE, and the plain key A (row 61) gives 0x1E.
TEST(KeyTable, CodesUseBitEightForExtendedKeysOnly) {
  EXPECT_EQ(keyTable()[15].code(), 0x137);   // PrintScreen
  EXPECT_EQ(keyTable()[121].code(), 0x1FE);  // mouse left
  EXPECT_EQ(keyTable()[61].code(), 0x1E);    // A
}

}  // namespace
}  // namespace kb
