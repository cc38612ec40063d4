// Wake-ups per second of the whole kbconf process left alone with the keyboard connected:
// the real main window (offscreen) on the emulated keyboard behind a faked hidraw node,
// shown and active, shown behind another window that is active, and minimised (hidden where
// there is a notification area). Run it under the umockdev preload:
//   QT_QPA_PLATFORM=offscreen umockdev-wrapper app_idle [seconds per case, 15 by default]

#include "app/Application.h"
#include "app/DeviceSession.h"
#include "app/MainWindow.h"
#include "emulator/KeyboardEmulator.h"
#include "emulator/testbed/HidTestbed.h"
#include "state/ShapeDispatcher.h"
#include "support/Settle.h"
#include "ui/toolkit/WindowSight.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Voluntary context switches of every thread of the process, by name.
std::map<std::string, std::uint64_t> switchesByThread() {
  std::map<std::string, std::uint64_t> switches;
  DIR* tasks = opendir("/proc/self/task");
  while (const dirent* entry = tasks ? readdir(tasks) : nullptr) {
    if (entry->d_name[0] == '.') continue;
    const std::string task = std::string("/proc/self/task/") + entry->d_name;
    std::string name;
    std::getline(std::ifstream(task + "/comm"), name);
    std::ifstream status(task + "/status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
        switches[name + " " + entry->d_name] = std::stoull(line.substr(24));
    }
  }
  if (tasks) closedir(tasks);
  return switches;
}

// Ends a wait in the event loop. Not quit(): that closes the windows first.
void endWait() { QCoreApplication::exit(0); }

// Runs the event loop for `seconds` and prints the wake-ups per second of each thread that
// woke; the one timer that ends the wait counts once. Returns those of all threads.
double measure(const char* what, int seconds) {
  const auto before = switchesByThread();
  QTimer::singleShot(seconds * 1000, qApp, endWait);
  QCoreApplication::exec();
  const auto after = switchesByThread();
  double total = 0;
  std::printf("%s:\n", what);
  for (const auto& [thread, count] : after) {
    const auto found = before.find(thread);
    const double woke = count - (found == before.end() ? 0 : found->second);
    if (woke > 0) std::printf("  %-28s %6.1f /s\n", thread.c_str(), woke / seconds);
    total += woke;
  }
  std::printf("  %-28s %6.1f /s (the timer that ends the wait wakes the UI thread once)\n",
              "all threads", total / seconds);
  return total / seconds;
}

bool isActive(const QWidget& window) { return kb::WindowSight::of(window).active; }

// Makes `window` the active window and waits until it is.
bool activate(QWidget& window) {
  window.activateWindow();
  QElapsedTimer waited;
  waited.start();
  while (!isActive(window) && waited.elapsed() < 2000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  return isActive(window);
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;  // the logo plays every 6 s
  if (!kb::HidTestbed::available()) {
    std::fprintf(stderr, "app_idle: run me under umockdev-wrapper\n");
    return 2;
  }
  kb::HidTestbed testbed;  // before the QApplication
  kb::KeyboardEmulator emulator;
  testbed.plug({.emulator = &emulator});

  QApplication app(argc, argv);
  QTemporaryDir files;
  kb::Application assembly(QCoreApplication::applicationDirPath(), files.path());
  assembly.loadMacros();
  kb::MainWindow window(assembly.resources(), assembly.registry(), assembly.name());
  window.initDialog();
  kb::DeviceSession session;
  window.show();
  auto* label = window.findChild<QLabel*>(QStringLiteral("statever"));
  QElapsedTimer waited;
  waited.start();
  while ((!label || label->text() != QLatin1String("Connected")) && waited.elapsed() < 10000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    kb::test::settle();
  }
  if (!label || label->text() != QLatin1String("Connected")) {
    std::fprintf(stderr, "app_idle: the keyboard did not connect\n");
    return 1;
  }
  QTimer::singleShot(500, qApp, endWait);  // let the last deliveries settle
  QCoreApplication::exec();

  struct Result {
    const char* what;
    double perSecond;
  };
  std::vector<Result> results;
  const char* const active =
      activate(window) ? "shown and active" : "shown (could not make it active)";
  results.push_back({active, measure(active, seconds)});
  {
    QWidget other;  // another program's window, say: kbconf's stays shown behind it
    other.resize(200, 100);
    other.show();
    const char* const inactive = activate(other) && !isActive(window)
                                     ? "shown, another window active"
                                     : "shown (could not make another window active)";
    results.push_back({inactive, measure(inactive, seconds)});
  }
  window.minimise();
  QCoreApplication::processEvents();
  const char* const minimised = window.isVisible() && !window.isMinimized()
                                    ? "still shown (could not minimise)"
                                    : "minimised";
  results.push_back({minimised, measure(minimised, seconds)});
  std::printf("wake-ups per second of all threads, keyboard connected, %d s each:\n", seconds);
  for (const Result& r : results) std::printf("  %-46s %6.1f /s\n", r.what, r.perSecond);
  return 0;
}
