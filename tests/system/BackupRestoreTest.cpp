// Backup and restore through the keyboard logic over the real Linux device code against an
// emulated keyboard in a umockdev testbed: what the keyboard holds afterwards is checked in the
// emulator itself, and what it received in its report log. Runs under umockdev-wrapper.
#include "SaneKeyboard.h"
#include "TestbedTest.h"
#include "device/FeatureCommand.h"
#include "files/BackupFile.h"
#include "keyboard/KeyboardLogic.h"
#include "keyboard/PanelPeers.h"
#include "platform/LinuxHidBackend.h"
#include "support/ModelDifference.h"
#include "support/Settle.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace kb {
namespace {

// Passed to KeyboardLogic as its retry pause; 1 ms keeps these tests short.
constexpr std::chrono::milliseconds kRetryPause{1};

// A keyboard whose every table differs from the factory's, with bytes that only a restore of
// the raw records keeps: the kept bit of a register, a slot name's bytes after its end, a slot
// no key points to.
KeyboardModel setUpKeyboard() {
  KeyboardModel model = saneKeyboard();
  model.registers[4].control |= _reg_mode_t::kKeptBit;
  model.macroSlots[2].name[30] = 'x';
  // Slot 7 copies slot 2, including its byte past the name's end, then gets its own name. By the
  // key-code scan in connectReads, a slot no key plays is not read at connect, yet the dry run
  // below still lists it.
  model.macroSlots[7] = model.macroSlots[2];
  model.macroSlots[7].setName("Unused");
  return model;
}

// rfind(start, 0) can match only at position 0, so this tests for a prefix.
bool hasLineStarting(const std::vector<std::string>& lines, const std::string& start) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.rfind(start, 0) == 0; });
}

class BackupRestore : public TestbedTest {
 protected:
  void SetUp() override {
    TestbedTest::SetUp();
    // The keyboard is plugged before the logic is made. settle waits for the logic's connect work,
    // so the panel already shows Connected when checked.
    plugged = plug({.emulator = &keyboard});
    logic = std::make_unique<KeyboardLogic>(device, kRetryPause);
    test::settle();
    ASSERT_EQ(linkStateFromInt(panel.keys.linkState.selected()), LinkState::Connected);
  }

  void TearDown() override {
    // The logic is destroyed and its hooks settled before the testbed's own teardown runs, so no
    // queued job touches a device that is already gone.
    logic.reset();
    test::settle();
    TestbedTest::TearDown();
  }

  // A backup of the keyboard as it is now, in a file.
  std::filesystem::path backUp() {
    // get() blocks until the logic's backup finishes. Without a snapshot an empty path comes back,
    // which the callers check.
    const BackupResult backup = logic->backup().get();
    EXPECT_EQ(backup.linkState, LinkState::Connected);
    if (!backup.snapshot) return {};
    const std::filesystem::path file = folder / "backup.json";
    EXPECT_TRUE(writeBackupFile(file, *backup.snapshot).ok());
    return file;
  }

  RestoreResult restore(const std::filesystem::path& file, bool dryRun) {
    // Settling after the result also waits for the panel updates the restore publishes, which the
    // tests inspect next.
    RestoreResult result = logic->restoreFile(file, dryRun).get();
    test::settle();
    return result;
  }

  // Members are built in declaration order: keyboard is made from original, device from backend,
  // and the panel peers exist before SetUp makes the logic.
  const KeyboardModel original = setUpKeyboard();
  KeyboardEmulator keyboard{original};
  LinuxHidBackend backend;
  HidDevice device{backend};
  test::PanelPeers panel;
  PluggedHidDevice plugged;
  std::unique_ptr<KeyboardLogic> logic;
  test::TempFolder folder;
};

TEST_F(BackupRestore, ARestoreAfterEverythingChangedLeavesTheKeyboardAsItWasBacked) {
  const std::filesystem::path file = backUp();
  ASSERT_FALSE(file.empty());
  // A backup only reads, so the report log holds no write.
  EXPECT_EQ(test::writesIn(keyboard), 0u);
  keyboard.updateModel(test::changeEverything);
  const KeyboardModel changed = keyboard.model();
  // changeEverything alters the registers, and those come first in restore order, so they are the
  // first part that differs.
  ASSERT_EQ(test::firstDifference(changed, original), "registers");

  // A dry run only compares: the keyboard stays as changed and receives zero writes.
  const RestoreResult dryRun = restore(file, true);
  EXPECT_FALSE(dryRun.written);
  EXPECT_FALSE(dryRun.refusal) << *dryRun.refusal;
  EXPECT_EQ(test::writesIn(keyboard), 0u);
  EXPECT_EQ(test::firstDifference(keyboard.model(), changed), "");
  // Each line gives the keyboard's current value first and the backup's second. For example,
  // changeEverything set currentProfile to 2, so the line reads P2 -> P1.
  for (const char* start :
       {"macro slot 2: empty -> \"Paste\", 2 events", "macro slot 7:", "key codes: 109 keys differ",
        "P0 Static settings:", "P1 current mode: Static -> Spiral", "current profile: P2 -> P1",
        "colour set 4: 1 key differs", "current colour set: 1 -> 3"})
    EXPECT_TRUE(hasLineStarting(dryRun.differences, start)) << start;

  const RestoreResult restored = restore(file, false);
  EXPECT_TRUE(restored.written);
  EXPECT_EQ(restored.linkState, LinkState::Connected);
  // These differences come from reading the keyboard back after writing, so an empty list means
  // every write landed.
  EXPECT_TRUE(restored.differences.empty()) << restored.differences.front();
  EXPECT_EQ(test::firstDifference(keyboard.model(), original), "");

  // The window was told what the keyboard now holds, as after a connect.
  EXPECT_EQ(linkStateFromInt(panel.keys.linkState.selected()), LinkState::Connected);
  // The panel is refreshed as after a connect: profile index, colour set and key codes all match
  // original.
  EXPECT_EQ(panel.keys.profileIndex.index(), original.currentProfile);
  EXPECT_EQ(panel.customIndex.selected(), original.colourSet);
  EXPECT_TRUE(std::equal(original.keyCodes.begin(), original.keyCodes.end(), panel.keyCodes.data(),
                         panel.keyCodes.data() + panel.keyCodes.count()));

  // Nothing left to change: a second restore writes nothing.
  keyboard.clearLog();
  // A restore over a keyboard that already matches the file finds no difference and writes
  // nothing.
  const RestoreResult again = restore(file, false);
  EXPECT_FALSE(again.written);
  EXPECT_EQ(test::writesIn(keyboard), 0u);
}

// One file the restore must refuse: a label for the trace, how to build its text from a good
// snapshot, and a piece the refusal message must contain.
struct RefusedFile {
  const char* what;
  std::function<std::string(const KeyboardSnapshot&)> text;
  const char* named;
};

TEST_F(BackupRestore, AFileThatIsRefusedWritesNothing) {
  const BackupResult backup = logic->backup().get();
  ASSERT_TRUE(backup.snapshot);
  const std::string good = formatBackup(*backup.snapshot);
  const RefusedFile cases[] = {
      {"another geometry",
       [](KeyboardSnapshot s) {
         // The profile count, the profile list and the current profile are changed together. The
         // snapshot stays consistent with itself, so only its mismatch with this three-profile
         // keyboard causes the refusal.
         s.geometry.profiles = 2;
         s.deviceInfo.profileCount = 2;
         s.profiles.pop_back();
         s.currentProfile = 0;
         return formatBackup(s);
       },
       "with 2 profiles, this keyboard has 3"},
      {"another keyboard",
       [](KeyboardSnapshot s) {
         s.identity.productId = 0x0002;
         return formatBackup(s);
       },
       "1209:0002"},
      {"a newer version",
       [&](const KeyboardSnapshot&) {
         std::string text = good;
         // The 12 replaced characters are exactly "version": 1, so only the number changes.
         text.replace(text.find("\"version\": 1"), 12, "\"version\": 2");
         return text;
       },
       "format version 2"},
      {"a truncated file",
       [&](const KeyboardSnapshot&) { return good.substr(0, good.size() - 200); }, "damaged"},
      {"a garbled file",
       [&](const KeyboardSnapshot&) {
         std::string text = good;
         // A '}' in the middle ends the JSON early, so loading fails and is reported as damaged.
         text[text.size() / 2] = '}';
         return text;
       },
       "damaged"},
  };
  keyboard.updateModel(test::changeEverything);
  const KeyboardModel changed = keyboard.model();
  for (const RefusedFile& c : cases) {
    SCOPED_TRACE(c.what);
    keyboard.clearLog();
    // Every case is tried both as a dry run and as a real restore. Both must refuse without
    // listing differences, and afterwards the log holds no write and the model is unchanged.
    for (const bool dryRun : {true, false}) {
      const RestoreResult result =
          restore(folder.write("refused.json", c.text(*backup.snapshot)), dryRun);
      ASSERT_TRUE(result.refusal);
      EXPECT_NE(result.refusal->find(c.named), std::string::npos) << *result.refusal;
      EXPECT_FALSE(result.written);
      EXPECT_TRUE(result.differences.empty());
    }
    EXPECT_EQ(test::writesIn(keyboard), 0u);
    EXPECT_EQ(test::firstDifference(keyboard.model(), changed), "");
  }
}

TEST_F(BackupRestore, AWriteTheKeyboardLostShowsInTheReadBack) {
  const std::filesystem::path file = backUp();
  keyboard.updateModel(test::changeEverything);
  // By the index rule in connectReads (profile * modes + mode), 13 for P1's mode 3 means ten modes
  // per profile.
  keyboard.ignoreNextWrite(CmdModeRegister, 13);  // P1's fourth mode

  const RestoreResult result = restore(file, false);
  EXPECT_TRUE(result.written);
  EXPECT_EQ(result.linkState, LinkState::Connected);
  ASSERT_EQ(result.differences.size(), 1u);
  // The lost write is caught by the read-back, not by the write itself: written stays true, and
  // exactly one difference names that mode.
  EXPECT_EQ(result.differences[0].rfind("P1 Spiral settings: ", 0), 0u) << result.differences[0];
}

TEST_F(BackupRestore, WithoutAKeyboardNothingIsReadOrWritten) {
  const std::filesystem::path file = backUp();
  // The logic is destroyed and settled before unplugging, then rebuilt, so the new logic starts
  // with no keyboard present.
  logic.reset();
  test::settle();
  unplug(plugged);
  logic = std::make_unique<KeyboardLogic>(device, kRetryPause);
  test::settle();
  // Clearing after the new logic has started means any report seen below came from this backup or
  // restore.
  keyboard.clearLog();

  const BackupResult backup = logic->backup().get();
  EXPECT_EQ(backup.linkState, LinkState::Absent);
  EXPECT_FALSE(backup.snapshot);
  const RestoreResult result = restore(file, false);
  EXPECT_EQ(result.linkState, LinkState::Absent);
  EXPECT_FALSE(result.written);
  // With no device, nothing at all reaches the emulator, not even a read request.
  EXPECT_TRUE(keyboard.receivedReports().empty());
}

}  // namespace
}  // namespace kb
