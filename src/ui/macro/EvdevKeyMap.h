#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace kb {

// What a Windows low-level keyboard hook reports for a key: the set-1 make code, whether the
// set-1 code carries the 0xE0 prefix, and the virtual-key code. These are the numbers the key
// table is keyed on, so a key captured on Linux can be stored exactly as one captured there.
struct HookKey {
  std::uint16_t scanCode;
  bool extended;
  std::uint16_t virtualKey;
};

struct EvdevKeyEntry {
  std::uint16_t evdev;  // Linux input key code (KEY_*)
  HookKey key;
};

// The hook record of a Linux evdev key code, or nullopt for a key the table does not know.
// Qt reports evdev code + 8 as the native scan code on X11 and Wayland; subtract 8 first.
std::optional<HookKey> hookKeyForEvdev(std::uint32_t evdevCode);

// The whole map, in evdev-code order (for tests and tools).
std::span<const EvdevKeyEntry> evdevKeyMap();

}  // namespace kb
