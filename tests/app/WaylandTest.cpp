// The real kbconf program under a Wayland compositor: a headless Weston in a private runtime
// folder, kbconf on Qt's Wayland platform on the emulated keyboard behind a faked hidraw node.

#include "app/ProgramCopy.h"
#include "emulator/KeyboardEmulator.h"
#include "emulator/testbed/HidTestbed.h"
#include "records/AppIdentity.h"
#include "records/LinkState.h"
#include "support/WaitUntil.h"
#include "support/Weston.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>

namespace kb::test {
namespace {

using namespace std::chrono_literals;

// Whether `errors` holds the Wayland requests of a window that shows: the toplevel with
// kbconf's app id, its first configure acknowledged, and a buffer attached after that.
bool showsWindow(const QString& errors) {
  static const QRegularExpression shown(
      QStringLiteral("xdg_toplevel@\\d+\\.set_app_id\\(\"%1\"\\).*"
                     "xdg_surface@\\d+\\.ack_configure\\(.*"
                     "wl_surface@\\d+\\.attach\\(wl_buffer@\\d+")
          .arg(QRegularExpression::escape(QString::fromLatin1(kAppId))),
      QRegularExpression::DotMatchesEverythingOption);
  return shown.match(errors).hasMatch();
}

// kbconf shows its window under a headless Weston, connects to the emulated keyboard, and
// ends with 0 on SIGTERM.
TEST(Wayland, TheProgramShowsConnectsAndEndsUnderWeston) {
  ASSERT_TRUE(HidTestbed::available()) << "run under umockdev-wrapper";
  HidTestbed testbed;
  KeyboardEmulator emulator;
  const std::string node = testbed.plug({.emulator = &emulator}).node;
  QTemporaryDir temporary;
  const QDir folder(temporary.path());
  const QString program = copyProgram(folder);
  QProcessEnvironment env = copyEnvironment(folder);
  const Weston weston(env.value("XDG_RUNTIME_DIR").toStdString(),
                      {"--backend=headless-backend.so"});
  ASSERT_TRUE(weston.listening()) << "weston did not start:\n" << weston.log();

  env.insert("QT_QPA_PLATFORM", "wayland");
  env.insert("WAYLAND_DISPLAY", QString::fromStdString(Weston::socket()));
  env.insert("WAYLAND_DEBUG", "client");  // the requests that show the window, on stderr
  QProcess kbconf;
  kbconf.setProcessEnvironment(env);
  kbconf.start(program, {"--verbose"});
  ASSERT_TRUE(kbconf.waitForStarted());
  QString errors;
  const auto seen = [&](const auto& condition) {
    return waitUntil(
               [&] {
                 kbconf.waitForReadyRead(50);
                 errors += QString::fromLocal8Bit(kbconf.readAllStandardError());
                 return condition() || kbconf.state() == QProcess::NotRunning;
               },
               10s) &&
           condition();
  };
  EXPECT_TRUE(seen([&] { return showsWindow(errors); })) << errors.right(4000).toStdString();
  const QString connected =
      QStringLiteral("link state %1").arg(static_cast<int>(LinkState::Connected));
  EXPECT_TRUE(seen([&] { return errors.contains(connected); })) << errors.right(4000).toStdString();

  ::kill(static_cast<pid_t>(kbconf.processId()), SIGTERM);
  const bool ended = kbconf.waitForFinished(5000);
  EXPECT_TRUE(ended);
  EXPECT_EQ(kbconf.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(kbconf.exitCode(), 0) << kbconf.readAllStandardError().right(4000).toStdString();
  if (!ended) {
    kbconf.kill();
    kbconf.waitForFinished();
  }
  testbed.unplug(node);
}

}  // namespace
}  // namespace kb::test
