// When the key dialog assigns the key: it opens on what the key does now, only OK (or
// Ctrl+Enter) after a change sends, and only while the keyboard takes edits; number fields take
// only what the keyboard stores; a group is deleted only when the user says so; and the dialog
// is never minimised on its own.

#include "macro/MacroDialogFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTableView>

#include "ui/macro/MacroGroupModel.h"
#include "ui/macro/MacroItemModel.h"

namespace kb::test {
namespace {

// The stored choices: single-key page with Esc; groups for slots 0, 3 and 5, the last holding
// the "Paste" combination as the keyboard reads it back.
const std::string kStored =
    macroXml("page=\"1\" singlekey=\"1\" funcsel=\"0\" cmbsel=\"0\" gpsel=\"0\" playmode=\"0\"",
             "<group id=\"0\" repeat=\"2\" name=\"Copy\"><item name=\"A\" code=\"30\" delay=\"5\" "
             "state=\"1\"/></group>"
             "<group id=\"3\" repeat=\"1\" name=\"Other\"><item name=\"B\" code=\"48\" delay=\"5\" "
             "state=\"1\"/></group>"
             "<group id=\"5\" repeat=\"1\" name=\"Paste\">"
             "<item name=\"CtrlLeft\" code=\"29\" delay=\"100\" state=\"1\"/>"
             "<item name=\"V\" code=\"47\" delay=\"100\" state=\"1\"/>"
             "<item name=\"V\" code=\"47\" delay=\"100\" state=\"0\"/>"
             "<item name=\"CtrlLeft\" code=\"29\" delay=\"100\" state=\"0\"/></group>");

// Two groups, neither in a slot yet.
const std::string kTwoGroupsForSlots =
    "<group id=\"0\" repeat=\"1\" name=\"First\"><item name=\"A\" code=\"30\" delay=\"5\" "
    "state=\"1\"/></group>"
    "<group id=\"1\" repeat=\"1\" name=\"Second\"><item name=\"B\" code=\"48\" delay=\"5\" "
    "state=\"1\"/><item name=\"B\" code=\"48\" delay=\"0\" state=\"0\"/></group>";

constexpr std::size_t kKey = 7;

struct OpenCase {
  const char* what;
  macro_code_t code;
  int page;
  const char* singleKey;  // page 1
  int mediaKey;           // page 2
  int combination;        // page 3
  int groupRow;           // page 0: the selected group row, -1 none
  int playMode;           // page 0
};

TEST_F(MacroDialogTest, TheDialogOpensOnWhatTheKeyDoesNowAndOkWithoutAChangeSendsNothing) {
  const OpenCase cases[] = {
      {"own function: the stored choices", macro_code_t::make(0, 0), 1, "Esc", 0, 0, 0, 0},
      {"another key", macro_code_t::make(2, 0x04), 1, "A", 0, 0, 0, 0},
      {"a media key", macro_code_t::make(2, 205), 2, "Esc", 1, 0, 0, 0},
      {"a macro slot, first play mode", macro_code_t::make(1, 0), 0, "Esc", 0, 0, 0, 0},
      {"a macro slot, play mode 1", macro_code_t::make(3, 3), 0, "Esc", 0, 0, 1, 1},
      {"a macro slot, play mode 2", macro_code_t::make(4, 3), 0, "Esc", 0, 0, 1, 2},
      {"a key combination", macro_code_t::make(3, 5), 3, "Esc", 0, 1, 0, 0},
      {"a slot no group stands for", macro_code_t::make(3, 9), 0, "Esc", 0, 0, -1, 1},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.what);
    setKeyCode(kKey, c.code);
    open(kStored);
    EXPECT_EQ(child<QTabWidget>("tab_macro_mode_selection")->currentIndex(), c.page);
    EXPECT_EQ(child<QLabel>("edit_single_key")->text(), c.singleKey);
    EXPECT_EQ(child<QComboBox>("cmb_media_keys")->currentIndex(), c.mediaKey);
    EXPECT_EQ(child<QComboBox>("cmb_function_keys")->currentIndex(), c.combination);
    auto* groups = child<QListView>("macro_group");
    EXPECT_EQ(groups->selectionModel()->hasSelection() ? groups->currentIndex().row() : -1,
              c.groupRow);
    EXPECT_EQ(child<QComboBox>("macro_play_mode")->currentIndex(), c.playMode);
    EXPECT_EQ(child<QLabel>("text_choice_notice")->isVisible(), c.code == macro_code_t::make(0, 0));
    click("btnOK");
    EXPECT_EQ(dialog->result(), MacroRecordDlg::kResultOk);
    EXPECT_TRUE(requests->received().empty());
    // The stored choices stay those for a key with its own function.
    const MacroRecordParam settings = saved().settings;
    EXPECT_EQ(settings.page, 1);
    EXPECT_EQ(settings.singlekey, 1);
    dialog.reset();
    requests.reset();
    store.reset();
    config.reset();
    settle();
  }
}

// The stored choices shown for a key with its own function look like a choice: the dialog says
// that OK keeps the key as it is, until the user picks one (here the highlighted group).
TEST_F(MacroDialogTest, OkThatWouldKeepTheKeyAsItIsSaysSoUntilAChoiceIsPicked) {
  setKeyCode(kKey, macro_code_t::make(0, 0));
  open(macroXml("page=\"0\" gpsel=\"1\"", kTwoGroupsForSlots));
  auto* notice = child<QLabel>("text_choice_notice");
  ASSERT_TRUE(notice);
  EXPECT_TRUE(notice->isVisible());
  // Without the keyboard, only the reason OK cannot apply is shown.
  setLink(LinkState::Absent);
  EXPECT_FALSE(notice->isVisible());
  EXPECT_TRUE(child<QLabel>("text_apply_notice")->isVisible());
  setLink(LinkState::Connected);
  EXPECT_TRUE(notice->isVisible());
  auto* groups = child<QListView>("macro_group");
  QTest::mouseClick(groups->viewport(), Qt::LeftButton, {},
                    groups->visualRect(dialog->groupModel().index(1)).center());
  deliver();
  EXPECT_FALSE(notice->isVisible());
  click("btnOK");
  const auto received = requests->received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].type, 1);
}

TEST_F(MacroDialogTest, AChoiceMadeAfterOpeningOnTheKeysAssignmentIsSent) {
  setKeyCode(kKey, macro_code_t::make(2, 205));
  open(kStored);
  QTest::keyClick(child<QComboBox>("cmb_media_keys"), Qt::Key_Up);  // Mute
  deliver();
  click("btnOK");
  const auto received = requests->received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].code(), macro_code_t::make(2, 226));
  EXPECT_EQ(saved().settings.funcsel, 0);
}

// Enter commits what is typed and leaves the dialog open; Escape cancels; only OK and
// Ctrl+Enter assign.
TEST_F(MacroDialogTest, EnterInAFieldOrAListDoesNotAssignTheKey) {
  open(macroXml("page=\"2\" gpsel=\"0\" dlmode=\"1\" period=\"5\"",
                "<group id=\"0\" name=\"g\"><item name=\"A\" code=\"30\"/></group>"));
  QTest::keyClick(child<QComboBox>("cmb_media_keys"), Qt::Key_Down);  // a change OK would send
  deliver();
  auto* items = child<QTableView>("macro_items");
  items->selectRow(0);
  QWidget* fields[] = {child<QLineEdit>("edit_macro_repeat_times"),
                       child<QLineEdit>("edit_macro_delay_time"), child<QListView>("macro_group"),
                       items, child<QComboBox>("cmb_media_keys")};
  for (QWidget* field : fields) {
    SCOPED_TRACE(field->objectName().toStdString());
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Enter);
    deliver();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), 0);
    EXPECT_TRUE(requests->received().empty());
  }
  QTest::keyClick(child<QLineEdit>("edit_macro_repeat_times"), Qt::Key_Return, Qt::ControlModifier);
  deliver();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), MacroRecordDlg::kResultOk);
  EXPECT_EQ(requests->received().size(), 1u);

  open(macroXml("page=\"2\"", ""));
  QTest::keyClick(child<QComboBox>("cmb_media_keys"), Qt::Key_Down);
  QTest::keyClick(child<QComboBox>("cmb_media_keys"), Qt::Key_Escape);
  deliver();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), MacroRecordDlg::kResultCancel);
  EXPECT_TRUE(requests->received().empty());
}

// While the keyboard takes no edits, OK and "Restore the key" are disabled with a line that
// says why, and send nothing; the group library keeps working.
TEST_F(MacroDialogTest, OkAndRestoreWaitForTheKeyboardWhileTheLibraryWorks) {
  const LinkState states[] = {LinkState::Absent, LinkState::Connecting, LinkState::NoPermission,
                              LinkState::NotAnswering, LinkState::Connected};
  for (const LinkState state : states) {
    SCOPED_TRACE(static_cast<int>(state));
    const bool applies = state == LinkState::Connected;
    setLink(state);
    open(macroXml("page=\"2\" gpsel=\"0\"", "<group id=\"0\" name=\"g\"/>"));
    QTest::keyClick(child<QComboBox>("cmb_media_keys"), Qt::Key_Down);
    EXPECT_EQ(child<QAbstractButton>("btnOK")->isEnabled(), applies);
    EXPECT_EQ(child<QAbstractButton>("btnDelete")->isEnabled(), applies);
    EXPECT_EQ(child<QLabel>("text_apply_notice")->isVisible(), !applies);
    EXPECT_EQ(child<QLabel>("text_apply_notice")->text(), "Connect the keyboard to apply");
    click("groupAdd");
    EXPECT_EQ(saved().groups.size(), 2u);
    if (!applies) {
      QTest::keyClick(child<QComboBox>("cmb_media_keys"), Qt::Key_Return, Qt::ControlModifier);
      click("btnDelete");
    }
    click("btnOK");
    EXPECT_EQ(dialog->isVisible(), !applies);
    EXPECT_EQ(requests->received().size(), applies ? 1u : 0u);
    dialog.reset();
    requests.reset();
    store.reset();
    config.reset();
    settle();
  }
}

TEST_F(MacroDialogTest, TheKeyboardGoingAwayWhileTheDialogIsOpenDisablesOk) {
  open(macroXml("page=\"2\"", ""));
  QTest::keyClick(child<QComboBox>("cmb_media_keys"), Qt::Key_Down);
  EXPECT_TRUE(child<QAbstractButton>("btnOK")->isEnabled());
  EXPECT_FALSE(child<QLabel>("text_apply_notice")->isVisible());
  setLink(LinkState::Absent);
  EXPECT_FALSE(child<QAbstractButton>("btnOK")->isEnabled());
  EXPECT_FALSE(child<QAbstractButton>("btnDelete")->isEnabled());
  EXPECT_TRUE(child<QLabel>("text_apply_notice")->isVisible());
  QTest::keyClick(child<QComboBox>("cmb_media_keys"), Qt::Key_Return, Qt::ControlModifier);
  deliver();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(requests->received().empty());
  setLink(LinkState::Connected);
  EXPECT_TRUE(child<QAbstractButton>("btnOK")->isEnabled());
  click("btnOK");
  EXPECT_EQ(requests->received().size(), 1u);
}

// A refused text stays out of macro.xml and is shown with what was typed.
TEST_F(MacroDialogTest, NumberFieldsTakeOnlyWhatTheKeyboardStoresAndShowWhatTheyRefuse) {
  struct Case {
    const char* field;
    const char* pasted;
    const char* shown;
    int stored;
    const char* notice;
  };
  const Case cases[] = {
      {"edit_macro_delay_time", "5405abc99999999", "25", 25,
       "\"5405abc99999999\" is refused: enter a whole number from 0 to 32767."},
      {"edit_macro_delay_time", "99999999", "25", 25,
       "\"99999999\" is refused: enter a whole number from 0 to 32767."},
      {"edit_macro_delay_time", "32767", "32767", 32767, ""},
      {"edit_macro_repeat_times", "300", "2", 2,
       "\"300\" is refused: enter a whole number from 0 to 255."},
      {"edit_macro_repeat_times", "-1", "2", 2,
       "\"-1\" is refused: enter a whole number from 0 to 255."},
      {"edit_macro_repeat_times", "255", "255", 255, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.pasted);
    open(macroXml("gpsel=\"0\" dlmode=\"1\" period=\"25\"",
                  "<group id=\"0\" repeat=\"2\" name=\"g\"/>"));
    auto* edit = child<QLineEdit>(c.field);
    QGuiApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
    edit->setFocus();
    edit->selectAll();
    QTest::keySequence(edit, QKeySequence::Paste);
    deliver();
    EXPECT_EQ(edit->text(), c.shown);
    const MacroFileContents file = saved();
    EXPECT_EQ(std::string(c.field) == "edit_macro_delay_time" ? file.settings.period
                                                              : file.groups[0].info.repeat,
              c.stored);
    auto* notice = child<QLabel>("text_input_notice");
    EXPECT_EQ(notice->isVisible() ? notice->text().toStdString() : std::string(), c.notice);
    dialog.reset();
    requests.reset();
    store.reset();
    config.reset();
    settle();
  }
}

TEST_F(MacroDialogTest, DeletingAGroupAsksFirstAndSelectsTheGroupThatTakesItsPlace) {
  open(macroXml("gpsel=\"1\"",
                "<group id=\"0\" name=\"a\"/><group id=\"1\" name=\"b\"><item "
                "name=\"A\" code=\"30\"/></group><group id=\"2\" name=\"c\"/>"));
  answer = false;
  click("groupDel");
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked[0], "Delete the group \"b\" and its 1 item(s)?");
  EXPECT_EQ(saved().groups.size(), 3u);

  answer = true;
  struct Step {
    int row;  // selected after the delete, -1 none
    const char* name;
  };
  for (const Step& step : {Step{1, "c"}, Step{0, "a"}, Step{-1, ""}}) {
    click("groupDel");
    const MacroFileContents file = saved();
    EXPECT_EQ(file.settings.gpsel, step.row);
    auto* view = child<QListView>("macro_group");
    EXPECT_EQ(view->selectionModel()->hasSelection() ? view->currentIndex().row() : -1, step.row);
    if (step.row >= 0) {
      EXPECT_EQ(file.groups[static_cast<std::size_t>(step.row)].info.name, step.name);
    }
  }
  EXPECT_TRUE(saved().groups.empty());
  EXPECT_EQ(asked.size(), 4);
}

// The window manager may still minimise the dialog: its owner goes with it, and restoring the
// owner (from the tray, say) brings the dialog back.
TEST_F(MacroDialogTest, TheDialogIsNeverMinimisedWithoutItsOwner) {
  QWidget owner;
  owner.show();
  open();
  dialog.reset();
  openDialog(CoordButtonInfo{}, &owner);
  EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMinimizeButtonHint);
  auto* minimise = child<QWidget>("btnMin");
  EXPECT_TRUE(!minimise || !minimise->isVisible());

  dialog->setWindowState(Qt::WindowMinimized);
  deliver();
  EXPECT_TRUE(owner.isMinimized());
  owner.setWindowState(Qt::WindowNoState);
  deliver();
  EXPECT_FALSE(dialog->isMinimized());
  EXPECT_TRUE(dialog->isVisible());
  dialog.reset();  // before its owner, which would delete it too
}

}  // namespace
}  // namespace kb::test
