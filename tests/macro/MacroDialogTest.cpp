// The macro dialog's handlers offscreen on the real layout: pages, delay modes, the two edits,
// the key choices, play mode, groups, items, and OK / Delete / Cancel with the requests they
// publish.

#include "gui/TabWalk.h"
#include "macro/MacroDialogFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

#include <cstring>
#include <functional>

#include <linux/input-event-codes.h>

#include "ui/macro/KeyboardHook.h"
#include "ui/macro/MacroGroupModel.h"
#include "ui/macro/MacroItemModel.h"

namespace kb::test {
namespace {

// Two groups for the OK cases. "Copy" (id 0, repeat 2) presses and releases two keys with delays
// of 40000, 300, 4294967291 and 0. "Other" (id 3) holds a single press with delay 5. Both delays
// above 32767 come out in the request as the largest 15-bit delay.
const std::string kTwoGroups =
    "<group id=\"0\" repeat=\"2\" name=\"Copy\">"
    "<item name=\"CtrlRight\" code=\"285\" delay=\"40000\" state=\"1\"/>"
    "<item name=\"C\" code=\"46\" delay=\"300\" state=\"1\"/>"
    "<item name=\"C\" code=\"46\" delay=\"4294967291\" state=\"0\"/>"
    "<item name=\"CtrlRight\" code=\"285\" delay=\"0\" state=\"0\"/>"
    "</group>"
    "<group id=\"3\" repeat=\"1\" name=\"Other\"><item name=\"A\" code=\"30\" delay=\"5\" "
    "state=\"1\"/></group>";

// Builds count identical items whose state alternates 0, 1, 0, and so on, so the first written
// event is a release and the second a press. itemsXml(109) fills a slot exactly, and itemsXml(110)
// overflows it by one.
std::string itemsXml(int count) {
  std::string items;
  for (int i = 0; i < count; ++i)
    items += "<item name=\"A\" code=\"30\" delay=\"1\" state=\"" + std::to_string(i % 2) + "\"/>";
  return items;
}

// A request that an earlier OK left behind: every byte of the record set.
macrokey_pack_t staleRequest() {
  // Value-initialized first, so only the record carries the 0xAA pattern.
  macrokey_pack_t request{};
  // The 0xAA pattern makes any byte the dialog leaves unwritten or uncleared show up in the checks
  // after the written events.
  std::memset(&request.record, 0xAA, sizeof request.record);
  return request;
}

// Expected bytes of one written event: the usage, the delay's low byte, and a byte with the
// delay's high bits plus 0x80 for a press. For example, 300 is 0x12C, so a press with delay 300
// reads 0x2C and 0x81.
struct Event {
  std::uint8_t usage, low, high;
};

// One row of the OK table: the macro.xml to open, and the type, value, repeat, event count, first
// events and name that the single published request must carry.
struct OkCase {
  const char* what;
  std::string macro;
  std::uint16_t type;
  std::uint16_t value;
  int repeat;      // -1: the record is not part of the request
  int eventCount;  // events written
  std::vector<Event> firstEvents;
  const char* name;
};

TEST_F(MacroDialogTest, OkOnEachPageSendsTheRequestOfThatPage) {
  const std::string forty(40, 'x');
  // In the first case, 40000 and 4294967291 both become 0xFF and 0x7F, with 0x80 added only on the
  // press. Play mode 1 appends a release to Other's lone press, which makes eventCount 2. The
  // forty-character name arrives shortened. The single key 285 gives value 0xE4, the same usage
  // that item code 285 gets. Combination 0 expands to four events, each with delay 0x64.
  const OkCase cases[] = {
      {"macro, play mode 0",
       macroXml("page=\"0\" gpsel=\"0\" playmode=\"0\"", kTwoGroups),
       1,
       0,
       2,
       4,
       {{0xE4, 0xFF, 0x7F | 0x80}, {0x06, 0x2C, 0x81}, {0x06, 0xFF, 0x7F}, {0xE4, 0, 0}},
       "Copy"},
      {"macro, play mode 1: the key it leaves pressed is released",
       macroXml("page=\"0\" gpsel=\"1\" playmode=\"1\"", kTwoGroups),
       3,
       0,
       1,
       2,
       {{0x04, 5, 0x80}, {0x04, 0, 0x00}},
       "Other"},
      {"macro, play mode 2",
       macroXml("page=\"0\" gpsel=\"0\" playmode=\"2\"", kTwoGroups),
       4,
       0,
       0,
       4,
       {{0xE4, 0xFF, 0xFF}},
       "Copy"},
      {"macro of 109 items with a long name",
       macroXml(
           "page=\"0\" gpsel=\"0\" playmode=\"1\"",
           "<group id=\"0\" repeat=\"1\" name=\"" + forty + "\">" + itemsXml(109) + "</group>"),
       3,
       0,
       1,
       109,
       {{0x04, 1, 0x00}, {0x04, 1, 0x80}},
       "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
      {"single key", macroXml("page=\"1\" singlekey=\"285\"", ""), 2, 0xE4, -1, 0, {}, ""},
      {"media key", macroXml("page=\"2\" funcsel=\"1\"", ""), 2, 205, -1, 0, {}, ""},
      {"function key",
       macroXml("page=\"3\" cmbsel=\"0\"", ""),
       3,
       0,
       1,
       4,
       {{0xE0, 0x64, 0x80}, {0x06, 0x64, 0x80}, {0x06, 0x64, 0x00}, {0xE0, 0x64, 0x00}},
       "Copy"},
  };
  // Each case opens a fresh dialog whose request already holds staleRequest(), so the tail check
  // below can catch leftovers.
  for (const OkCase& c : cases) {
    SCOPED_TRACE(c.what);
    open(c.macro, staleRequest());
    // The user looks at another page and comes back: a choice made after opening.
    const int page = child<QTabWidget>("tab_macro_mode_selection")->currentIndex();
    // (page + 1) % 4 wraps page 3 round to page 0, so every page has a neighbour to leave for.
    clickTab((page + 1) % 4);
    clickTab(page);
    click("btnOK");
    // OK closes with kResultOk, and exactly one request is expected from it.
    EXPECT_EQ(dialog->result(), MacroRecordDlg::kResultOk);
    const auto received = requests->received();
    ASSERT_EQ(received.size(), 1u);
    const macrokey_pack_t& r = received[0];
    EXPECT_EQ(r.type, c.type);
    // keyIndex is 7 in every case.
    EXPECT_EQ(r.keyIndex, 7);
    EXPECT_EQ(r.value, c.value);
    // The single-key and media-key pages carry no record, so only type and value are checked for
    // them.
    if (c.repeat >= 0) {
      EXPECT_EQ(r.record.repeat, c.repeat);
      EXPECT_EQ(r.record.eventCount, c.eventCount);
      EXPECT_STREQ(r.record.name, c.name);
      for (std::size_t i = 0; i < c.firstEvents.size(); ++i) {
        EXPECT_EQ(r.record.events[i].usage, c.firstEvents[i].usage) << i;
        EXPECT_EQ(r.record.events[i].delayLow, c.firstEvents[i].low) << i;
        EXPECT_EQ(r.record.events[i].delayHighState, c.firstEvents[i].high) << i;
      }
      // Nothing of the earlier request travels after the events written.
      for (std::size_t i = static_cast<std::size_t>(c.eventCount); i < 109; ++i)
        EXPECT_EQ(r.record.events[i], macro_event_t{}) << i;
    }
    // Everything the fixture built is dropped and settled, so the next open starts from its own
    // macro.xml and an empty request list.
    dialog.reset();
    requests.reset();
    store.reset();
    config.reset();
    settle();
  }
}

// What does not fit into a slot is refused at OK with a message, the dialog staying open; the
// number of events the choice takes is shown as it changes.
TEST_F(MacroDialogTest, AChoiceThatDoesNotFitASlotIsRefusedWithItsEventCount) {
  std::string codes;
  // Builds the 55 entries "4:0," through "58:0,". Pressed together and then released, 55 keys take
  // 55 × 2 = 110 events, one more than the 109 a slot holds.
  for (int i = 0; i < 55; ++i) codes += std::to_string(4 + i) + ":0,";
  struct Case {
    const char* what;
    std::string settings;
    std::string items;
    const char* count;
    bool sent;
  };
  const Case cases[] = {
      {"110 items", "page=\"0\" gpsel=\"0\"", itemsXml(110),
       "110 events: more than the 109 the keyboard holds", false},
      {"109 items", "page=\"0\" gpsel=\"0\"", itemsXml(109), "109 of 109 events", true},
      {"55 keys pressed together", "page=\"3\" cmbsel=\"2\"", "",
       "110 events: more than the 109 the keyboard holds", false},
      {"two keys pressed together", "page=\"3\" cmbsel=\"0\"", "", "4 of 109 events", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case has one group, "g", holding c.items.
    open(macroXml(c.settings, "<group id=\"0\" name=\"g\">" + c.items + "</group>"));
    // A third combination of 55 keys.
    config.reset();
    // The dialog and config are dropped before config.xml is rewritten, so the reopened dialog
    // reads the added combination.
    dialog.reset();
    settle();
    std::string configXml = kConfigXml;
    // Inserting before the last "</combkey>" appends "Long" as the last entry of that list, which
    // cmbsel="2" then picks.
    configXml.insert(configXml.rfind("</combkey>"), "<key name=\"Long\" code=\"" + codes + "\"/>");
    folder.write("config.xml", configXml);
    config = std::make_unique<ConfigStore>();
    ASSERT_TRUE(config->load(folder / "config.xml").ok());
    // Reopened with a default CoordButtonInfo, the dialog computes the label from the new config.
    // The two-key combination counts 4 events, one press and one release per key.
    openDialog(CoordButtonInfo{});
    EXPECT_EQ(child<QLabel>("text_event_count")->text(), c.count);
    EXPECT_TRUE(child<QLabel>("text_event_count")->isVisible());
    // The page is left and revisited, so OK acts on a page chosen after opening.
    const int page = child<QTabWidget>("tab_macro_mode_selection")->currentIndex();
    clickTab((page + 1) % 4);
    clickTab(page);
    click("btnOK");
    // A refused choice sends nothing, leaves the dialog visible and tells exactly one message
    // naming the 110 events. A fitting choice sends one request, closes and tells nothing.
    EXPECT_EQ(requests->received().size(), c.sent ? 1u : 0u);
    EXPECT_EQ(dialog->isVisible(), !c.sent);
    EXPECT_EQ(told.size(), c.sent ? 0 : 1);
    if (!c.sent) {
      EXPECT_TRUE(told.value(0).contains("110 events")) << told.value(0).toStdString();
    }
    // told is cleared here because it is not reset together with the other fixture members.
    told.clear();
    dialog.reset();
    requests.reset();
    store.reset();
    config.reset();
    settle();
  }
}

TEST_F(MacroDialogTest, OkWithoutAValidChoiceClosesWithoutSending) {
  // The cases select a group index past the two groups, no group at all (-1), media entry 2 and
  // combination 5, choices OK cannot turn into a request.
  const std::string cases[] = {
      macroXml("page=\"0\" gpsel=\"2\"", kTwoGroups),
      macroXml("page=\"0\" gpsel=\"-1\"", kTwoGroups),
      macroXml("page=\"2\" funcsel=\"2\"", ""),
      macroXml("page=\"3\" cmbsel=\"5\"", ""),
  };
  for (const std::string& macro : cases) {
    SCOPED_TRACE(macro);
    open(macro);
    click("btnOK");
    // Even so, OK ends with kResultOk rather than a cancel; only the request is withheld.
    EXPECT_EQ(dialog->result(), MacroRecordDlg::kResultOk);
    EXPECT_TRUE(requests->received().empty());
    dialog.reset();
    requests.reset();
    store.reset();
    config.reset();
    settle();
  }
}

TEST_F(MacroDialogTest, DeleteRestoresTheKeyAndCancelSendsNothing) {
  open(macroXml("page=\"0\" gpsel=\"0\"", kTwoGroups));
  // The file is captured before Cancel, so Delete can later be shown to leave the stored groups
  // untouched.
  const MacroFileContents before = saved();
  click("btnCancel");
  EXPECT_EQ(dialog->result(), MacroRecordDlg::kResultCancel);
  EXPECT_TRUE(requests->received().empty());

  dialog.reset();
  // The second dialog is built for key position 7 with the label "F1", on the same store.
  CoordButtonInfo key;
  key.position = 7;
  dialog = std::make_unique<MacroRecordDlg>(QStringLiteral("F1"), key);
  dialog->show();
  deliver();
  // Delete publishes type 0 and value 0 for keyIndex 7, and no group is removed from macro.xml.
  click("btnDelete");
  EXPECT_EQ(dialog->result(), MacroRecordDlg::kResultDelete);
  const auto received = requests->received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].type, 0);
  EXPECT_EQ(received[0].keyIndex, 7);
  EXPECT_EQ(received[0].value, 0);
  EXPECT_EQ(saved().groups, before.groups);
}

// OK acts on the stored page and choices, so the dialog shows them also when no group is
// selected; the item list is then empty.
TEST_F(MacroDialogTest, WithoutASelectedGroupTheStoredSettingsAreShownAndNoItems) {
  // gpsel 5 points past an empty group list, so no group is selected. Page 2, media entry 1 and
  // delay mode 2 must still reach their controls.
  open(macroXml("page=\"2\" gpsel=\"5\" funcsel=\"1\" dlmode=\"2\"", ""));
  EXPECT_EQ(child<QTabWidget>("tab_macro_mode_selection")->currentIndex(), 2);
  EXPECT_EQ(child<QComboBox>("cmb_media_keys")->currentIndex(), 1);
  EXPECT_TRUE(child<QAbstractButton>("chk_macro_no_delay")->isChecked());
  EXPECT_FALSE(child<QAbstractButton>("chk_macro_realy_delay")->isChecked());
  // Delay mode 2 shows "0" and checks only the no-delay box.
  EXPECT_EQ(child<QLineEdit>("edit_macro_delay_time")->text(), "0");
  EXPECT_EQ(child<QLabel>("text_recording_keys")->text(), "F1");
  EXPECT_EQ(child<QComboBox>("cmb_function_keys")->itemText(1), "Paste");
  // With no group selected, both the group list and the item list stay empty.
  EXPECT_EQ(dialog->groupModel().rowCount(), 0);
  EXPECT_EQ(dialog->itemModel().rowCount(), 0);
}

TEST_F(MacroDialogTest, DeletingTheSelectedGroupTakesItsItemsOffTheList) {
  // gpsel 1 selects "Other", whose single item is listed.
  open(macroXml("gpsel=\"1\"", kTwoGroups));
  EXPECT_EQ(dialog->itemModel().rowCount(), 1);
  // Deleting "Other" leaves only "Copy", which becomes selected. Column 1 of the item model holds
  // the item name.
  click("groupDel");
  EXPECT_EQ(saved().groups.size(), 1u);
  // The group left is selected, and its items are shown.
  EXPECT_EQ(dialog->itemModel().rowCount(), 4);
  EXPECT_EQ(dialog->itemModel().index(0, 1).data().toString(), "CtrlRight");
}

TEST_F(MacroDialogTest, ThePageFollowsTheTabsAndTheHookFollowsThePage) {
  open(macroXml("page=\"0\" gpsel=\"0\"", kTwoGroups));
  auto* tabs = child<QTabWidget>("tab_macro_mode_selection");
  QTabBar* bar = tabs->tabBar();
  for (int page : {1, 2, 3, 0}) {
    // The click lands on the tab bar itself, so the change counts as the user's, unlike
    // setCurrentIndex in the test below.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
    deliver();
    EXPECT_EQ(saved().settings.page, page);
    EXPECT_EQ(tabs->currentIndex(), page);
    // The keyboard hook is installed only while page 1, the single-key page, is shown, and it is
    // removed again on leaving it.
    EXPECT_EQ(KeyboardHook::installed(), page == 1) << page;
  }
}

// The dialog shows the stored settings in its controls: a change made by code to a control is
// not the user's and changes nothing; the user's change of the same control is taken.
TEST_F(MacroDialogTest, OnlyTheUsersChangesOfTheControlsAreTaken) {
  // probe reads the stored value, byCode changes the control by code and back, and byUser makes
  // one change the way a user would.
  struct Case {
    const char* control;
    std::function<int()> probe;  // what the user's change changes
    std::function<void()> byCode;
    std::function<void()> byUser;
  };
  // Reads the settings back from the store on each call, so a probe sees what was saved.
  const auto settings = [this] { return saved().settings; };
  // Moves the combo to entry 1 and back to 0 by code: its signals fire twice, but it ends on the
  // stored 0.
  const auto setCombo = [this](const char* name) {
    return [this, name] {
      child<QComboBox>(name)->setCurrentIndex(1);
      child<QComboBox>(name)->setCurrentIndex(0);
    };
  };
  // A Down key on the closed combo moves it one entry, as a user's choice does.
  const auto stepCombo = [this](const char* name) {
    return [this, name] { QTest::keyClick(child<QComboBox>(name), Qt::Key_Down); };
  };
  // Checks and then unchecks the box by code, so its signals fire and it ends unchecked.
  const auto setBox = [this](const char* name) {
    return [this, name] {
      child<QAbstractButton>(name)->setChecked(true);
      child<QAbstractButton>(name)->setChecked(false);
    };
  };
  // Replaces the edit's whole text with "7" through key events.
  const auto typeInto = [this](const char* name) {
    return [this, name] {
      auto* edit = child<QLineEdit>(name);
      edit->selectAll();
      QTest::keyClicks(edit, "7");
    };
  };
  // The opening values are page 0, group 0, a fixed delay of 25, all combos at 0 and Copy's repeat
  // of 2, so each user change differs from before. The delay's setText by code leaves "7" shown,
  // yet the period stays 25.
  const Case cases[] = {
      {"tabs", [&] { return settings().page; },
       [this] {
         child<QTabWidget>("tab_macro_mode_selection")->setCurrentIndex(2);
         child<QTabWidget>("tab_macro_mode_selection")->setCurrentIndex(0);
       },
       [this] { clickTab(2); }},
      {"group list", [&] { return settings().gpsel; },
       [this] {
         auto* view = child<QListView>("macro_group");
         view->setCurrentIndex(dialog->groupModel().index(1));
         view->setCurrentIndex(dialog->groupModel().index(0));
       },
       [this] {
         auto* view = child<QListView>("macro_group");
         QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                           view->visualRect(dialog->groupModel().index(1)).center());
       }},
      {"media keys", [&] { return settings().funcsel; }, setCombo("cmb_media_keys"),
       stepCombo("cmb_media_keys")},
      {"key combinations", [&] { return settings().cmbsel; }, setCombo("cmb_function_keys"),
       stepCombo("cmb_function_keys")},
      {"play mode", [&] { return settings().playmode; }, setCombo("macro_play_mode"),
       stepCombo("macro_play_mode")},
      {"delay mode", [&] { return settings().dlmode; }, setBox("chk_macro_no_delay"),
       [this] { click("chk_macro_no_delay"); }},
      {"delay", [&] { return settings().period; },
       [this] { child<QLineEdit>("edit_macro_delay_time")->setText(QStringLiteral("7")); },
       typeInto("edit_macro_delay_time")},
      {"repeat count", [this] { return saved().groups[0].info.repeat; },
       [this] { child<QLineEdit>("edit_macro_repeat_times")->setText(QStringLiteral("7")); },
       typeInto("edit_macro_repeat_times")},
      {"record", [this] { return static_cast<int>(dialog->recorder().recording()); },
       setBox("chk_macro_record"), [this] { click("chk_macro_record"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    open(
        macroXml("page=\"0\" gpsel=\"0\" dlmode=\"1\" period=\"25\" funcsel=\"0\" "
                 "cmbsel=\"0\" playmode=\"0\"",
                 kTwoGroups));
    // A change by code must leave both the stored value and the editor's changed flag as they
    // were.
    const int before = c.probe();
    c.byCode();
    deliver();
    EXPECT_EQ(c.probe(), before);
    EXPECT_FALSE(dialog->editor().changed());
    c.byUser();
    deliver();
    EXPECT_NE(c.probe(), before);
    dialog.reset();
    deliver();
  }
}

// With the keyboard alone a user reaches every enabled control of every page, Tab passing
// the single-key page untaken, and captures a key there (Tab itself) once the capture is
// started from its button.
TEST_F(MacroDialogTest, TabReachesEveryEnabledControlOfEachPage) {
  open(macroXml("page=\"0\" gpsel=\"0\"", kTwoGroups));
  // The test waits until the window is active before walking with Tab.
  dialog->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  auto* tabs = child<QTabWidget>("tab_macro_mode_selection");
  QTabBar* bar = tabs->tabBar();
  // Each page's walk starts from the tab bar, which must have focus for the arrow key below.
  bar->setFocus();
  for (int page = 0; page < tabs->count(); ++page) {
    SCOPED_TRACE(page);
    ASSERT_EQ(tabs->currentIndex(), page);
    const std::set<QWidget*> targets = tabTargets(dialog.get());
    // The Tab round must miss none of the page's enabled targets.
    EXPECT_EQ(missed(targets, tabRound(dialog.get())), std::vector<std::string>{});
    ASSERT_TRUE(tabTo(bar));
    if (page == 1) {
      auto* capture = child<QAbstractButton>("btn_single_key_capture");
      ASSERT_TRUE(tabTo(capture));
      // Space checks the capture button, which starts the capture.
      QTest::keyClick(capture, Qt::Key_Space);
      EXPECT_TRUE(capture->isChecked());
      // KEY_TAB is Linux input code 15, so the captured Tab is stored as singlekey 0x0F. The
      // button unchecks and keeps the focus.
      sendKey(QEvent::KeyPress, KEY_TAB);
      sendKey(QEvent::KeyRelease, KEY_TAB);
      EXPECT_EQ(saved().settings.singlekey, 0x0F);
      EXPECT_EQ(QApplication::focusWidget(), capture);  // the captured Tab moved nothing
      EXPECT_FALSE(capture->isChecked());
      ASSERT_TRUE(tabTo(bar));
    }
    // Right on the focused bar moves to the next page, which the next round asserts through
    // currentIndex.
    QTest::keyClick(bar, Qt::Key_Right);
    deliver();
  }
}

TEST_F(MacroDialogTest, DelayModesSetTheFieldAndOnlyTheFixedModeTakesATypedDelay) {
  // dlmode 0 is the measured mode, shown by chk_macro_realy_delay.
  open(macroXml("gpsel=\"0\" dlmode=\"0\" period=\"25\"", kTwoGroups));
  auto* delay = child<QLineEdit>("edit_macro_delay_time");
  EXPECT_TRUE(child<QAbstractButton>("chk_macro_realy_delay")->isChecked());

  QTest::keyClicks(delay, "7");  // measured delays: typing changes nothing
  EXPECT_EQ(saved().settings.period, 25);

  struct Case {
    const char* box;
    int mode;
    const char* text;
    bool enabled;
  };
  // Fixed shows the stored 25, no delay shows 0, and measured shows 10. Going back to fixed shows
  // 25 again, so the shown "0" and "10" never overwrite the stored period.
  for (const Case& c :
       {Case{"chk_macro_fixed_delay", 1, "25", true}, Case{"chk_macro_no_delay", 2, "0", false},
        Case{"chk_macro_realy_delay", 0, "10", false},
        Case{"chk_macro_fixed_delay", 1, "25", true}}) {
    SCOPED_TRACE(c.box);
    click(c.box);
    EXPECT_EQ(saved().settings.dlmode, c.mode);
    EXPECT_EQ(delay->text(), c.text);
    EXPECT_EQ(delay->isEnabled(), c.enabled);
    EXPECT_TRUE(child<QAbstractButton>(c.box)->isChecked());
  }
  // Only in the fixed mode does typed text reach the period, here 120.
  delay->selectAll();
  QTest::keyClicks(delay, "120");
  EXPECT_EQ(saved().settings.period, 120);
}

TEST_F(MacroDialogTest, TheRepeatCountIsSavedAndARenameSurvivesIt) {
  open(macroXml("gpsel=\"0\"", kTwoGroups));
  auto* groups = child<QListView>("macro_group");
  // Opens the list's inline editor on row 0. The typed name is stored without the editor being
  // closed.
  groups->edit(dialog->groupModel().index(0));
  auto* editor = groups->findChild<QLineEdit*>();
  ASSERT_TRUE(editor);
  editor->selectAll();
  QTest::keyClicks(editor, "Mine");
  EXPECT_EQ(saved().groups[0].info.name, "Mine");

  // Typing the repeat count rewrites group 0's info, and the checks below confirm the name and id
  // survive.
  auto* repeat = child<QLineEdit>("edit_macro_repeat_times");
  repeat->selectAll();
  QTest::keyClicks(repeat, "7");
  const MacroFileContents file = saved();
  EXPECT_EQ(file.groups[0].info.repeat, 7);
  EXPECT_EQ(file.groups[0].info.name, "Mine");
  EXPECT_EQ(file.groups[0].info.id, 0);
}

TEST_F(MacroDialogTest, KeyChoicesAndPlayModeAreSavedAndShownAgainOnReopening) {
  open(macroXml("gpsel=\"0\"", kTwoGroups));
  // The user steps through a closed combo box with the arrow keys.
  auto choose = [&](const char* name, int entry) {
    auto* combo = child<QComboBox>(name);
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < entry; ++i) QTest::keyClick(combo, Qt::Key_Down);
    deliver();
  };
  choose("cmb_media_keys", 1);
  choose("cmb_function_keys", 1);
  choose("macro_play_mode", 2);
  const MacroRecordParam settings = saved().settings;
  EXPECT_EQ(settings.funcsel, 1);
  EXPECT_EQ(settings.cmbsel, 1);
  EXPECT_EQ(settings.playmode, 2);

  dialog.reset();
  CoordButtonInfo key;
  // A new dialog reads the same store, so the indexes it shows come from the saved settings.
  dialog = std::make_unique<MacroRecordDlg>(QStringLiteral("F1"), key);
  dialog->show();
  deliver();
  EXPECT_EQ(child<QComboBox>("cmb_media_keys")->currentIndex(), 1);
  EXPECT_EQ(child<QComboBox>("cmb_function_keys")->currentIndex(), 1);
  EXPECT_EQ(child<QComboBox>("macro_play_mode")->currentIndex(), 2);
}

TEST_F(MacroDialogTest, GroupsAreAddedWithTheFirstFreeIdUpToTenAndDeleted) {
  open(macroXml("gpsel=\"0\"",
                "<group id=\"0\" name=\"a\"/><group id=\"1\" name=\"b\"/><group id=\"3\" "
                "name=\"c\"/>"));
  // With ids 0, 1 and 3 taken, the first free id is 2. The new group is appended as row 3, named
  // "Group 2", and selected.
  click("groupAdd");
  MacroFileContents file = saved();
  ASSERT_EQ(file.groups.size(), 4u);
  EXPECT_EQ(file.groups[3].info, (MacroRecordGpInfo{2, 1, "Group 2"}));
  EXPECT_EQ(file.settings.gpsel, 3);
  EXPECT_EQ(child<QListView>("macro_group")->currentIndex().row(), 3);

  // From four groups, six adds fill ids 4 to 9, and the seventh is already refused at ten.
  for (int i = 0; i < 7; ++i) click("groupAdd");
  file = saved();
  ASSERT_EQ(file.groups.size(), 10u);
  EXPECT_EQ(file.groups[9].info.name, "Group 9");
  click("groupAdd");  // the eleventh: nothing added, the last group selected
  file = saved();
  EXPECT_EQ(file.groups.size(), 10u);
  EXPECT_EQ(file.settings.gpsel, 9);

  auto* view = child<QListView>("macro_group");
  // Clicking row 1 selects "b". Deleting it moves "c" up to row 1.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                    view->visualRect(dialog->groupModel().index(1)).center());
  deliver();
  EXPECT_EQ(saved().settings.gpsel, 1);
  click("groupDel");
  file = saved();
  ASSERT_EQ(file.groups.size(), 9u);
  EXPECT_EQ(file.groups[1].info.name, "c");
}

TEST_F(MacroDialogTest, ItemsMoveAndAreDeletedAndClearedInTheSelectedGroup) {
  open(macroXml("gpsel=\"0\"",
                "<group id=\"0\" name=\"g\"><item name=\"A\" code=\"30\"/><item name=\"B\" "
                "code=\"48\"/><item name=\"C\" code=\"46\"/></group>"));
  auto* items = child<QTableView>("macro_items");
  // Concatenates group 0's item names in stored order, for example "ABC".
  auto names = [&] {
    const MacroFileContents file = saved();  // kept alive while its items are read
    std::string text;
    for (const auto& item : file.groups[0].items) text += item.name;
    return text;
  };
  items->selectRow(0);
  click("item_up");  // the first row stays
  EXPECT_EQ(names(), "ABC");
  // Down swaps A and B, and the selection follows A to row 1, so the next Down moves A again.
  click("item_down");
  EXPECT_EQ(names(), "BAC");
  EXPECT_EQ(items->currentIndex().row(), 1);
  click("item_down");
  EXPECT_EQ(names(), "BCA");
  click("item_down");  // the last row stays
  EXPECT_EQ(names(), "BCA");
  // Up from row 2 brings A back to row 1.
  click("item_up");
  EXPECT_EQ(names(), "BAC");
  // Row 0 now holds B, which Delete removes.
  items->selectRow(0);
  click("item_delete");
  EXPECT_EQ(names(), "AC");
  EXPECT_EQ(dialog->itemModel().rowCount(), 2);
  // Clear empties the group, and gpsel keeps pointing at it.
  click("item_clear");
  EXPECT_EQ(names(), "");
  EXPECT_EQ(dialog->itemModel().rowCount(), 0);
  EXPECT_EQ(saved().settings.gpsel, 0);
}

}  // namespace
}  // namespace kb::test
