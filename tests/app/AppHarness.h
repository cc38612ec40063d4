#pragma once

// The real program in the test process: the resource folder beside the test binary, the two
// files in a fresh folder, the main window offscreen, and the keyboard emulated behind a
// faked hidraw node (umockdev), so that the real udev monitor and hidraw code run. The
// testbed is created before the QApplication, as umockdev requires.

#include "app/Application.h"
#include "app/DeviceSession.h"
#include "app/FileNotice.h"
#include "app/MacroSaveWarning.h"
#include "app/MainWindow.h"
#include "app/WindowBackups.h"
#include "emulator/KeyboardEmulator.h"
#include "emulator/testbed/HidTestbed.h"
#include "gui/QtTestApp.h"
#include "records/LinkState.h"
#include "state/ShapeType.h"
#include "state/SharedKeys.h"
#include "support/Settle.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kb::test {

inline HidTestbed& testbed() {
  static HidTestbed* instance = new HidTestbed;  // lives until the process ends
  return *instance;
}

// Runs the UI thread's events (deliveries, hot-plug) until `done` holds or 5 s have passed.
inline bool pumpUntil(const std::function<bool()>& done) {
  QElapsedTimer waited;
  waited.start();
  while (!done()) {
    if (waited.elapsed() > 5000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    settle();
  }
  return true;
}

class AppTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(HidTestbed::available()) << "run under umockdev-wrapper";
    testbed();
    qtApp();
  }
  void TearDown() override {
    closeWindow();
    unplug();
    assembly.reset();
  }

  // Assembles the program with this config.xml text (none: no file) and opens its window.
  void start(std::optional<std::string> config = std::nullopt) {
    closeWindow();
    if (config) folder.write("config.xml", *config);
    assembly = std::make_unique<Application>(
        resourceBase.isEmpty() ? QCoreApplication::applicationDirPath() : resourceBase,
        QString::fromStdString(folder.path().string()));
    assembly->loadMacros();
    window =
        std::make_unique<MainWindow>(assembly->resources(), assembly->registry(), assembly->name());
    ASSERT_TRUE(window->loaded());
    window->initDialog();
    session = std::make_unique<DeviceSession>();
    backups = std::make_unique<WindowBackups>(session->logic(), *window);
    backups->backups().setAutomaticBackupFolder(folder.path() / "backups");
    saveWarning = std::make_unique<MacroSaveWarning>(assembly->macros(), window.get());
    window->show();
    showFileNotices(assembly->macros(), assembly->configLoad(), window.get());
  }

  // Destroys the window, the device session and what watches the store for it; the assembly
  // stays.
  void closeWindow() {
    saveWarning.reset();
    backups.reset();
    session.reset();
    window.reset();
  }

  // Runs the dispatcher and the window's deliveries, in turn, until nothing is left.
  void deliver() {
    do {
      settle();
      QCoreApplication::processEvents();
      settle();
    } while (window->deliveries().pending() > 0);
  }

  void plug() {
    if (!node) node = testbed().plug({.emulator = &emulator}).node;
  }
  void unplug() {
    if (node) testbed().unplug(*node);
    node.reset();
  }

  template <class T>
  T* child(const char* name) {
    return window->findChild<T*>(QString::fromLatin1(name));
  }

  TempFolder folder;
  QString resourceBase;  // the folder of uires and the shipped config.xml; empty: the test's own
  KeyboardEmulator emulator;
  std::optional<std::string> node;
  std::unique_ptr<Application> assembly;
  std::unique_ptr<MainWindow> window;
  std::unique_ptr<DeviceSession> session;
  std::unique_ptr<WindowBackups> backups;
  std::unique_ptr<MacroSaveWarning> saveWarning;
};

}  // namespace kb::test
