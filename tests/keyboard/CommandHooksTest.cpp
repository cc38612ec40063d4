// The keyboard logic's hooks: what a change on the panel's or the macro dialog's values
// sends to the keyboard and publishes back.

#include "LogicFixture.h"
#include "support/Settle.h"

#include <algorithm>
#include <functional>

namespace kb::test {
namespace {

// Byte i of the report's frame data; the tests find the number a command carries at index 0.
std::uint8_t dataByte(const FeatureReport& report, std::size_t i) { return frameData(report)[i]; }

// Copies the emulator's key-code table as it stands at the call, so that later changes to the
// model do not show in the result.
std::vector<macro_code_t> keyboardCodes(const KeyboardEmulator& emulator) {
  const auto codes = emulator.model().keyCodes;
  return {codes.begin(), codes.end()};
}

// Replaces the groups the panel holds (as the macro editor would) and hands them to the logic.
void useGroupIds(PanelPeers& panel, std::initializer_list<std::int32_t> ids) {
  // Cleared first, so the panel then holds exactly the ids given, in that order.
  panel.groups.container()->clear();
  for (const std::int32_t id : ids)
    panel.groups.container()->push_back(
        macroGroup(id, macroRecord("m", 1, {static_cast<std::uint8_t>(4 + id)})));
  panel.groups.publishPeers(0, false);
}

class CommandHooks : public LogicTest {
 protected:
  // Each test starts with the keyboard plugged and fully read: profile 1 current, with its mode 4.
  void SetUp() override { startConnected(); }

  // Writes one assignment request to the panel and settles, so the logic's frames and its answer
  // to the panel are complete before the test checks them.
  void requestAssignment(std::uint16_t type, std::uint16_t key, std::uint16_t value,
                         const MacroSlotRecord& record = {}) {
    macrokey_pack_t request{};
    request.type = type;
    request.keyIndex = key;
    request.value = value;
    request.record = record;
    panel.request.writeValue(request, 0, false, true);
    test::settle();
  }

  // Every accepted key assignment writes the whole key-code table (218 bytes, two per key of the
  // 109) and reads it back, so the panel publishes what the keyboard kept.
  const std::vector<FrameHeader> keyCodesRoundTrip{writeFrame(CmdKeyCodes, 0, 218),
                                                   readRequest(CmdKeyCodes, 0, 218)};
};

TEST_F(CommandHooks, SettingsChangeWritesTheCurrentProfilesCurrentRegister) {
  // Profile 2's current mode is 7: register 2 × 10 + 7.
  panel.keys.profileIndex.select(2, 1, false, false);
  test::settle();
  // Cleared after the profile change, so only the register write below is checked.
  emulator.clearLog();

  _reg_mode_t reg = panel.keys.selectingKeys.selected();
  reg.setSpeed(11);
  reg.setForeColourValue(0x123456);
  panel.keys.selectingKeys.writeValue(reg, 0, false, false);
  test::settle();

  EXPECT_EQ(emulator.receivedHeaders(),
            (std::vector<FrameHeader>{writeFrame(CmdModeRegister, 27, 9)}));
  EXPECT_EQ(emulator.model().registers[27], reg);
}

// Profile 1 is current, so choosing mode 7 sets currentModes[1] and publishes register 1 × 10 + 7
// = 17.
TEST_F(CommandHooks, ChoosingAModeSendsItAndPublishesItsSettings) {
  panel.keys.modeAttr.select(7, 1, true, false);
  test::settle();

  const auto reports = emulator.receivedReports();
  ASSERT_EQ(emulator.receivedHeaders(),
            (std::vector<FrameHeader>{writeFrame(CmdProfileMode, 0, 1)}));
  EXPECT_EQ(dataByte(reports[0], 0), 7);
  EXPECT_EQ(emulator.model().currentModes[1], 7);
  EXPECT_EQ(panel.keys.selectingKeys.selected(), emulator.model().registers[17]);
  // The panel's own hook sees its tag; the logic answers with the mode's settings only.
  EXPECT_EQ(panel.publications(),
            (std::vector<Publication>{{"custom.mode.attr", 1}, {"custom.selecting.keys", 0}}));
}

TEST_F(CommandHooks, ProfileChangeUpdatesThePanelAndOnlyTagZeroReachesTheKeyboard) {
  for (const int tag : {1, 0}) {
    SCOPED_TRACE(tag);
    // Back to profile 0 first, so that choosing profile 2 is a change for both tags.
    panel.keys.profileIndex.select(0, 0, false, false);
    test::settle();
    emulator.clearLog();

    panel.keys.profileIndex.select(2, tag, false, false);
    test::settle();

    // Profile 2's current mode is 7, so the panel gets mode 7 and register 2 × 10 + 7 = 27.
    EXPECT_EQ(panel.keys.modeAttr.index(), 7u);
    EXPECT_EQ(panel.keys.selectingKeys.selected(), emulator.model().registers[27]);
    const auto expected = tag == 0 ? std::vector<FrameHeader>{writeFrame(CmdCurrentProfile, 0, 1)}
                                   : std::vector<FrameHeader>{};
    ASSERT_EQ(emulator.receivedHeaders(), expected);
    if (tag == 0) {
      EXPECT_EQ(dataByte(emulator.receivedReports()[0], 0), 2);
    }
  }
}

// The panel's list is longer than the keyboard's: the logic keeps its current profile and
// mode, tells the panel their settings again and still sends the number chosen.
TEST_F(CommandHooks, SelectionBeyondTheKeyboardsListsKeepsTheCurrentOneButIsSent) {
  struct Case {
    const char* name;
    std::function<void(PanelPeers&)> choose;
    FrameHeader sent;
    std::uint8_t number;
  };
  const Case cases[] = {
      {"profile",
       [](PanelPeers& p) {
         _profile_attr_t extra{};
         extra.setName("P3");
         // The keyboard has profiles 0 to 2; appending one lets the panel choose index 3, which
         // the keyboard lacks.
         p.keys.profileIndex.append(&extra, 1);
         p.keys.profileIndex.select(3, 0, false, false);
       },
       writeFrame(CmdCurrentProfile, 0, 1), 3},
      {"mode",
       [](PanelPeers& p) {
         _mode_attr_t extra{};
         extra.setName("Extra");
         // Likewise for modes: the keyboard has modes 0 to 9, so index 10 lies beyond them.
         p.keys.modeAttr.append(&extra, 1);
         p.keys.modeAttr.select(10, 0, false, false);
       },
       writeFrame(CmdProfileMode, 0, 1), 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The panel shows something else, so the logic's answer is seen to arrive.
    _reg_mode_t shown{};
    panel.keys.selectingKeys.setSelected(&shown);
    emulator.clearLog();

    c.choose(panel);
    test::settle();

    const auto reports = emulator.receivedReports();
    ASSERT_EQ(emulator.receivedHeaders(), std::vector<FrameHeader>{c.sent});
    EXPECT_EQ(dataByte(reports[0], 0), c.number);
    // Profile 1 and its mode 4 stay current.
    EXPECT_EQ(panel.keys.selectingKeys.selected(), emulator.model().registers[14]);
    EXPECT_EQ(emulator.model().currentProfile, 1);
    EXPECT_EQ(emulator.model().currentModes[1], 4);
  }
}

TEST_F(CommandHooks, ChoosingAColourSetSendsItAndShowsItsColours) {
  // The colour set is sent, then set 3's colours are read back: 432 bytes, four per colour for the
  // 108 keys.
  panel.customIndex.writeValue(3, 0, false, false);
  test::settle();

  ASSERT_EQ(emulator.receivedHeaders(),
            (std::vector<FrameHeader>{writeFrame(CmdColourSet, 0, 1),
                                      readRequest(CmdKeyColours, 3, 432)}));
  EXPECT_EQ(dataByte(emulator.receivedReports()[0], 0), 3);
  const auto set = emulator.model().colourSets[3];
  EXPECT_TRUE(std::equal(set.begin(), set.end(), panel.keyColours.data()));
}

TEST_F(CommandHooks, KeyColourChangeSendsTheWholeTable) {
  // Copies the 108 colours the panel shows, changes one, and writes the whole array; it lands in
  // set 2, the set current since the connect.
  std::vector<rgba_t> colours(panel.keyColours.data(), panel.keyColours.data() + 108);
  colours[10] = rgba_t{1, 2, 3, 4};
  panel.keyColours.writeArray(colours.data(), 108, 1, ShapeFlagCopy | ShapeFlagHook);
  test::settle();

  EXPECT_EQ(emulator.receivedHeaders(),
            (std::vector<FrameHeader>{writeFrame(CmdKeyColours, 0, 432)}));
  EXPECT_EQ(emulator.model().colourSets[2][10], (rgba_t{1, 2, 3, 4}));
}

TEST_F(CommandHooks, KeyCodeRequestsSendTheTableAndPublishWhatTheKeyboardAnswers) {
  struct Case {
    std::uint16_t type, key, value, expected;
  };
  // The keyboard's word is the type in the top four bits over the value: type 2 with 0x04 gives
  // 0x2004, with 0x1E2 gives 0x21E2; type 0 with 0 gives 0.
  for (const Case c : {Case{2, 5, 0x04, 0x2004}, Case{2, 6, 0x1E2, 0x21E2}, Case{0, 30, 0, 0}}) {
    SCOPED_TRACE(c.key);
    emulator.clearLog();
    requestAssignment(c.type, c.key, c.value);
    EXPECT_EQ(emulator.receivedHeaders(), keyCodesRoundTrip);
    EXPECT_EQ(emulator.model().keyCodes[c.key].word, c.expected);
    EXPECT_EQ(panel.keyCodes.data()[c.key].word, c.expected);
  }
}

// Every play mode keeps the macro in a slot, the first one (type 1) too; the library then has
// a group that stands for that slot.
TEST_F(CommandHooks, MacroRequestDownloadsIntoTheFirstFreeSlot) {
  // Groups 0, 1 and 3 stand for taken slots and slot 2 is emptied in the model, so slot 2 is the
  // first free one for every type.
  const MacroSlotRecord record = macroRecord("New", 3, {0x04, 0x05});
  for (const std::uint16_t type : {1, 3, 4}) {
    SCOPED_TRACE(type);
    useGroupIds(panel, {0, 1, 3});
    test::settle();
    emulator.clearLog();
    emulator.updateModel([](KeyboardModel& m) { m.macroSlots[2] = {}; });
    requestAssignment(type, 40, 0, record);

    std::vector<FrameHeader> expected{writeFrame(CmdMacroSlot, 2, 367)};
    expected.insert(expected.end(), keyCodesRoundTrip.begin(), keyCodesRoundTrip.end());
    EXPECT_EQ(emulator.receivedHeaders(), expected);
    EXPECT_EQ(emulator.model().macroSlots[2], record);
    // Key 40 gets the type over the slot number: type 3 gives 0x3002.
    EXPECT_EQ(panel.keyCodes.data()[40].word, (type << 12) | 0x002);
    // The new slot's group is appended after the groups already held, named after the record.
    EXPECT_EQ(groupNames(panel.groups), (std::vector<std::string>{"0:m", "1:m", "3:m", "2:New"}));
  }
}

TEST_F(CommandHooks, IgnoredRequestsSendNothing) {
  // Groups 0 to 9 take all ten slots the keyboard reports.
  useGroupIds(panel, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  test::settle();
  emulator.clearLog();
  requestAssignment(3, 40, 0, macroRecord("Full", 1, {0x04}));  // every slot taken
  // The key table holds indexes 0 to 108, so 109 is beyond it.
  requestAssignment(2, 109, 0x04);                              // no such key
  EXPECT_TRUE(emulator.receivedReports().empty());
  // Connection 0 makes the logic count the keyboard as gone.
  logic->writeConnection(0);
  test::settle();
  requestAssignment(2, 5, 0x04);  // disconnected
  EXPECT_TRUE(emulator.receivedReports().empty());
}

TEST_F(CommandHooks, FailedMacroDownloadLeavesNoEntryBehind) {
  // The keyboard claims eleven slots but refuses slot 10.
  remove();
  // Replugged so that the connect reads the changed slot count; groups 0 to 9 then leave slot 10
  // as the first free one.
  emulator.updateModel([](KeyboardModel& model) { model.deviceInfo.macroSlotCount = 11; });
  plug();
  arrive();
  useGroupIds(panel, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  emulator.clearLog();

  requestAssignment(3, 40, 0, macroRecord("Lost", 1, {0x04}));
  // Only the slot write goes out; the refused download is not followed by the key-code round trip.
  EXPECT_EQ(emulator.receivedHeaders(),
            (std::vector<FrameHeader>{writeFrame(CmdMacroSlot, 10, 367)}));

  // A later assignment writes the table again; key 40 still reads 0 there, so the failed macro
  // left no code behind.
  requestAssignment(2, 41, 0x05);
  const auto codes = keyboardCodes(emulator);
  EXPECT_EQ(codes[40].word, 0);
  EXPECT_EQ(codes[41].word, 0x2005);
  EXPECT_EQ(panel.keyCodes.data()[40].word, 0);
}

// A factory reset is followed by reading the keyboard again, so that the window shows the
// factory settings without a replug.
TEST_F(CommandHooks, ControlButtonsWriteTheirWordEveryTimeTheyArePressed) {
  struct Case {
    SharedKeys::RequestWordValue& request;
    std::uint32_t offset;
    bool readsAgain;
  };
  // Factory reset writes at offset 10 and then reads the whole keyboard again; the notify mask
  // writes at offset 8 only.
  for (const Case c :
       {Case{panel.keys.factoryReset, 10, true}, Case{panel.keys.notifyMask, 8, false}}) {
    SCOPED_TRACE(c.offset);
    emulator.clearLog();
    for (int press = 0; press < 2; ++press) {
      // Both presses carry the same word, -1, which reaches the keyboard as the bytes 0xFF 0xFF;
      // the second press is sent although nothing changed.
      c.request.selected() = -1;
      c.request.publishPeers(0, true);
    }
    test::settle();
    std::vector<FrameHeader> press{writeFrame(CmdDeviceControl, 0, 2, c.offset)};
    if (c.readsAgain) {
      const std::vector<FrameHeader> reads = connectReads(emulator.model());
      press.insert(press.end(), reads.begin(), reads.end());
    }
    // The frames of one press, twice over.
    std::vector<FrameHeader> expected = press;
    expected.insert(expected.end(), press.begin(), press.end());
    ASSERT_EQ(emulator.receivedHeaders(), expected);
    std::vector<FeatureReport> reports;
    // Only the control writes are kept, leaving out the connect reads that follow a factory reset.
    for (const FeatureReport& report : emulator.receivedReports()) {
      if (readFrameHeader(report).command == CmdDeviceControl) reports.push_back(report);
    }
    ASSERT_EQ(reports.size(), 2u);
    for (const FeatureReport& report : reports) {
      EXPECT_EQ(dataByte(report, 0), 0xFF);
      EXPECT_EQ(dataByte(report, 1), 0xFF);
    }
  }
}

TEST_F(CommandHooks, RecordingSwitchSendsNothing) {
  // The recording switch stays on the panel: the logic sends nothing for it.
  panel.keys.recordEnable.writeValue(1, 0, true, false);
  test::settle();
  EXPECT_TRUE(emulator.receivedReports().empty());
}

}  // namespace
}  // namespace kb::test
