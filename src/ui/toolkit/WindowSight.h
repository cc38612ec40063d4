#pragma once

class QWidget;

namespace kb {

// What the user sees of a window, as far as its animations care. They run only while the
// window is shown, not minimised, active and exposed: an inactive window sits behind the
// user's work, and a wholly covered one shows none of its frames, so neither is worth a
// wake-up of the program.
struct WindowSight {
  bool shown = false;
  bool minimised = false;
  bool active = false;
  bool exposed = false;

  // The sight of the top-level `window` as it is now.
  static WindowSight of(const QWidget& window);

  bool animates() const { return shown && !minimised && active && exposed; }
};

}  // namespace kb
