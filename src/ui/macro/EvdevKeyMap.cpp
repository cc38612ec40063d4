#include "ui/macro/EvdevKeyMap.h"

#include <algorithm>
#include <array>

namespace kb {

namespace {

// Linux key code -> hook record, one line per key of the key table. Keypad keys carry their
// NumLock-on virtual keys (VK_NUMPAD0 and so on); modifiers carry the left/right virtual keys,
// never the generic VK_SHIFT/VK_CONTROL. A few keys follow what the hook actually reports rather
// than the plain set-1 sequence: PrintScreen (E0 37, not the Alt+SysRq 54), Pause (45 without
// prefix, not the Ctrl+Break E0 46), NumLock and right Shift (flagged extended).
constexpr std::array<EvdevKeyEntry, 106> kMap{{
    {1, {0x01, false, 0x1B}},    // KEY_ESC
    {2, {0x02, false, 0x31}},    // KEY_1
    {3, {0x03, false, 0x32}},    // KEY_2
    {4, {0x04, false, 0x33}},    // KEY_3
    {5, {0x05, false, 0x34}},    // KEY_4
    {6, {0x06, false, 0x35}},    // KEY_5
    {7, {0x07, false, 0x36}},    // KEY_6
    {8, {0x08, false, 0x37}},    // KEY_7
    {9, {0x09, false, 0x38}},    // KEY_8
    {10, {0x0A, false, 0x39}},   // KEY_9
    {11, {0x0B, false, 0x30}},   // KEY_0
    {12, {0x0C, false, 0xBD}},   // KEY_MINUS
    {13, {0x0D, false, 0xBB}},   // KEY_EQUAL
    {14, {0x0E, false, 0x08}},   // KEY_BACKSPACE
    {15, {0x0F, false, 0x09}},   // KEY_TAB
    {16, {0x10, false, 0x51}},   // KEY_Q
    {17, {0x11, false, 0x57}},   // KEY_W
    {18, {0x12, false, 0x45}},   // KEY_E
    {19, {0x13, false, 0x52}},   // KEY_R
    {20, {0x14, false, 0x54}},   // KEY_T
    {21, {0x15, false, 0x59}},   // KEY_Y
    {22, {0x16, false, 0x55}},   // KEY_U
    {23, {0x17, false, 0x49}},   // KEY_I
    {24, {0x18, false, 0x4F}},   // KEY_O
    {25, {0x19, false, 0x50}},   // KEY_P
    {26, {0x1A, false, 0xDB}},   // KEY_LEFTBRACE
    {27, {0x1B, false, 0xDD}},   // KEY_RIGHTBRACE
    {28, {0x1C, false, 0x0D}},   // KEY_ENTER
    {29, {0x1D, false, 0xA2}},   // KEY_LEFTCTRL
    {30, {0x1E, false, 0x41}},   // KEY_A
    {31, {0x1F, false, 0x53}},   // KEY_S
    {32, {0x20, false, 0x44}},   // KEY_D
    {33, {0x21, false, 0x46}},   // KEY_F
    {34, {0x22, false, 0x47}},   // KEY_G
    {35, {0x23, false, 0x48}},   // KEY_H
    {36, {0x24, false, 0x4A}},   // KEY_J
    {37, {0x25, false, 0x4B}},   // KEY_K
    {38, {0x26, false, 0x4C}},   // KEY_L
    {39, {0x27, false, 0xBA}},   // KEY_SEMICOLON
    {40, {0x28, false, 0xDE}},   // KEY_APOSTROPHE
    {41, {0x29, false, 0xC0}},   // KEY_GRAVE
    {42, {0x2A, false, 0xA0}},   // KEY_LEFTSHIFT
    {43, {0x2B, false, 0xDC}},   // KEY_BACKSLASH
    {44, {0x2C, false, 0x5A}},   // KEY_Z
    {45, {0x2D, false, 0x58}},   // KEY_X
    {46, {0x2E, false, 0x43}},   // KEY_C
    {47, {0x2F, false, 0x56}},   // KEY_V
    {48, {0x30, false, 0x42}},   // KEY_B
    {49, {0x31, false, 0x4E}},   // KEY_N
    {50, {0x32, false, 0x4D}},   // KEY_M
    {51, {0x33, false, 0xBC}},   // KEY_COMMA
    {52, {0x34, false, 0xBE}},   // KEY_DOT
    {53, {0x35, false, 0xBF}},   // KEY_SLASH
    {54, {0x36, true, 0xA1}},    // KEY_RIGHTSHIFT (hook flags it extended)
    {55, {0x37, false, 0x6A}},   // KEY_KPASTERISK
    {56, {0x38, false, 0xA4}},   // KEY_LEFTALT
    {57, {0x39, false, 0x20}},   // KEY_SPACE
    {58, {0x3A, false, 0x14}},   // KEY_CAPSLOCK
    {59, {0x3B, false, 0x70}},   // KEY_F1
    {60, {0x3C, false, 0x71}},   // KEY_F2
    {61, {0x3D, false, 0x72}},   // KEY_F3
    {62, {0x3E, false, 0x73}},   // KEY_F4
    {63, {0x3F, false, 0x74}},   // KEY_F5
    {64, {0x40, false, 0x75}},   // KEY_F6
    {65, {0x41, false, 0x76}},   // KEY_F7
    {66, {0x42, false, 0x77}},   // KEY_F8
    {67, {0x43, false, 0x78}},   // KEY_F9
    {68, {0x44, false, 0x79}},   // KEY_F10
    {69, {0x45, true, 0x90}},    // KEY_NUMLOCK (hook flags it extended)
    {70, {0x46, false, 0x91}},   // KEY_SCROLLLOCK
    {71, {0x47, false, 0x67}},   // KEY_KP7
    {72, {0x48, false, 0x68}},   // KEY_KP8
    {73, {0x49, false, 0x69}},   // KEY_KP9
    {74, {0x4A, false, 0x6D}},   // KEY_KPMINUS
    {75, {0x4B, false, 0x64}},   // KEY_KP4
    {76, {0x4C, false, 0x65}},   // KEY_KP5
    {77, {0x4D, false, 0x66}},   // KEY_KP6
    {78, {0x4E, false, 0x6B}},   // KEY_KPPLUS
    {79, {0x4F, false, 0x61}},   // KEY_KP1
    {80, {0x50, false, 0x62}},   // KEY_KP2
    {81, {0x51, false, 0x63}},   // KEY_KP3
    {82, {0x52, false, 0x60}},   // KEY_KP0
    {83, {0x53, false, 0x6E}},   // KEY_KPDOT
    {86, {0x56, false, 0xE2}},   // KEY_102ND (ISO key left of Z)
    {87, {0x57, false, 0x7A}},   // KEY_F11
    {88, {0x58, false, 0x7B}},   // KEY_F12
    {89, {0x73, false, 0xC1}},   // KEY_RO (JIS/ABNT key right of slash)
    {96, {0x1C, true, 0x0D}},    // KEY_KPENTER
    {97, {0x1D, true, 0xA3}},    // KEY_RIGHTCTRL
    {98, {0x35, true, 0x6F}},    // KEY_KPSLASH
    {99, {0x37, true, 0x2C}},    // KEY_SYSRQ (PrintScreen, E0 37)
    {100, {0x38, true, 0xA5}},   // KEY_RIGHTALT
    {102, {0x47, true, 0x24}},   // KEY_HOME
    {103, {0x48, true, 0x26}},   // KEY_UP
    {104, {0x49, true, 0x21}},   // KEY_PAGEUP
    {105, {0x4B, true, 0x25}},   // KEY_LEFT
    {106, {0x4D, true, 0x27}},   // KEY_RIGHT
    {107, {0x4F, true, 0x23}},   // KEY_END
    {108, {0x50, true, 0x28}},   // KEY_DOWN
    {109, {0x51, true, 0x22}},   // KEY_PAGEDOWN
    {110, {0x52, true, 0x2D}},   // KEY_INSERT
    {111, {0x53, true, 0x2E}},   // KEY_DELETE
    {119, {0x45, false, 0x13}},  // KEY_PAUSE (45 without prefix)
    {125, {0x5B, true, 0x5B}},   // KEY_LEFTMETA
    {126, {0x5C, true, 0x5C}},   // KEY_RIGHTMETA
    {127, {0x5D, true, 0x5D}},   // KEY_COMPOSE (Menu/App key)
}};

// The lookup below is a binary search: keep the codes strictly increasing.
static_assert(std::adjacent_find(kMap.begin(), kMap.end(),
                                 [](const EvdevKeyEntry& a, const EvdevKeyEntry& b) {
                                   return a.evdev >= b.evdev;
                                 }) == kMap.end());

}  // namespace

std::optional<HookKey> hookKeyForEvdev(std::uint32_t evdevCode) {
  const auto found = std::lower_bound(
      kMap.begin(), kMap.end(), evdevCode,
      [](const EvdevKeyEntry& entry, std::uint32_t code) { return entry.evdev < code; });
  if (found == kMap.end() || found->evdev != evdevCode) return std::nullopt;
  return found->key;
}

std::span<const EvdevKeyEntry> evdevKeyMap() { return kMap; }

}  // namespace kb
