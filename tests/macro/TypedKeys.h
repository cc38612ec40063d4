#pragma once

// Keys typed into a real window with xdotool, and the macro items the recorder makes of them.

#include "records/MacroRecords.h"

#include <QProcess>
#include <QStringList>
#include <QTest>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace kb::test {

// Runs xdotool with the arguments and keeps the event loop turning until it has finished and
// the keys it sent have arrived.
inline bool xdotool(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral("xdotool"), arguments);
  if (!process.waitForStarted(5000)) return false;
  for (int i = 0; i < 500 && process.state() != QProcess::NotRunning; ++i) QTest::qWait(20);
  QTest::qWait(300);
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Right Ctrl by its X key code (evdev 97 + 8): given as a key name, xdotool would press the left
// Ctrl with it to make up the Control modifier. Then keys that would act on the dialog.
inline QStringList dialogKeys() {
  return {"key", "--delay", "60", "105", "a", "Return", "Escape", "Tab", "space"};
}

// A key as the recorder names it.
struct RecordedKey {
  std::int32_t code;
  const char* name;
};

// The items of keys pressed and let go one after the other.
inline std::vector<MacroRecordGpItem> pressedAndReleased(std::initializer_list<RecordedKey> keys) {
  std::vector<MacroRecordGpItem> items;
  for (const RecordedKey& key : keys) {
    items.push_back({key.code, 1, 0, key.name});
    items.push_back({key.code, 0, 0, key.name});
  }
  return items;
}

// What the recorder makes of dialogKeys().
inline std::vector<MacroRecordGpItem> dialogKeyItems() {
  return pressedAndReleased({{0x11D, "CtrlRight"},
                             {0x1E, "A"},
                             {0x1C, "Enter"},
                             {0x01, "Esc"},
                             {0x0F, "Tab"},
                             {0x39, "SpaceBar"}});
}

}  // namespace kb::test
