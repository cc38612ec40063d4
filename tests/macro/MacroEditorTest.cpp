// The macro dialog's rules without its widgets: the editor against the real macro store, a
// peer of the keyboard's link state and a peer that records the key-assignment requests.

#include "files/MacroStore.h"
#include "records/LinkState.h"
#include "records/MacroRecords.h"
#include "state/SharedKeys.h"
#include "support/Settle.h"
#include "support/TempFolder.h"
#include "ui/macro/MacroEditor.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace kb::test {
namespace {

// Wraps the settings attributes and the group elements in the <record> root of macro.xml.
std::string macroXml(const std::string& settings, const std::string& groups) {
  return "<record " + settings + ">" + groups + "</record>";
}

// Returns a group with the given id, named "g" and the id, for example "g3". Its items are
// optional.
std::string groupXml(int id, const std::string& items = {}) {
  return "<group id=\"" + std::to_string(id) + "\" name=\"g" + std::to_string(id) + "\">" + items +
         "</group>";
}

// Items named by one letter each, "ABC" for three.
std::string itemsXml(const std::string& names) {
  std::string xml;
  for (char name : names) xml += "<item name=\"" + std::string(1, name) + "\" code=\"30\"/>";
  return xml;
}

class MacroEditorTest : public testing::Test {
 protected:
  // The hook can fire away from the test thread, so requests is guarded by lock. Only items[index]
  // of a non-empty list is kept, one entry per request.
  void SetUp() override {
    requestPeer.setHook(
        this, [this](int, const macrokey_pack_t* items, int count, int, int index, int, int) {
          std::lock_guard guard(lock);
          if (count > 0) requests.push_back(items[index]);
        });
  }
  ~MacroEditorTest() override {
    // The editor goes first and its pending work is settled before the store and peers it uses are
    // destroyed.
    editor.reset();
    settle();
  }

  // Opens the editor for key position 7 on this macro.xml, with the keyboard in this state.
  void open(const std::string& macro, LinkState state = LinkState::Connected) {
    // The editor is dropped before the store it writes to, and both settle before macro.xml is
    // rewritten.
    editor.reset();
    store.reset();
    settle();
    folder.write("macro.xml", macro);
    store = std::make_unique<MacroStore>(folder / "macro.xml");
    // The case's link state is published before the editor exists, so the editor starts with that
    // state.
    link.selected() = static_cast<int>(state);
    link.publishPeers(0, true);
    settle();
    // Every editor is for key position 7, which the request checks expect as keyIndex.
    editor = std::make_unique<MacroEditor>(7);
    editor->start(nullptr);
    settle();
  }

  std::vector<macrokey_pack_t> received() {
    // Settles first, so requests from the last call have reached the hook, then copies them under
    // the lock.
    settle();
    std::lock_guard guard(lock);
    return requests;
  }

  // Reads group 0 only, and gives "" when there is no group.
  std::string storedItemNames() {
    settle();
    const MacroFileContents file = store->contents();
    std::string names;
    if (!file.groups.empty())
      for (const MacroRecordGpItem& item : file.groups[0].items) names += item.name;
    return names;
  }

  TempFolder folder;
  std::unique_ptr<MacroStore> store;
  // Starts Connected; each open overwrites it with its case's state.
  SharedKeys::LinkStateValue link{SharedKeys::kLinkState, static_cast<int>(LinkState::Connected),
                                  true};
  std::mutex lock;
  std::vector<macrokey_pack_t> requests;
  AssignmentRequestValue requestPeer;
  std::unique_ptr<MacroEditor> editor;
};

// What OK leaves undone is said: for a key with its own function the dialog shows only the
// stored choices, and OK sends nothing until the user picks one.
TEST_F(MacroEditorTest, AKeyWithItsOwnFunctionWaitsForAChoiceUntilTheFirstChange) {
  struct Case {
    const char* what;
    macro_code_t code;  // key position 7's code
    std::function<void(MacroEditor&)> change;
    bool pending;
  };
  const auto none = [](MacroEditor&) {};
  // Only position 7 coded make(0, 0) leaves a choice pending, and picking a group or changing the
  // page ends it. Another key or a macro slot has a choice at once.
  const Case cases[] = {
      {"own function, untouched", macro_code_t::make(0, 0), none, true},
      {"own function, a group picked", macro_code_t::make(0, 0),
       [](MacroEditor& e) { e.selectGroup(0); }, false},
      {"own function, another page", macro_code_t::make(0, 0),
       [](MacroEditor& e) { e.setPage(MacroPageMediaKey); }, false},
      {"another key", macro_code_t::make(2, 0x04), none, false},
      {"a macro slot", macro_code_t::make(1, 0), none, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeyCodesValue codes;
    // The table is sized to the peer's count, value-initialized, and set only at position 7 before
    // it is published.
    std::vector<macro_code_t> table(static_cast<std::size_t>(codes.count()));
    table.at(7) = c.code;
    codes.assign(table.data(), static_cast<int>(table.size()), false);
    codes.publishPeers(0, true);
    open(macroXml("page=\"0\" gpsel=\"0\"", groupXml(0, itemsXml("AB"))));
    c.change(*editor);
    EXPECT_EQ(editor->choicePending(), c.pending);
    // OK sends exactly when no choice is pending.
    {
      std::lock_guard guard(lock);
      requests.clear();
    }
    // accept returns true only when it sends, so it is false while a choice is pending and also
    // when nothing changed.
    EXPECT_EQ(editor->accept(), !c.pending && editor->changed());
    editor.reset();
    settle();
  }
}

TEST_F(MacroEditorTest, AGroupTakesTheFirstFreeIdUpToTenAndTheLastGroupIsSelected) {
  struct Case {
    const char* what;
    std::vector<int> ids;
    bool added;
    int newId;  // of the last group afterwards
    int selected;
  };
  // The first free id is taken even when it lies below the others. For {1, 2} the new id 0 is
  // still appended last, so the selection is index 2. Ten groups refuse the add and select the
  // last, index 9.
  const Case cases[] = {
      {"no group yet", {}, true, 0, 0},
      {"a gap", {0, 1, 3}, true, 2, 3},
      {"id 0 free", {1, 2}, true, 0, 2},
      {"ten ids taken", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, false, 9, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string groups;
    for (int id : c.ids) groups += groupXml(id);
    open(macroXml("gpsel=\"0\"", groups));
    EXPECT_EQ(editor->addGroup(), c.added);
    settle();
    const MacroFileContents file = store->contents();
    // The group count grows by one only when a group was added.
    ASSERT_EQ(file.groups.size(), c.ids.size() + (c.added ? 1 : 0));
    EXPECT_EQ(file.groups.back().info.id, c.newId);
    if (c.added) {
      EXPECT_EQ(file.groups.back().info.name, "Group " + std::to_string(c.newId));
    }
    // The selection is both stored and held by the editor.
    EXPECT_EQ(file.settings.gpsel, c.selected);
    EXPECT_EQ(editor->settings().gpsel, c.selected);
  }
}

TEST_F(MacroEditorTest, ItemsMoveWithinTheSelectedGroupAndTheEndsStay) {
  struct Case {
    bool up;
    int row;
    bool moved;
    const char* names;
  };
  // Up at row 0 and down at row 2 stay put, and rows -1 and 3 lie outside the three items. Each
  // moved case starts again from ABC.
  const Case cases[] = {
      {true, 0, false, "ABC"},  {false, 0, true, "BAC"},   {true, 1, true, "BAC"},
      {false, 2, false, "ABC"}, {true, 2, true, "ACB"},    {false, 1, true, "ACB"},
      {true, -1, false, "ABC"}, {false, -1, false, "ABC"}, {false, 3, false, "ABC"},
      {true, 3, false, "ABC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.up ? "up " : "down ") << c.row);
    open(macroXml("gpsel=\"0\"", groupXml(0, itemsXml("ABC"))));
    EXPECT_EQ(c.up ? editor->moveItemUp(c.row) : editor->moveItemDown(c.row), c.moved);
    // changed() becomes true only on a real move.
    EXPECT_EQ(editor->changed(), c.moved);
    EXPECT_EQ(storedItemNames(), c.names);
  }
}

TEST_F(MacroEditorTest, OkSendsOnlyAChangedChoiceThatFitsWhileTheKeyboardTakesEdits) {
  // One item more than MacroSlotRecord::kMaxEvents, so the events cannot fit one slot.
  const std::string tooLong =
      groupXml(0, itemsXml(std::string(MacroSlotRecord::kMaxEvents + 1, 'A')));
  struct Case {
    const char* what;
    std::string macro;
    LinkState state;
    std::function<void(MacroEditor&)> change;
    bool sent;
  };
  // Only the Connected state sends. The stored single key 228 (0xE4), left as it was, sends
  // nothing. Changing the page after opening counts as a change.
  const Case cases[] = {
      {"single key chosen", macroXml("page=\"0\"", ""), LinkState::Connected,
       [](MacroEditor& e) {
         e.setPage(MacroPageSingleKey);
         e.setSingleKey(0xE4);
       },
       true},
      {"nothing changed", macroXml("page=\"1\" singlekey=\"228\"", ""), LinkState::Connected,
       [](MacroEditor&) {}, false},
      {"the keyboard is connecting", macroXml("page=\"0\"", ""), LinkState::Connecting,
       [](MacroEditor& e) { e.setPage(MacroPageSingleKey); }, false},
      {"the keyboard went away", macroXml("page=\"0\"", ""), LinkState::Absent,
       [](MacroEditor& e) { e.setPage(MacroPageSingleKey); }, false},
      {"a macro beyond a slot", macroXml("page=\"0\" gpsel=\"0\"", tooLong), LinkState::Connected,
       [](MacroEditor& e) { e.setPage(MacroPageRecord); }, false},
      {"a macro that fits", macroXml("page=\"0\" gpsel=\"0\"", groupXml(0, itemsXml("AB"))),
       LinkState::Connected, [](MacroEditor& e) { e.setPage(MacroPageRecord); }, true},
      {"a media key that is not there", macroXml("page=\"0\" funcsel=\"5\"", ""),
       LinkState::Connected, [](MacroEditor& e) { e.setPage(MacroPageMediaKey); }, false},
      {"no group selected", macroXml("page=\"0\" gpsel=\"-1\"", groupXml(0, itemsXml("A"))),
       LinkState::Connected, [](MacroEditor& e) { e.setPage(MacroPageRecord); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(c.macro, c.state);
    {
      std::lock_guard guard(lock);
      requests.clear();
    }
    c.change(*editor);
    EXPECT_EQ(editor->accept(), c.sent);
    const std::vector<macrokey_pack_t> sent = received();
    // The count of requests received matches the value accept returned.
    ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
    if (c.sent) {
      EXPECT_EQ(sent[0].keyIndex, 7);
    }
  }
}

TEST_F(MacroEditorTest, DeleteRestoresTheKeyOnlyWhileTheKeyboardTakesEdits) {
  // Connecting and NotAnswering refuse; Connected sends value 0 for keyIndex 7.
  for (LinkState state : {LinkState::Connected, LinkState::Connecting, LinkState::NotAnswering}) {
    SCOPED_TRACE(static_cast<int>(state));
    open(macroXml("page=\"1\"", ""), state);
    {
      std::lock_guard guard(lock);
      requests.clear();
    }
    const bool connected = state == LinkState::Connected;
    EXPECT_EQ(editor->restoreKey(), connected);
    const std::vector<macrokey_pack_t> sent = received();
    ASSERT_EQ(sent.size(), connected ? 1u : 0u);
    if (connected) {
      EXPECT_EQ(sent[0].keyIndex, 7);
      EXPECT_EQ(sent[0].value, 0);
    }
  }
}

TEST_F(MacroEditorTest, TypedNumbersAreStoredOnlyWhenAcceptedAndDelaysOnlyInTheFixedMode) {
  struct Case {
    const char* what;
    int delayMode;
    bool repeat;  // the repeat field, or else the delay field
    const char* text;
    NumberText read;
    int stored;  // the group's repeat count or the settings' period afterwards
  };
  // Repeat takes 0 to 255 and the fixed delay up to 32767. Refused and Incomplete text leaves the
  // stored 2 or 25. In the measured and no-delay modes the text is Accepted, yet the period stays
  // 25.
  const Case cases[] = {
      {"repeat", MacroDelayFixed, true, "7", NumberText::Accepted, 7},
      {"repeat at its byte's limit", MacroDelayFixed, true, "255", NumberText::Accepted, 255},
      {"repeat beyond a byte", MacroDelayFixed, true, "256", NumberText::Refused, 2},
      {"repeat not a number", MacroDelayFixed, true, "7x", NumberText::Refused, 2},
      {"repeat emptied", MacroDelayFixed, true, "", NumberText::Incomplete, 2},
      {"fixed delay", MacroDelayFixed, false, "120", NumberText::Accepted, 120},
      {"fixed delay at its limit", MacroDelayFixed, false, "32767", NumberText::Accepted, 32767},
      {"fixed delay beyond 15 bits", MacroDelayFixed, false, "32768", NumberText::Refused, 25},
      {"measured delays take no typed delay", MacroDelayMeasured, false, "120",
       NumberText::Accepted, 25},
      {"no delays take no typed delay", MacroDelayNone, false, "120", NumberText::Accepted, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(macroXml("gpsel=\"0\" period=\"25\" dlmode=\"" + std::to_string(c.delayMode) + "\"",
                  "<group id=\"0\" repeat=\"2\" name=\"g\"/>"));
    EXPECT_EQ(c.repeat ? editor->setRepeatText(c.text) : editor->setPeriodText(c.text), c.read);
    // Lets the editor's write reach the store before contents() is read.
    settle();
    const MacroFileContents file = store->contents();
    ASSERT_EQ(file.groups.size(), 1u);
    EXPECT_EQ(c.repeat ? file.groups[0].info.repeat : file.settings.period, c.stored);
  }
}

TEST(MacroDelayField, EachDelayModeHasItsTextAndOnlyTheFixedOneIsEdited) {
  struct Case {
    std::int32_t mode;
    std::optional<DelayField> field;
  };
  // Measured shows "10" and none shows "0" whatever the period. Fixed shows the period and is the
  // only editable mode. Modes 3 and -1 give no field.
  const Case cases[] = {
      {MacroDelayMeasured, DelayField{"10", false}},
      {MacroDelayFixed, DelayField{"25", true}},
      {MacroDelayNone, DelayField{"0", false}},
      {3, std::nullopt},
      {-1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    MacroRecordParam settings;
    settings.dlmode = c.mode;
    settings.period = 25;
    const std::optional<DelayField> field = delayFieldFor(settings);
    ASSERT_EQ(field.has_value(), c.field.has_value());
    if (!field) continue;
    EXPECT_EQ(field->text, c.field->text);
    EXPECT_EQ(field->enabled, c.field->enabled);
  }
}

}  // namespace
}  // namespace kb::test
