#include "app/AppHarness.h"
#include "app/ProgramCopy.h"
#include "app/QuitOnSignal.h"
#include "app/SingleInstance.h"

#include "files/SharedFileKeys.h"
#include "support/WaitUntil.h"

#include <QTemporaryDir>
#include <QTimer>

#include <signal.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace kb::test {
namespace {

// How soon after a quit signal the program must have ended. At 300 ms a transfer the connect
// sequence alone takes half a minute, so this tells an end that waits for it from one that does
// not, with room for a machine busy with other tests.
constexpr qint64 kEndsWithinMs = 6000;

using namespace std::chrono_literals;

struct QuitCase {
  int signal;
  const char* name;
};
constexpr QuitCase kQuitSignals[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};

// Publishes a macro group named `name` from a peer of the macro store, as the dialog does.
void editMacros(MacroGroupList& editor, const char* name) {
  MacroRecordGroup group;
  group.setId(0);
  group.setName(name);
  editor.container()->push_back(group);
  editor.publishPeers(0, false);
}

// Each of the three signals ends the loop as the close button does, with 0, and the macro
// edit made just before is in macro.xml once the program has shut down.
TEST_F(AppTest, AQuitSignalEndsTheLoopWithZeroAndKeepsTheLastMacroEdit) {
  plug();
  for (const QuitCase& c : kQuitSignals) {
    const std::size_t before = emulator.transferCount();
    start();
    QuitSignals pending;
    QuitOnSignal quitOnSignal(pending, [this] { window->close(); });
    ASSERT_TRUE(pumpUntil([&] { return emulator.transferCount() > before + 50; }));
    MacroGroupList editor;
    editMacros(editor, c.name);
    QTimer::singleShot(0, [&] { ::raise(c.signal); });
    EXPECT_EQ(QCoreApplication::exec(), 0) << c.name;
    closeWindow();
    assembly.reset();
    EXPECT_NE(folder.read("macro.xml").find(c.name), std::string::npos) << c.name;
  }
}

// On a slow keyboard (300 ms a transfer) a macro edit made while the connect runs is saved
// without waiting for the keyboard: SIGTERM a second later ends the program within a few
// seconds, and the edit is in macro.xml.
TEST_F(AppTest, ASignalDuringASlowConnectEndsSoonAndKeepsTheEdit) {
  emulator.setLatency(300ms);
  plug();
  start();
  QuitSignals pending;
  QuitOnSignal quitOnSignal(pending, [this] { window->close(); });
  QElapsedTimer connecting;  // not pumpUntil: that waits for the dispatcher to be idle
  connecting.start();
  while (emulator.transferCount() == 0 && connecting.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  ASSERT_GT(emulator.transferCount(), 0u);
  MacroGroupList editor;
  editMacros(editor, "made while connecting");
  QElapsedTimer ending;
  // Owned here, so that a loop that ended early leaves no signal behind for later tests.
  QTimer signal;
  signal.setSingleShot(true);
  QObject::connect(&signal, &QTimer::timeout, [&] {
    ending.start();
    ::raise(SIGTERM);
  });
  signal.start(1000);
  EXPECT_EQ(QCoreApplication::exec(), 0);
  closeWindow();
  assembly.reset();
  EXPECT_LT(ending.elapsed(), kEndsWithinMs) << "ms from the signal to the end";
  EXPECT_NE(folder.read("macro.xml").find("made while connecting"), std::string::npos);
  emulator.setLatency({});
}

// A copy that assembles while another ends reads macro.xml only once it holds the lock, so it
// starts from what the other saved last.
TEST_F(AppTest, MacrosAreReadOnceTheLockIsHeld) {
  folder.write("macro.xml", R"(<record><group id="0" repeat="1" name="before"/></record>)");
  assembly = std::make_unique<Application>(QCoreApplication::applicationDirPath(),
                                           QString::fromStdString(folder.path().string()));
  folder.write("macro.xml", R"(<record><group id="0" repeat="1" name="saved last"/></record>)");
  assembly->loadMacros();
  const auto* groups = assembly->macros().groups().container();
  ASSERT_NE(groups, nullptr);
  ASSERT_EQ(groups->size(), 1u);
  EXPECT_EQ(groups->front().name(), "saved last");
}

// The single-instance lock is released only after the last macro edit is saved: a copy
// started meanwhile must not read the old macro.xml and run.
TEST_F(AppTest, TheLockIsReleasedAfterTheLastMacroEditIsSaved) {
  start();
  TempFolder runtime;
  ASSERT_EQ(
      assembly->guardSingleInstance(QString::fromStdString(runtime.path().string())).acquire({}),
      SingleInstance::Outcome::Only);
  const std::filesystem::path lock = runtime / "kbconf.lock";
  ASSERT_TRUE(std::filesystem::exists(lock));

  // The dispatcher is busy for a while, so that the edit is still to be saved at the end.
  using Gate = ShapeType<int, -1, 1, 0>;
  Gate gate{"test.shutdown.gate", 0, false};
  Gate gatePeer{"test.shutdown.gate", 0, false};
  gatePeer.setHook(nullptr, [](int, const int*, int, int, int, int, int) {
    std::this_thread::sleep_for(300ms);
  });
  gate.writeValue(1, 0, false, false);
  MacroGroupList editor;
  editMacros(editor, "the last edit");

  std::atomic<bool> releasedBeforeSaved = false;
  std::atomic<bool> ended = false;
  std::thread watcher([&] {  // what a copy starting meanwhile would find
    while (!ended) {
      const bool locked = std::filesystem::exists(lock);
      const bool saved = folder.read("macro.xml").find("the last edit") != std::string::npos;
      if (!locked && !saved) releasedBeforeSaved = true;
    }
  });
  closeWindow();
  assembly.reset();
  ended = true;
  watcher.join();
  EXPECT_FALSE(releasedBeforeSaved);
  EXPECT_FALSE(std::filesystem::exists(lock));
  EXPECT_NE(folder.read("macro.xml").find("the last edit"), std::string::npos);
}

// The real program on the emulated keyboard: each signal ends it with 0 within a few seconds,
// also in the middle of a slow connect (300 ms a transfer), and it leaves neither its lock nor
// its socket behind.
TEST(QuitSignal, EndsTheRealProgramWithZeroWithinAFewSeconds) {
  ASSERT_TRUE(HidTestbed::available()) << "run under umockdev-wrapper";
  struct Case {
    QuitCase signal;
    std::chrono::milliseconds latency;  // per transfer: 0 lets the connect end first
  };
  const Case cases[] = {{kQuitSignals[0], 0ms},
                        {kQuitSignals[1], 0ms},
                        {kQuitSignals[2], 0ms},
                        {kQuitSignals[0], 300ms}};
  KeyboardEmulator emulator;
  const std::string node = testbed().plug({.emulator = &emulator}).node;
  QTemporaryDir temporary;
  const QDir folder(temporary.path());
  const QString program = copyProgram(folder);
  for (const Case& c : cases) {
    const std::string what =
        std::string(c.signal.name) + ", " + std::to_string(c.latency.count()) + " ms a transfer";
    emulator.setLatency(c.latency);
    QProcess kbconf;
    kbconf.setProcessEnvironment(copyEnvironment(folder));
    kbconf.start(program, {});
    ASSERT_TRUE(kbconf.waitForStarted()) << what;
    const std::size_t before = emulator.transferCount();
    if (c.latency == 0ms) {
      ASSERT_TRUE(waitUntil([&] { return emulator.transferCount() > before + 50; }, 10s))
          << what << ": the keyboard was not connected";
    } else {
      ASSERT_TRUE(waitUntil([&] { return emulator.transferCount() > before; }, 10s)) << what;
      std::this_thread::sleep_for(1s);  // in the middle of the connect
    }
    ::kill(static_cast<pid_t>(kbconf.processId()), c.signal.signal);
    QElapsedTimer ending;
    ending.start();
    const bool ended = kbconf.waitForFinished(10000);
    EXPECT_TRUE(ended) << what;
    EXPECT_LT(ending.elapsed(), kEndsWithinMs) << what;
    EXPECT_EQ(kbconf.exitStatus(), QProcess::NormalExit) << what;
    EXPECT_EQ(kbconf.exitCode(), 0) << what << "\n" << kbconf.readAllStandardError().data();
    EXPECT_FALSE(folder.exists("run/kbconf.lock")) << what;
    EXPECT_FALSE(folder.exists("run/kbconf.socket")) << what;
    if (!ended) {
      kbconf.kill();
      kbconf.waitForFinished();
    }
  }
  // A transfer of the ended copy may still be in the emulator: let it finish first.
  emulator.setLatency(0ms);
  std::size_t seen = emulator.transferCount();
  while (waitUntil([&] { return emulator.transferCount() != seen; }, 500ms))
    seen = emulator.transferCount();
  testbed().unplug(node);
}

}  // namespace
}  // namespace kb::test
