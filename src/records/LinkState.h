#pragma once

// What the keyboard logic knows of the keyboard, as the window shows it. Travels as an int in
// the shared value "kb.link.state".

namespace kb {

enum class LinkState : int {
  Absent = 0,        // no keyboard of the model is plugged in
  Connecting = 1,    // the connect sequence is reading the keyboard
  Connected = 2,     // everything was read; edits go to the keyboard
  NoPermission = 3,  // the keyboard's node is there but may not be opened by this user
  NotAnswering = 4,  // the keyboard is plugged in but the connect sequence keeps failing
};

// Whether edits may be sent: only after the whole keyboard was read in this connection.
constexpr bool acceptsEdits(LinkState state) { return state == LinkState::Connected; }

constexpr LinkState linkStateFromInt(int value) {
  return value >= 0 && value <= static_cast<int>(LinkState::NotAnswering)
             ? static_cast<LinkState>(value)
             : LinkState::Absent;
}

}  // namespace kb
