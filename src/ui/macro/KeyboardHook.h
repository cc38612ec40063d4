#pragma once

// KeyboardHook: the process-wide keyboard hook, an application-wide event filter on key press
// and release with an ordered list of listeners. Each key event that reaches one of the
// application's windows is offered to the listeners in turn before any control sees it; the
// first that claims it swallows it. While a listener claims key presses, shortcut overrides are
// accepted too, so no shortcut, default button or mnemonic acts on a key being captured.
//
// The event record comes from the key event's native scan code (evdev code + 8 on X11 and
// Wayland) through the evdev key map. Keys are seen only while the application has the
// keyboard focus: Linux desktops give no unprivileged global hook.
//
//   KeyboardHook::addListener(&recorder);
//   KeyboardHook::install();   ...   KeyboardHook::remove();
//   KeyboardHook::removeListener(&recorder);
//
// Use on the UI thread only.

#include "ui/macro/KeyHookListener.h"

class QKeyEvent;

namespace kb {

class KeyboardHook {
 public:
  // Installs the filter when none is installed; whether one is installed now.
  static bool install();
  // Removes the filter; whether one was removed.
  static bool remove();
  static bool installed();

  static void addListener(KeyHookListener* listener);
  // Removes the first registration of the listener; whether there was one.
  static bool removeListener(KeyHookListener* listener);

  // The message and record of a Qt key event (press, release or shortcut override).
  static int messageOf(const QKeyEvent& event);
  static KeyHookEvent recordOf(const QKeyEvent& event);
};

}  // namespace kb
