/*
 * Holds the fixed key table and looks keys up in it three ways: by a key event's virtual key and
 * extended flag, by a macro item code, and by a HID usage byte. Every lookup is a linear scan from
 * row 1 that returns the first matching row. Row order therefore decides which of two rows sharing
 * a number is returned. A miss returns row 0, whose numbers are all 0 and whose name is empty.
 */
#include "records/KeyTable.h"

#include <algorithm>
#include <array>

namespace kb {

namespace {

// Columns: extended, virtual key, scan code, HID usage, name. Several keys
// appear twice (keypad keys under the editing keys' virtual keys, generic
// Shift and Control); the first match of a scan wins.
constexpr std::array<KeyTableRow, kKeyTableSize> kRows{{
    {0, 0x00, 0x00, 0x00, ""},                   // 0
    {0, 0xFF, 0xFF, 0x01, "Fn"},                 // 1
    {0, 0x1B, 0x01, 0x29, "Esc"},                // 2
    {0, 0x70, 0x3B, 0x3A, "F1"},                 // 3
    {0, 0x71, 0x3C, 0x3B, "F2"},                 // 4
    {0, 0x72, 0x3D, 0x3C, "F3"},                 // 5
    {0, 0x73, 0x3E, 0x3D, "F4"},                 // 6
    {0, 0x74, 0x3F, 0x3E, "F5"},                 // 7
    {0, 0x75, 0x40, 0x3F, "F6"},                 // 8
    {0, 0x76, 0x41, 0x40, "F7"},                 // 9
    {0, 0x77, 0x42, 0x41, "F8"},                 // 10
    {0, 0x78, 0x43, 0x42, "F9"},                 // 11
    {0, 0x79, 0x44, 0x43, "F10"},                // 12
    {0, 0x7A, 0x57, 0x44, "F11"},                // 13
    {0, 0x7B, 0x58, 0x45, "F12"},                // 14
    {1, 0x2C, 0x37, 0x46, "PrintScreen"},        // 15
    {0, 0x91, 0x46, 0x47, "ScrollLock"},         // 16
    {0, 0x13, 0x45, 0x48, "Pause"},              // 17
    {0, 0xC0, 0x29, 0x35, "~"},                  // 18
    {0, 0x31, 0x02, 0x1E, "1"},                  // 19
    {0, 0x32, 0x03, 0x1F, "2"},                  // 20
    {0, 0x33, 0x04, 0x20, "3"},                  // 21
    {0, 0x34, 0x05, 0x21, "4"},                  // 22
    {0, 0x35, 0x06, 0x22, "5"},                  // 23
    {0, 0x36, 0x07, 0x23, "6"},                  // 24
    {0, 0x37, 0x08, 0x24, "7"},                  // 25
    {0, 0x38, 0x09, 0x25, "8"},                  // 26
    {0, 0x39, 0x0A, 0x26, "9"},                  // 27
    {0, 0x30, 0x0B, 0x27, "0"},                  // 28
    {0, 0xBD, 0x0C, 0x2D, "-"},                  // 29
    {0, 0xBB, 0x0D, 0x2E, "="},                  // 30
    {0, 0x08, 0x0E, 0x2A, "Backspace"},          // 31
    {1, 0x2D, 0x52, 0x49, "Insert"},             // 32
    {1, 0x24, 0x47, 0x4A, "Home"},               // 33
    {1, 0x21, 0x49, 0x4B, "PageUp"},             // 34
    {1, 0x90, 0x45, 0x53, "NumLock"},            // 35
    {1, 0x6F, 0x35, 0x54, "Pad /"},              // 36
    {0, 0x6A, 0x37, 0x55, "Pad *"},              // 37
    {0, 0x6D, 0x4A, 0x56, "Pad -"},              // 38
    {0, 0x09, 0x0F, 0x2B, "Tab"},                // 39
    {0, 0x51, 0x10, 0x14, "Q"},                  // 40
    {0, 0x57, 0x11, 0x1A, "W"},                  // 41
    {0, 0x45, 0x12, 0x08, "E"},                  // 42
    {0, 0x52, 0x13, 0x15, "R"},                  // 43
    {0, 0x54, 0x14, 0x17, "T"},                  // 44
    {0, 0x59, 0x15, 0x1C, "Y"},                  // 45
    {0, 0x55, 0x16, 0x18, "U"},                  // 46
    {0, 0x49, 0x17, 0x0C, "I"},                  // 47
    {0, 0x4F, 0x18, 0x12, "O"},                  // 48
    {0, 0x50, 0x19, 0x13, "P"},                  // 49
    {0, 0xDB, 0x1A, 0x2F, "["},                  // 50
    {0, 0xDD, 0x1B, 0x30, "]"},                  // 51
    {0, 0xDC, 0x2B, 0x31, "\\"},                 // 52
    {1, 0x2E, 0x53, 0x4C, "Delete"},             // 53
    {1, 0x23, 0x4F, 0x4D, "End"},                // 54
    {1, 0x22, 0x51, 0x4E, "PageDown"},           // 55
    {0, 0x67, 0x47, 0x5F, "Pad 7"},              // 56
    {0, 0x68, 0x48, 0x60, "Pad 8"},              // 57
    {0, 0x69, 0x49, 0x61, "Pad 9"},              // 58
    {0, 0x6B, 0x4E, 0x57, "Pad +"},              // 59
    {0, 0x14, 0x3A, 0x39, "CapsLock"},           // 60
    {0, 0x41, 0x1E, 0x04, "A"},                  // 61
    {0, 0x53, 0x1F, 0x16, "S"},                  // 62
    {0, 0x44, 0x20, 0x07, "D"},                  // 63
    {0, 0x46, 0x21, 0x09, "F"},                  // 64
    {0, 0x47, 0x22, 0x0A, "G"},                  // 65
    {0, 0x48, 0x23, 0x0B, "H"},                  // 66
    {0, 0x4A, 0x24, 0x0D, "J"},                  // 67
    {0, 0x4B, 0x25, 0x0E, "K"},                  // 68
    {0, 0x4C, 0x26, 0x0F, "L"},                  // 69
    {0, 0xBA, 0x27, 0x33, ";"},                  // 70
    {0, 0xDE, 0x28, 0x34, "\xE2\x80\x98"},       // 71
    {0, 0x0D, 0x1C, 0x28, "Enter"},              // 72
    {0, 0x64, 0x4B, 0x5C, "Pad 4"},              // 73
    {0, 0x65, 0x4C, 0x5D, "Pad 5"},              // 74
    {0, 0x66, 0x4D, 0x5E, "Pad 6"},              // 75
    {0, 0xA0, 0x2A, 0xE1, "ShiftLeft"},          // 76
    {0, 0x5A, 0x2C, 0x1D, "Z"},                  // 77
    {0, 0x58, 0x2D, 0x1B, "X"},                  // 78
    {0, 0x43, 0x2E, 0x06, "C"},                  // 79
    {0, 0x56, 0x2F, 0x19, "V"},                  // 80
    {0, 0x42, 0x30, 0x05, "B"},                  // 81
    {0, 0x4E, 0x31, 0x11, "N"},                  // 82
    {0, 0x4D, 0x32, 0x10, "M"},                  // 83
    {0, 0xBC, 0x33, 0x36, ","},                  // 84
    {0, 0xBE, 0x34, 0x37, "."},                  // 85
    {0, 0xBF, 0x35, 0x38, "/"},                  // 86
    {1, 0xA1, 0x36, 0xE5, "ShiftRight"},         // 87
    {1, 0x26, 0x48, 0x52, "ArrowUp"},            // 88
    {0, 0x61, 0x4F, 0x59, "Pad 1"},              // 89
    {0, 0x62, 0x50, 0x5A, "Pad 2"},              // 90
    {0, 0x63, 0x51, 0x5B, "Pad 3"},              // 91
    {1, 0x0D, 0x1C, 0x58, "Pad Enter"},          // 92
    {0, 0xA2, 0x1D, 0xE0, "CtrlLeft"},           // 93
    {1, 0x5B, 0x5B, 0xE3, "WinLeft"},            // 94
    {0, 0xA4, 0x38, 0xE2, "AltLeft"},            // 95
    {0, 0x20, 0x39, 0x2C, "SpaceBar"},           // 96
    {1, 0xA5, 0x38, 0xE6, "AltRight"},           // 97
    {1, 0x5C, 0x5C, 0xE7, "WinRight"},           // 98
    {1, 0x5D, 0x5D, 0x65, "App"},                // 99
    {1, 0xA3, 0x1D, 0xE4, "CtrlRight"},          // 100
    {1, 0x25, 0x4B, 0x50, "ArrowLeft"},          // 101
    {1, 0x28, 0x50, 0x51, "ArrowDown"},          // 102
    {1, 0x27, 0x4D, 0x4F, "ArrowRight"},         // 103
    {0, 0x60, 0x52, 0x62, "Pad 0"},              // 104
    {0, 0x6E, 0x53, 0x63, "Pad ."},              // 105
    {0, 0x2D, 0x52, 0x62, "Insert/Pad 0"},       // 106
    {0, 0x24, 0x47, 0x5F, "Home/Pad 7"},         // 107
    {0, 0x21, 0x49, 0x61, "PageUp/Pad 9"},       // 108
    {0, 0x2E, 0x53, 0x63, "Delete/Pad ."},       // 109
    {0, 0x23, 0x4F, 0x59, "End/Pad 1"},          // 110
    {0, 0x22, 0x51, 0x5B, "PageDown/Pad 3"},     // 111
    {0, 0x26, 0x48, 0x60, "ArrowUp/Pad 8"},      // 112
    {0, 0x25, 0x4B, 0x5C, "ArrowLeft/Pad 4"},    // 113
    {0, 0x28, 0x50, 0x5A, "ArrowDown/Pad 2"},    // 114
    {0, 0x27, 0x4D, 0x5E, "ArrowRight/Pad 6"},   // 115
    {0, 0x0C, 0x4C, 0x5D, "Clear/Pad 5"},        // 116
    {0, 0xE2, 0x56, 0x64, "K45"},                // 117
    {0, 0xC1, 0x73, 0x87, "K56"},                // 118
    {0, 0x10, 0x2A, 0xE1, "ShiftLeft"},          // 119
    {0, 0x11, 0x1D, 0xE0, "CtrlLeft"},           // 120
    {1, 0xFE, 0xFE, 0xA5, "mouse left lick"},    // 121
    {1, 0xFD, 0xFD, 0xA6, "mouse center lick"},  // 122
    {1, 0xFC, 0xFC, 0xA7, "mouse right lick"},   // 123
}};

// The scan starts at row 1, so row 0 is never a match and serves only as the miss result. For
// example, a usage that no row has returns row 0. Row numbers here are those in the table's
// trailing comments.
template <typename Match>
const KeyTableRow& firstMatch(Match match) {
  const auto found = std::find_if(kRows.begin() + 1, kRows.end(), match);
  // The reference points into the constexpr array, which lives for the whole program.
  return found == kRows.end() ? kRows[0] : *found;
}

}  // namespace

// The span has the static extent kKeyTableSize, matching the rows numbered 0 to 123.
std::span<const KeyTableRow, kKeyTableSize> keyTable() { return kRows; }

const KeyTableRow& keyByHookEvent(std::uint32_t virtualKey, std::uint32_t flags) {
  // Only the low 16 bits are compared, because the table's virtualKey field is 16 bits wide.
  const std::uint32_t key = virtualKey & 0xFFFF;
  // Only bit 0 of flags counts. Virtual key 0x0D with flags 1 finds Pad Enter (row 92), and with
  // flags 0 it finds Enter (row 72). Virtual key 0x10 with flags 0 finds the generic ShiftLeft at
  // row 119.
  const std::uint32_t extended = flags & 1;
  return firstMatch(
      [&](const KeyTableRow& row) { return row.virtualKey == key && row.extended == extended; });
}

// This is the inverse of KeyTableRow::code() for the first row of each pair of scan code and
// extended flag.
const KeyTableRow& keyByCode(std::int32_t code) {
  // Only bit 8 is cleared. Any higher bit stays in scanCode, which then matches no row, so such
  // codes return row 0.
  const std::int32_t scanCode = code & ~KeyTableRow::kExtendedBit;
  // 0x38 finds AltLeft (row 95) and 0x138 finds AltRight (row 97). 0x52 finds Pad 0 (row 104)
  // ahead of Insert/Pad 0 (row 106), while 0x152 finds Insert (row 32).
  const std::uint16_t extended = (code & KeyTableRow::kExtendedBit) ? 1 : 0;
  return firstMatch(
      [&](const KeyTableRow& row) { return row.scanCode == scanCode && row.extended == extended; });
}

// The byte is compared with the 16-bit hidUsage, whose value fits in a byte in every row. Rows
// with the same usage yield the earlier one: 0xE1 gives ShiftLeft at row 76, not row 119, and 0x5F
// gives Pad 7 (row 56), not Home/Pad 7 (row 107).
const KeyTableRow& keyByHidUsage(std::uint8_t usage) {
  return firstMatch([&](const KeyTableRow& row) { return row.hidUsage == usage; });
}

}  // namespace kb
