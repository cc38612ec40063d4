// The recorder and the keyboard hook: key events as the window system delivers them (to the
// dialog's window, with the evdev code + 8 as native scan code) become items of the selected
// group, or the single key; what is not claimed reaches the focused control.

#include "macro/MacroDialogFixture.h"

#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QWindow>

#include <linux/input-event-codes.h>

#include "ui/macro/KeyboardHook.h"
#include "ui/macro/MacroItemModel.h"

namespace kb::test {
namespace {

// Counts the key events that reach the focused control of a window (rather than only the
// window), once each: an event that the control does not take goes on to its parents.
class ControlKeys final : public QObject {
 public:
  ControlKeys() { qApp->installEventFilter(this); }
  ~ControlKeys() override { qApp->removeEventFilter(this); }
  int presses = 0;
  int releases = 0;

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget || !widget->window()->windowHandle() ||
        widget->window()->windowHandle()->focusObject() != receiver)
      return false;
    if (event->type() == QEvent::KeyPress) ++presses;
    if (event->type() == QEvent::KeyRelease) ++releases;
    return false;
  }
};

const std::string kEmptyGroup = "<group id=\"0\" repeat=\"1\" name=\"g\"/>";

class RecorderTest : public MacroDialogTest {
 protected:
  void openRecording(const std::string& settings, const std::string& groups = kEmptyGroup) {
    open(macroXml(settings, groups));
    dialog->recorder().setClock([this] { return now; });
    click("chk_macro_record");
  }

  std::vector<MacroRecordGpItem> items() {
    const MacroFileContents file = saved();
    return file.groups.empty() ? std::vector<MacroRecordGpItem>{} : file.groups[0].items;
  }

  std::int64_t now = 1000;
};

TEST_F(RecorderTest, RecordsPressesAndReleasesWithTheDelayOfEachDelayMode) {
  struct Case {
    const char* settings;
    std::vector<std::int32_t> delays;
  };
  const Case cases[] = {
      {"gpsel=\"0\" dlmode=\"1\" period=\"30\"", {30, 30, 30, 0}},
      {"gpsel=\"0\" dlmode=\"2\" period=\"30\"", {0, 0, 0, 0}},
      {"gpsel=\"0\" dlmode=\"0\" period=\"30\"", {60, 150, 50, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    openRecording(c.settings);
    auto* box = child<QAbstractButton>("chk_macro_record");
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(box->text(), "Stop record");
    now = 1040;
    press(KEY_A);
    EXPECT_EQ(dialog->itemModel().rowCount(), 1);  // shown as it is pressed
    now = 1100;
    press(KEY_B);
    now = 1250;
    release(KEY_B);
    now = 1300;
    release(KEY_A);
    const std::vector<MacroRecordGpItem> expected = {{0x1E, 1, c.delays[0], "A"},
                                                     {0x30, 1, c.delays[1], "B"},
                                                     {0x30, 0, c.delays[2], "B"},
                                                     {0x1E, 0, c.delays[3], "A"}};
    EXPECT_EQ(items(), expected);
    EXPECT_EQ(dialog->itemModel().rowCount(), 4);
    click("chk_macro_record");
    EXPECT_EQ(box->text(), "Start record");
    EXPECT_FALSE(KeyboardHook::installed());
    dialog.reset();
    requests.reset();
    store.reset();
    config.reset();
    settle();
  }
}

TEST_F(RecorderTest, MeasuredDelaysStartWhenTheRecordingStarts) {
  now = 5000;  // recording starts at 5000; the group already holds an item
  openRecording("gpsel=\"0\" dlmode=\"0\"",
                "<group id=\"0\" name=\"g\"><item name=\"Q\" code=\"16\" state=\"0\"/></group>");
  now = 5040;
  press(KEY_A);
  const auto recorded = items();
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_EQ(recorded[0].delay, 40);
}

TEST_F(RecorderTest, AHeldKeyIsOnePressAndALeadingReleaseIsNotRecorded) {
  openRecording("gpsel=\"0\" dlmode=\"2\"");
  EXPECT_TRUE(sendKey(QEvent::KeyRelease, KEY_LEFTSHIFT));  // held before recording started
  EXPECT_TRUE(items().empty());
  press(KEY_A);
  for (int i = 0; i < 5; ++i) {
    sendKey(QEvent::KeyRelease, KEY_A, true);
    sendKey(QEvent::KeyPress, KEY_A, true);
  }
  release(KEY_A);
  const std::vector<MacroRecordGpItem> expected = {{0x1E, 1, 0, "A"}, {0x1E, 0, 0, "A"}};
  EXPECT_EQ(items(), expected);
}

TEST_F(RecorderTest, ExtendedAndUnknownKeys) {
  openRecording("gpsel=\"0\" dlmode=\"2\"");
  press(KEY_RIGHTCTRL);
  EXPECT_TRUE(sendKey(QEvent::KeyPress, KEY_F13));  // swallowed, not in the key table
  release(KEY_RIGHTCTRL);
  const std::vector<MacroRecordGpItem> expected = {{0x11D, 1, 0, "CtrlRight"},
                                                   {0x11D, 0, 0, "CtrlRight"}};
  EXPECT_EQ(items(), expected);
}

TEST_F(RecorderTest, DialogKeysAndShortcutsAreRecordedNotActedOn) {
  openRecording("gpsel=\"0\" dlmode=\"2\"");
  ControlKeys control;
  child<QAbstractButton>("btnOK")->setFocus();
  for (unsigned key : {KEY_ENTER, KEY_ESC, KEY_TAB, KEY_SPACE, KEY_LEFTALT, KEY_F4}) {
    QKeyEvent shortcut(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier, key + 8, 0, 0);
    shortcut.ignore();
    QCoreApplication::sendEvent(QApplication::focusWidget(), &shortcut);
    EXPECT_TRUE(shortcut.isAccepted()) << key;  // taken from the shortcut map
    press(key);
  }
  for (unsigned key : {KEY_F4, KEY_LEFTALT, KEY_SPACE, KEY_TAB, KEY_ESC, KEY_ENTER}) release(key);
  EXPECT_EQ(items().size(), 12u);
  EXPECT_EQ(control.presses + control.releases, 0);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), 0);
  EXPECT_TRUE(requests->received().empty());
  EXPECT_TRUE(child<QAbstractButton>("btnOK")->hasFocus());
}

TEST_F(RecorderTest, KeysPassWhileNotRecording) {
  open(macroXml("gpsel=\"0\" dlmode=\"2\"", kEmptyGroup));
  ControlKeys control;
  press(KEY_A);
  release(KEY_A);
  EXPECT_EQ(control.presses, 1);
  EXPECT_EQ(control.releases, 1);
  EXPECT_TRUE(items().empty());

  // Without a selected group the record box does not stay checked.
  dialog.reset();
  store.reset();
  settle();
  store = std::make_unique<MacroStore>(folder / "none.xml");
  dialog = std::make_unique<MacroRecordDlg>(QStringLiteral("F1"), CoordButtonInfo{});
  dialog->show();
  deliver();
  click("chk_macro_record");
  EXPECT_FALSE(child<QAbstractButton>("chk_macro_record")->isChecked());
  EXPECT_FALSE(KeyboardHook::installed());
}

TEST_F(RecorderTest, RecordingPausesWhileTheApplicationIsInactive) {
  openRecording("gpsel=\"0\" dlmode=\"2\"");
  ControlKeys control;
  emit qApp->applicationStateChanged(Qt::ApplicationInactive);
  press(KEY_A);
  release(KEY_A);
  EXPECT_TRUE(items().empty());
  EXPECT_EQ(control.presses, 1);
  emit qApp->applicationStateChanged(Qt::ApplicationActive);
  press(KEY_B);
  const std::vector<MacroRecordGpItem> expected = {{0x30, 1, 0, "B"}};
  EXPECT_EQ(items(), expected);
}

// Until the user starts the capture, Tab, Escape and the other keys work the dialog; the
// capture takes one press, lets its release through and ends, and its button ends it too.
TEST_F(RecorderTest, TheSingleKeyPageCapturesOnePressOnlyOnceStarted) {
  open(macroXml("page=\"1\" gpsel=\"0\"", kEmptyGroup));
  auto* capture = child<QAbstractButton>("btn_single_key_capture");
  EXPECT_EQ(capture->text(), "Capture a key");
  ControlKeys control;
  press(KEY_TAB);
  release(KEY_TAB);
  EXPECT_EQ(control.presses, 1);
  EXPECT_EQ(saved().settings.singlekey, 0);

  click("btn_single_key_capture");
  EXPECT_TRUE(capture->isChecked());
  EXPECT_EQ(capture->text(), "Stop capture");
  press(KEY_RIGHTCTRL);
  EXPECT_EQ(control.presses, 1);
  release(KEY_RIGHTCTRL);
  EXPECT_EQ(control.releases, 2);
  EXPECT_EQ(saved().settings.singlekey, 0x11D);
  EXPECT_EQ(child<QLabel>("edit_single_key")->text(), "CtrlRight");
  EXPECT_FALSE(capture->isChecked());
  EXPECT_EQ(capture->text(), "Capture a key");
  press(KEY_A);  // the capture has ended
  EXPECT_EQ(control.presses, 2);

  click("btn_single_key_capture");
  click("btn_single_key_capture");  // ended by its button before a key came
  press(KEY_TAB);
  EXPECT_EQ(control.presses, 3);
  EXPECT_EQ(saved().settings.singlekey, 0x11D);
  EXPECT_TRUE(items().empty());
  press(KEY_ESC);
  EXPECT_EQ(control.presses, 4);
}

TEST_F(RecorderTest, AGroupListChangedByAPeerIsNotOverwrittenByTheNextItem) {
  openRecording("gpsel=\"0\" dlmode=\"2\"",
                "<group id=\"0\" name=\"old\"><item name=\"Q\" code=\"16\"/></group>");
  {
    // The keyboard logic replaces the groups with those of its macro slots.
    MacroGroupList peer;
    MacroRecordGroup group;
    group.setId(4);
    group.setName("from the keyboard");
    group.setItems({{0x2E, 1, 7, "C"}});
    peer.container()->assign(1, group);
    peer.publishPeers(0, false);
    deliver();
  }
  press(KEY_A);
  const MacroFileContents file = saved();
  ASSERT_EQ(file.groups.size(), 1u);
  EXPECT_EQ(file.groups[0].info.name, "from the keyboard");
  const std::vector<MacroRecordGpItem> expected = {{0x2E, 1, 0, "C"}, {0x1E, 1, 0, "A"}};
  EXPECT_EQ(file.groups[0].items, expected);
  EXPECT_EQ(dialog->itemModel().rowCount(), 2);
}

TEST_F(RecorderTest, TheHookGoesWhenTheDialogCloses) {
  openRecording("gpsel=\"0\" dlmode=\"2\"");
  EXPECT_TRUE(KeyboardHook::installed());
  click("btnCancel");
  EXPECT_FALSE(KeyboardHook::installed());
  EXPECT_FALSE(KeyboardHook::removeListener(&dialog->recorder()));
}

}  // namespace
}  // namespace kb::test
