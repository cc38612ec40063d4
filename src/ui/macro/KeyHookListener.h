#pragma once

// What the keyboard hook hands its listeners for one key event: the message and the record of
// the event, in the numbers the key table is keyed on.

#include <cstdint>

namespace kb {

enum KeyHookMessage : int {
  KeyHookOther = 0,  // anything that is neither a press nor a release (an auto-repeated release)
  KeyHookKeyDown = 0x100,
  KeyHookKeyUp = 0x101,
  KeyHookSysKeyDown = 0x104,
  KeyHookSysKeyUp = 0x105,
};

inline bool isKeyDown(int message) {
  return message == KeyHookKeyDown || message == KeyHookSysKeyDown;
}
inline bool isKeyUp(int message) { return message == KeyHookKeyUp || message == KeyHookSysKeyUp; }

struct KeyHookEvent {
  static constexpr std::uint32_t kExtendedFlag = 1;

  std::uint32_t virtualKey = 0;
  std::uint32_t scanCode = 0;
  std::uint32_t flags = 0;  // bit 0: extended key

  // The macro item code: the scan code, plus 0x100 for an extended key.
  std::int32_t code() const {
    return static_cast<std::int32_t>((scanCode & 0xFFFF) + ((flags & kExtendedFlag) ? 0x100 : 0));
  }
};

// A listener of the keyboard hook. Returning true claims the event: it is swallowed, and
// neither later listeners nor the focused control see it.
class KeyHookListener {
 public:
  virtual ~KeyHookListener() = default;
  virtual bool onKeyEvent(int message, const KeyHookEvent& event) = 0;
  // Whether key presses are claimed now, so that no shortcut may act on them first.
  virtual bool claimsKeyPresses() const = 0;
};

}  // namespace kb
