// kbconf's verbs as their own processes, on the emulated keyboard behind a faked hidraw node,
// with and without a running window, and the window's interface on the session bus as a
// client that is not kbconf sees it. Runs under dbus-run-session and umockdev-wrapper.

#include "app/ProgramCopy.h"
#include "device/FeatureCommand.h"
#include "emulator/KeyboardEmulator.h"
#include "emulator/testbed/HidTestbed.h"
#include "platform/OwnerLock.h"
#include "support/ModelDifference.h"
#include "support/Unprivileged.h"
#include "support/WaitUntil.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace kb::test {
namespace {

using namespace std::chrono_literals;

constexpr unsigned kModes = 10;

HidTestbed& testbed() {
  static HidTestbed* instance = new HidTestbed;  // lives until the process ends
  return *instance;
}

struct Ran {
  int code = -1;
  std::string out;
  std::string err;
};

Ran run(const QString& program, const QStringList& args, const QProcessEnvironment& env) {
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(program, args);
  Ran ran;
  if (!process.waitForFinished(20000)) {
    process.kill();
    process.waitForFinished();
    ran.err = "did not end";
    return ran;
  }
  ran.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  ran.out = process.readAllStandardOutput().toStdString();
  ran.err = process.readAllStandardError().toStdString();
  return ran;
}

const QString kDest = QStringLiteral("io.github.kbconf.Kbconf");
const QString kPath = QStringLiteral("/io/github/kbconf/Kbconf");
const QString kInterface = QStringLiteral("io.github.kbconf.Kbconf.Keyboard1");

// gdbus, a bus client that is not kbconf.
Ran gdbusCall(const QString& method, const QStringList& args, const QProcessEnvironment& env) {
  return run(QStringLiteral("gdbus"),
             QStringList{"call", "--session", "--dest", kDest, "--object-path", kPath, "--method",
                         kInterface + "." + method} +
                 args,
             env);
}

class CommandProcess : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(HidTestbed::available()) << "run under umockdev-wrapper";
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        << "run under dbus-run-session";
    testbed();
    ASSERT_TRUE(temporary.isValid());
    program = copyProgram(folder);
    env = copyEnvironment(folder);
  }
  void TearDown() override {
    stopWindow();
    if (node) testbed().unplug(*node);
  }

  void plug() { node = testbed().plug({.emulator = &emulator}).node; }

  Ran kbconf(const QStringList& args) { return run(program, args, env); }
  std::unique_ptr<OwnerLock> ownerLock() {
    return std::make_unique<OwnerLock>(folder.filePath("run/kbconf.keyboard.lock").toStdString());
  }

  void startWindow() {
    window.setProcessEnvironment(env);
    window.start(program, {});
    ASSERT_TRUE(window.waitForStarted());
  }
  // Until the window answers on the bus with the keyboard connected.
  bool windowConnected() {
    return waitUntil(
        [&] {
          const Ran status = gdbusCall("Status", {"json"}, env);
          return status.code == 0 && status.out.find("connected") != std::string::npos &&
                 status.out.find("not-answering") == std::string::npos;
        },
        15s);
  }
  void stopWindow() {
    if (window.state() == QProcess::NotRunning) return;
    window.terminate();
    if (!window.waitForFinished(10000)) {
      window.kill();
      window.waitForFinished();
    }
  }

  QTemporaryDir temporary;
  QDir folder{temporary.path()};
  QString program;
  QProcessEnvironment env;
  KeyboardEmulator emulator;
  std::optional<std::string> node;
  QProcess window;
};

const _reg_mode_t& registerOf(const KeyboardModel& m, unsigned mode) {
  return m.registers[m.currentProfile * kModes + mode];
}

struct VerbCase {
  QStringList args;
  int code;
  std::function<bool(const KeyboardModel&)> check;  // the keyboard's own state afterwards
};

// The verbs in the order a test runs them: each leaves the keyboard as the next expects.
std::vector<VerbCase> verbCases() {
  return {
      {{"profile", "2"}, 0, [](const KeyboardModel& m) { return m.currentProfile == 2; }},
      {{"mode", "4"}, 0, [](const KeyboardModel& m) { return m.currentModes[2] == 4; }},
      {{"colour-set", "3"}, 0, [](const KeyboardModel& m) { return m.colourSet == 3; }},
      {{"brightness", "17"},
       0,
       [](const KeyboardModel& m) { return registerOf(m, 4).foreBrightness == 17; }},
      {{"colour", "112233"},
       0,
       [](const KeyboardModel& m) { return registerOf(m, 4).foreColourValue() == 0x332211; }},
      {{"profile", "7"}, 2, [](const KeyboardModel& m) { return m.currentProfile == 2; }},
      {{"mode", "9"}, 0, [](const KeyboardModel& m) { return m.currentModes[2] == 9; }},
      {{"colour", "445566"},
       2,
       [](const KeyboardModel& m) { return registerOf(m, 9).foreColourValue() == 0x0000FF; }},
      {{"reset", "--yes"},
       0,
       [](const KeyboardModel& m) { return m.currentProfile == 0 && m.colourSet == 0; }},
  };
}

void expectVerbs(const std::function<Ran(const QStringList&)>& kbconf, KeyboardEmulator& emulator,
                 const char* how) {
  for (const VerbCase& c : verbCases()) {
    const std::string line = c.args.join(' ').toStdString() + " " + how;
    const Ran ran = kbconf(c.args);
    EXPECT_EQ(ran.code, c.code) << line << ": " << ran.err;
    EXPECT_EQ(ran.err.empty(), c.code == 0) << line << ": " << ran.err;
    // Through the window the change is queued to it; it reaches the keyboard soon after.
    EXPECT_TRUE(waitUntil([&] { return c.check(emulator.model()); }, 5s)) << line;
  }
  const Ran status = kbconf({"status", "--json"});
  EXPECT_EQ(status.code, 0) << how << status.err;
  EXPECT_NE(status.out.find("\"version\": 1"), std::string::npos) << how << status.out;
  EXPECT_NE(status.out.find("\"connection\": \"connected\""), std::string::npos) << how;
}

TEST_F(CommandProcess, EveryVerbWithoutAWindowOpensTheKeyboardItselfAndReleasesIt) {
  plug();
  expectVerbs([&](const QStringList& args) { return kbconf(args); }, emulator, "alone");
  // Released: the owner lock is free again.
  EXPECT_TRUE(ownerLock()->tryAcquire());
}

// backup, everything changed, restore: the keyboard holds what it held, alone and through the
// window; a file for another keyboard ends with 6 and writes nothing; a restore whose read-back
// differs (the keyboard drops one write) ends with 7 and names the difference.
TEST_F(CommandProcess, BackupAndRestoreLeaveTheKeyboardAsItWasWithAndWithoutAWindow) {
  plug();
  const KeyboardModel original = emulator.model();
  const QString file = folder.filePath("backup.json");
  const QString other = folder.filePath("other.json");
  for (const bool viaWindow : {false, true}) {
    const std::string how = viaWindow ? "via the window" : "alone";
    if (viaWindow) {
      startWindow();
      ASSERT_TRUE(windowConnected());
    }
    const Ran backup = kbconf({"backup", file});
    ASSERT_EQ(backup.code, 0) << how << backup.err;
    emulator.updateModel(test::changeEverything);
    const KeyboardModel changed = emulator.model();
    const Ran dryRun = kbconf({"restore", "--dry-run", file});
    EXPECT_EQ(dryRun.code, 0) << how << dryRun.err;
    EXPECT_NE(dryRun.out.find("profile"), std::string::npos) << how << dryRun.out;
    EXPECT_EQ(test::firstDifference(emulator.model(), changed), "") << how;
    const Ran restore = kbconf({"restore", file});
    EXPECT_EQ(restore.code, 0) << how << restore.err;
    EXPECT_EQ(restore.err, "") << how;
    EXPECT_EQ(test::firstDifference(emulator.model(), original), "") << how;

    QFile backupFile(file);
    ASSERT_TRUE(backupFile.open(QIODevice::ReadOnly));
    QFile otherFile(other);
    ASSERT_TRUE(otherFile.open(QIODevice::WriteOnly));
    otherFile.write(backupFile.readAll().replace("\"profiles\": 3", "\"profiles\": 4"));
    otherFile.close();
    emulator.clearLog();
    const Ran refused = kbconf({"restore", other});
    EXPECT_EQ(refused.code, 6) << how << refused.err;
    EXPECT_NE(refused.err.find("other.json"), std::string::npos) << how << refused.err;
    EXPECT_EQ(test::writesIn(emulator), 0u) << how;

    emulator.updateModel(test::changeEverything);
    emulator.ignoreNextWrite(CmdModeRegister, 13);
    const Ran lost = kbconf({"restore", file});
    EXPECT_EQ(lost.code, 7) << how << lost.err;
    EXPECT_NE(lost.err.find("reads back other than the file:\n  "), std::string::npos)
        << how << lost.err;
    emulator.updateModel([&](KeyboardModel& m) { m = original; });
  }
}

// A command started while the window starts waits for it and goes through its interface;
// while the window holds the keyboard, every verb does.
TEST_F(CommandProcess, EveryVerbGoesThroughTheRunningWindow) {
  plug();
  startWindow();
  const Ran first = kbconf({"profile", "1"});
  EXPECT_EQ(first.code, 0) << first.err;
  ASSERT_TRUE(windowConnected());
  EXPECT_TRUE(waitUntil([&] { return emulator.model().currentProfile == 1; }, 5s));
  expectVerbs([&](const QStringList& args) { return kbconf(args); }, emulator, "via the window");
  // The window, not the command, holds the keyboard.
  EXPECT_FALSE(ownerLock()->tryAcquire());
}

// gdbus reads the state, switches the profile and sees the interface as the repository
// describes it.
TEST_F(CommandProcess, AClientThatIsNotKbconfReadsTheStateAndSwitchesTheProfile) {
  plug();
  startWindow();
  ASSERT_TRUE(windowConnected());
  QProcess monitor;
  monitor.setProcessEnvironment(env);
  monitor.start("gdbus", {"monitor", "--session", "--dest", kDest, "--object-path", kPath});
  ASSERT_TRUE(monitor.waitForStarted());
  std::string heard;
  const auto signalled = [&](const char* what) {
    return waitUntil(
        [&] {
          monitor.waitForReadyRead(10);
          heard += monitor.readAllStandardOutput().toStdString();
          return heard.find(what) != std::string::npos;
        },
        5s);
  };
  ASSERT_TRUE(signalled("is owned by"));
  const Ran set = gdbusCall("SetProfile", {"2"}, env);
  EXPECT_EQ(set.code, 0) << set.err;
  EXPECT_TRUE(waitUntil([&] { return emulator.model().currentProfile == 2; }, 5s));
  EXPECT_TRUE(signalled("Keyboard1.ProfileChanged (uint32 2,)")) << heard;
  const Ran profile = run("gdbus",
                          {"call", "--session", "--dest", kDest, "--object-path", kPath, "--method",
                           "org.freedesktop.DBus.Properties.Get", kInterface, "CurrentProfile"},
                          env);
  EXPECT_EQ(profile.out, "(<uint32 2>,)\n") << profile.err;
  const Ran text = gdbusCall("Status", {"text"}, env);
  EXPECT_NE(text.out.find("connection: connected"), std::string::npos) << text.out;
  const Ran refused = gdbusCall("SetProfile", {"9"}, env);
  EXPECT_NE(refused.code, 0);
  EXPECT_NE(refused.err.find("io.github.kbconf.Kbconf.Error.Refused"), std::string::npos)
      << refused.err;

  // The exported interface is the one kept in the repository, element for element.
  const Ran introspected = run(
      "gdbus", {"introspect", "--session", "--dest", kDest, "--object-path", kPath, "--xml"}, env);
  QFile kept(QStringLiteral(KBCONF_BUS_XML));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  const auto interfaceOf = [](QString xml) {
    const qsizetype from = xml.indexOf(QStringLiteral("<interface name=\"") + kInterface);
    const qsizetype to = xml.indexOf(QStringLiteral("</interface>"), from);
    return from < 0 || to < 0 ? QString() : xml.mid(from, to - from).simplified();
  };
  const QString exported = interfaceOf(QString::fromStdString(introspected.out));
  EXPECT_FALSE(exported.isEmpty()) << introspected.err;
  EXPECT_EQ(exported, interfaceOf(QString::fromUtf8(kept.readAll())));

  testbed().unplug(*node);
  node.reset();
  EXPECT_TRUE(signalled("Keyboard1.ConnectionChanged ('absent',)")) << heard;
  monitor.kill();
  monitor.waitForFinished();
}

// A window started while a command has the keyboard open waits for it, then opens it.
TEST_F(CommandProcess, AWindowWaitsForTheCommandThatHoldsTheKeyboard) {
  plug();
  std::unique_ptr<OwnerLock> command = ownerLock();
  ASSERT_TRUE(command->tryAcquire());
  const std::size_t before = emulator.transferCount();
  startWindow();
  std::this_thread::sleep_for(800ms);
  EXPECT_EQ(window.state(), QProcess::Running);
  EXPECT_EQ(emulator.transferCount(), before) << "the window wrote beside the command";
  command.reset();
  EXPECT_TRUE(windowConnected());
}

// A keyboard whose node this user may not open: 4, and the status says why.
TEST_F(CommandProcess, AKeyboardThisUserMayNotOpenEndsWithFour) {
  plug();
  const std::filesystem::path root = std::getenv("UMOCKDEV_DIR");
  // Root opens any node: the command runs as nobody, and as anybody the node is closed to all.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_directory()) ::chmod(entry.path().c_str(), 0755);
    // The preload reaches the testbed's ioctl handler through these.
    if (entry.is_socket()) ::chmod(entry.path().c_str(), 0777);
  }
  ::chmod(root.c_str(), 0755);
  ::chmod((root / node->substr(1)).c_str(), 0);
  QDir nobodys(folder.filePath("nobody"));
  ASSERT_TRUE(nobodys.mkpath("run"));
  ::chmod(temporary.path().toLocal8Bit().constData(), 0755);
  const QString copy = nobodys.filePath("kbconf");
  ASSERT_TRUE(QFile::copy(program, copy));
  ::chmod(copy.toLocal8Bit().constData(), 0755);
  for (const QString& path : {nobodys.path(), nobodys.filePath("run")}) {
    if (::geteuid() == 0) ::chown(path.toLocal8Bit().constData(), kUnprivilegedId, kUnprivilegedId);
    ::chmod(path.toLocal8Bit().constData(), 0700);
  }
  QProcessEnvironment nobodyEnv = env;
  nobodyEnv.insert("XDG_RUNTIME_DIR", nobodys.filePath("run"));
  nobodyEnv.insert("HOME", nobodys.path());
  for (const QStringList& args : {QStringList{"profile", "1"}, QStringList{"status"}}) {
    QProcess process;
    process.setProcessEnvironment(nobodyEnv);
    process.setChildProcessModifier([] {
      if (::geteuid() == 0 && (::setgid(kUnprivilegedId) != 0 || ::setuid(kUnprivilegedId) != 0))
        ::_exit(100);
    });
    process.start(copy, args);
    ASSERT_TRUE(process.waitForFinished(20000));
    const std::string out = process.readAllStandardOutput().toStdString();
    const std::string err = process.readAllStandardError().toStdString();
    if (args[0] == "profile") {
      EXPECT_EQ(process.exitCode(), 4) << err;
      EXPECT_NE(err.find("may not open it"), std::string::npos) << err;
    } else {
      EXPECT_NE(out.find("connection: no-permission"), std::string::npos) << out << err;
    }
  }
  EXPECT_EQ(emulator.model().currentProfile, 0);
}

// No keyboard: 3, alone and through the window.
TEST_F(CommandProcess, NoKeyboardEndsWithThree) {
  const Ran alone = kbconf({"mode", "1"});
  EXPECT_EQ(alone.code, 3) << alone.err;
  EXPECT_NE(alone.err.find("no keyboard"), std::string::npos) << alone.err;
  startWindow();
  ASSERT_TRUE(waitUntil([&] { return gdbusCall("Status", {"json"}, env).code == 0; }, 15s));
  const Ran viaWindow = kbconf({"mode", "1"});
  EXPECT_EQ(viaWindow.code, 3) << viaWindow.err;
  // The doctor examines this machine (the testbed's) itself, window or not.
  const Ran doctor = kbconf({"doctor", "--report", folder.filePath("report.txt")});
  EXPECT_EQ(doctor.code, 3) << doctor.err;
  EXPECT_NE(doctor.out.find("kbconf finds no keyboard (exit 3)"), std::string::npos) << doctor.out;
  EXPECT_EQ(doctor.err, "");
  QFile report(folder.filePath("report.txt"));
  ASSERT_TRUE(report.open(QIODevice::ReadOnly));
  EXPECT_TRUE(report.readAll().startsWith("kbconf doctor report\n"));
}

}  // namespace
}  // namespace kb::test
