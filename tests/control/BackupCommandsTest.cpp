// The window's backup and restore, and the automatic backup before a factory reset, with the
// dialogs stood in for and the keyboard logic on an in-process emulated keyboard.
#include "control/BackupCommands.h"
#include "device/FeatureCommand.h"
#include "emulator/EmulatorHidBackend.h"
#include "emulator/InProcessKeyboard.h"
#include "emulator/KeyboardEmulator.h"
#include "keyboard/KeyboardLogic.h"
#include "support/ModelDifference.h"
#include "support/Settle.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace kb {
namespace {

namespace fs = std::filesystem;

// Answers the questions as told and keeps what it was told.
struct FakeDialogs final : BackupDialogs {
  fs::path save;
  fs::path open;
  bool confirm = true;
  bool resetAnyway = false;
  int questions = 0;
  std::vector<std::string> told;  // informs, and warnings with their details after a "|"

  fs::path fileToSave() override { return save; }
  fs::path fileToRestore() override { return open; }
  bool confirmRestore(const fs::path&) override {
    ++questions;
    return confirm;
  }
  bool resetWithoutBackup(const std::string& problem) override {
    told.push_back("asked: " + problem);
    return resetAnyway;
  }
  void inform(const std::string& text) override { told.push_back(text); }
  void warn(const std::string& text, const std::vector<std::string>& details) override {
    std::string line = text;
    for (const std::string& detail : details) line += "|" + detail;
    told.push_back(line);
  }
};

// Plugged in before the logic is made, which opens what is present.
struct PluggedBackend {
  explicit PluggedBackend(KeyboardEmulator& emulator) {
    backend.plug(kInProcessKeyboardPath, &emulator);
  }
  EmulatorHidBackend backend;
};

class BackupCommandsTest : public testing::Test {
 protected:
  void SetUp() override {
    test::settle();
    backups.setAutomaticBackupFolder(folder / "backups");
  }
  void TearDown() override { test::settle(); }

  // What the window's thread runs once the keyboard has answered.
  void answer() {
    test::settle();
    std::vector<std::function<void()>> now;
    {
      std::lock_guard lock(mutex);
      now.swap(posted);
    }
    for (auto& f : now) f();
  }

  test::TempFolder folder;
  KeyboardEmulator emulator;
  PluggedBackend plugged{emulator};
  HidDevice device{plugged.backend};
  KeyboardLogic logic{device, std::chrono::milliseconds(1)};
  KeyboardBackups backups{logic};
  std::mutex mutex;
  std::vector<std::function<void()>> posted;
  FakeDialogs dialogs;
  BackupCommands commands{backups, dialogs, [this](std::function<void()> f) {
                            std::lock_guard lock(mutex);
                            posted.push_back(std::move(f));
                          }};
};

// Back up, then everything changed; a restore the user does not confirm writes nothing, one
// confirmed puts the keyboard back and says so; a damaged file and a lost write are warned of.
TEST_F(BackupCommandsTest, BacksUpAndRestoresWhatTheUserChoseAndTellsHowItWent) {
  const KeyboardModel original = emulator.model();
  commands.backUp();  // cancelled: no file chosen
  answer();
  EXPECT_TRUE(dialogs.told.empty());

  dialogs.save = folder / "mine.json";
  commands.backUp();
  EXPECT_TRUE(dialogs.told.empty()) << "told before the keyboard answered";
  answer();
  ASSERT_EQ(dialogs.told.size(), 1u);
  EXPECT_EQ(dialogs.told[0], "The keyboard's settings are saved in " + dialogs.save.string() + ".");

  emulator.updateModel(test::changeEverything);
  const KeyboardModel changed = emulator.model();
  dialogs.open = dialogs.save;
  dialogs.confirm = false;
  commands.restore();
  answer();
  EXPECT_EQ(dialogs.questions, 1);
  EXPECT_EQ(test::firstDifference(emulator.model(), changed), "");

  dialogs.confirm = true;
  commands.restore();
  answer();
  EXPECT_EQ(dialogs.told.back(), "The keyboard holds the backup's settings again.");
  EXPECT_EQ(test::firstDifference(emulator.model(), original), "");

  emulator.updateModel(test::changeEverything);
  emulator.ignoreNextWrite(CmdModeRegister, 13);
  commands.restore();
  answer();
  EXPECT_EQ(dialogs.told.back().rfind("The backup was written, but the keyboard reads back", 0), 0u)
      << dialogs.told.back();
  EXPECT_NE(dialogs.told.back().find("|"), std::string::npos) << "names the difference";

  dialogs.open = folder.write("damaged.json", "{\"format\": ");
  emulator.clearLog();
  commands.restore();
  answer();
  EXPECT_EQ(dialogs.told.back().rfind("The backup was refused; nothing was written.|", 0), 0u)
      << dialogs.told.back();
  EXPECT_NE(dialogs.told.back().find("damaged.json"), std::string::npos);
  EXPECT_EQ(test::writesIn(emulator), 0u);
}

// Each confirmed factory reset first saves an automatic backup (the last five kept), then
// resets and says where the backup is; one that cannot be saved is told, and the reset goes
// ahead only if the user still wants it.
TEST_F(BackupCommandsTest, AFactoryResetIsBackedUpFirstAndTheLastFiveAreKept) {
  int resets = 0;
  for (int i = 0; i < 6; ++i) {
    commands.resetAfterBackup([&] { ++resets; });
    EXPECT_EQ(resets, i) << "reset before the backup was saved";
    answer();
    EXPECT_EQ(resets, i + 1);
    const std::string said = dialogs.told.back();
    const std::string start = "The keyboard's settings before the factory reset are saved in ";
    ASSERT_EQ(said.rfind(start, 0), 0u) << said;
    const fs::path saved = said.substr(start.size(), said.size() - start.size() - 1);
    EXPECT_EQ(saved.parent_path(), folder / "backups");
    EXPECT_TRUE(fs::is_regular_file(saved)) << saved;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(folder / "backups"), fs::directory_iterator()), 5);

  folder.write("blocked", "");
  backups.setAutomaticBackupFolder(folder / "blocked/backups");
  for (const bool anyway : {false, true}) {
    dialogs.resetAnyway = anyway;
    resets = 0;
    commands.resetAfterBackup([&] { ++resets; });
    answer();
    EXPECT_EQ(dialogs.told.back().rfind("asked: the backup could not be saved", 0), 0u)
        << dialogs.told.back();
    EXPECT_EQ(resets, anyway ? 1 : 0);
  }
}

// An answer that comes after the commands have gone (the window closed) is dropped.
TEST_F(BackupCommandsTest, AnAnswerAfterTheWindowWentIsDropped) {
  FakeDialogs own;
  own.save = folder / "late.json";
  auto late = std::make_unique<BackupCommands>(backups, own, [this](std::function<void()> f) {
    std::lock_guard lock(mutex);
    posted.push_back(std::move(f));
  });
  late->backUp();
  late.reset();
  answer();
  EXPECT_TRUE(own.told.empty());
  EXPECT_TRUE(fs::is_regular_file(own.save)) << "the backup itself is made";
}

}  // namespace
}  // namespace kb
