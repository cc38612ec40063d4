// The keyboard logic's life against an emulated keyboard: start-up with and without the
// keyboard, arrival, removal, and the connect sequence's reports and publications.

#include "LogicFixture.h"

#include "device/HotplugWorker.h"
#include "records/KeyTable.h"
#include "support/Settle.h"

#include <algorithm>

namespace kb::test {
namespace {

std::vector<macro_code_t> codesOf(const KeyCodesValue& value) {
  return {value.data(), value.data() + value.count()};
}

using ConnectSequence = LogicTest;

TEST_F(ConnectSequence, StartUpWithoutKeyboardPublishesDisconnectedAndClearsTheKeyCodes) {
  panel.keyCodes.fill(std::array{macro_code_t::make(2, 0x04)}.data(), 109, 0, 0);
  start();

  EXPECT_TRUE(emulator.receivedReports().empty());
  EXPECT_EQ(panel.connection.selected(), 0);
  const std::vector<macro_code_t> cleared(109);
  EXPECT_EQ(codesOf(panel.keyCodes), cleared);
  EXPECT_EQ(panel.publications(), (std::vector<Publication>{{"key codes", 0}}));
}

TEST_F(ConnectSequence, StartUpWithKeyboardReadsTheWholeKeyboardInOrder) {
  const KeyboardModel model = emulator.model();
  plug();
  start();

  EXPECT_EQ(panel.connection.selected(), 2);  // both handles opened
  EXPECT_EQ(emulator.receivedHeaders(), connectReads(model));
  // The groups of slots 3 and 4 are merged on the dispatcher once the slots were read, so
  // they come once after the key codes, before or after the key colours.
  std::vector<Publication> publications = panel.publications();
  const auto groups = std::find(publications.begin(), publications.end(), Publication{"groups", 0});
  ASSERT_NE(groups, publications.end());
  EXPECT_GT(groups - publications.begin(), 5);
  publications.erase(groups);
  EXPECT_EQ(publications, (std::vector<Publication>{{"connection", 1},
                                                    {"custom.mode.attr", 0},
                                                    {"custom.selecting.keys", 0},
                                                    {"custom index", 1},
                                                    {"kb.profile.index", 0},
                                                    {"key codes", 0},
                                                    {"key colours", 0}}));
}

// Start-up opened both handles (2); an arrival writes 1, which is a change, so the keyboard
// is read again.
TEST_F(ConnectSequence, ArrivalAfterStartUpWithBothHandlesReadsTheKeyboardAgain) {
  startConnected();
  arrive();

  EXPECT_EQ(panel.connection.selected(), 1);
  EXPECT_EQ(emulator.receivedHeaders(), connectReads(emulator.model()));
}

TEST_F(ConnectSequence, PublishesModesRegistersProfilesColoursAndKeyCodes) {
  const KeyboardModel model = emulator.model();
  plug();
  start();

  const auto& modes = panel.keys.modeAttr;
  ASSERT_EQ(modes.count(), 10u);
  EXPECT_TRUE(std::equal(model.modes.begin(), model.modes.end(), modes.data()));
  EXPECT_EQ(modes.index(), 4u);  // profile 1's current mode
  EXPECT_EQ(panel.keys.selectingKeys.selected(), model.registers[1 * 10 + 4]);

  const auto& profiles = panel.keys.profileIndex;
  ASSERT_EQ(profiles.count(), 3u);
  EXPECT_EQ(profiles.data()[0].getName(), "P0");
  EXPECT_EQ(profiles.data()[2].getName(), "P2");
  EXPECT_EQ(profiles.index(), 1u);

  EXPECT_EQ(panel.customIndex.selected(), 2);
  EXPECT_TRUE(
      std::equal(model.colourSets[2].begin(), model.colourSets[2].end(), panel.keyColours.data()));
  EXPECT_EQ(codesOf(panel.keyCodes),
            std::vector<macro_code_t>(model.keyCodes.begin(), model.keyCodes.end()));
}

TEST_F(ConnectSequence, ReadsMacroSlotsBackIntoGroupsReplacingEqualOnes) {
  const KeyboardModel model = emulator.model();
  // As macro.xml holds them: the slot-4 macro under another id (replaced in its place, as the
  // slot holds its name), and a group for slot 3 whose macro differs (it keeps its place, and
  // an id that no other group has, as it stands for no slot any more).
  const MacroRecordGroup stored = macroGroup(7, model.macroSlots[4]);
  panel.groups.container()->push_back(stored);
  panel.groups.container()->push_back(macroGroup(3, macroRecord("Other", 1, {0x04})));
  plug();
  start();

  // Slot 3 is read twice (keys 5 and 9) and kept once; slot 1 is empty; slot 12 does not exist.
  EXPECT_EQ(groupNames(panel.groups), (std::vector<std::string>{"4:Hello", "0:Other", "3:Copy"}));
  const MacroRecordGroup& hello = panel.groups.container()->front();
  EXPECT_EQ(hello.repeat(), 2);
  ASSERT_EQ(hello.items().size(), 3u);
  const MacroRecordGpItem& first = hello.items().front();
  EXPECT_EQ(first.code, keyByHidUsage(0x0B).code());
  EXPECT_EQ(first.name, std::string(keyByHidUsage(0x0B).name));
  EXPECT_EQ(first.state, 1);
  EXPECT_EQ(first.delay, 300);
}

TEST_F(ConnectSequence, ArrivalRunsTheSequenceOnceAndRemovalClearsTheKeyCodes) {
  const KeyboardModel model = emulator.model();
  start();
  plug();
  arrive();
  EXPECT_EQ(panel.connection.selected(), 1);
  EXPECT_EQ(emulator.receivedHeaders(), connectReads(model));

  // A second arrival while connected reopens the interface but reads nothing.
  emulator.clearLog();
  arrive();
  EXPECT_TRUE(emulator.receivedReports().empty());

  panel.clearPublications();
  remove();
  EXPECT_EQ(panel.connection.selected(), 0);
  EXPECT_EQ(codesOf(panel.keyCodes), std::vector<macro_code_t>(109));
  EXPECT_EQ(panel.publications(), (std::vector<Publication>{{"connection", 0}, {"key codes", 0}}));
  EXPECT_EQ(backend.openHandleCount(), 0u);
}

TEST_F(ConnectSequence, ReconnectReadsTheKeyboardAfresh) {
  plug();
  start();
  remove();
  emulator.updateModel([](KeyboardModel& model) {
    model.registers[2 * 10 + 7].foreBrightness = 17;
    model.currentProfile = 2;
  });
  plug();
  arrive();

  EXPECT_EQ(panel.keys.profileIndex.count(), 3u);
  EXPECT_EQ(panel.keys.profileIndex.index(), 2u);
  EXPECT_EQ(panel.keys.selectingKeys.selected().foreBrightness, 17);

  emulator.clearLog();
  _reg_mode_t reg = panel.keys.selectingKeys.selected();
  reg.setSpeed(9);
  panel.keys.selectingKeys.writeValue(reg, 0, false, false);
  test::settle();
  EXPECT_EQ(emulator.receivedHeaders(),
            (std::vector<FrameHeader>{writeFrame(CmdModeRegister, 27, 9)}));
}

// The unplug and the next plug-in come while the first connect sequence may still run; the
// hot-plug worker handles them in order, and the panel ends with the keyboard's state.
TEST_F(ConnectSequence, ReplugThroughTheHotplugWorkerDuringAConnectEndsConnected) {
  const KeyboardModel model = emulator.model();
  start();
  plug();
  {
    HotplugWorker hotplug(device, logic->connectionWriter());
    hotplug.arrival(kInProcessKeyboardPath);
    hotplug.removal(kInProcessKeyboardPath);
    hotplug.arrival(kInProcessKeyboardPath);
    hotplug.drain();
  }
  test::settle();

  const std::vector<Publication> published = panel.publications();
  EXPECT_EQ(std::count(published.begin(), published.end(), Publication{"connection", 0}), 3);
  EXPECT_EQ(panel.connection.selected(), 1);
  EXPECT_EQ(backend.openHandleCount(), 2u);
  EXPECT_EQ(panel.keys.profileIndex.count(), model.deviceInfo.profileCount);
  EXPECT_EQ(panel.keys.profileIndex.index(), model.currentProfile);
  EXPECT_EQ(codesOf(panel.keyCodes),
            std::vector<macro_code_t>(model.keyCodes.begin(), model.keyCodes.end()));
}

TEST_F(ConnectSequence, DestroyingTheLogicClosesTheKeyboard) {
  plug();
  start();
  logic.reset();
  EXPECT_EQ(backend.openHandleCount(), 0u);
}

}  // namespace
}  // namespace kb::test
