// The key dialog in the real program: the main window offscreen on the real hidraw path, with
// the keyboard emulated behind a faked node. A click on the key-assignment picture opens the
// dialog modally, as the application does; what is chosen in it reaches the keyboard, and the
// panel's marks of reassigned keys follow the keyboard's key code table.

#include "app/AppHarness.h"

#include "records/LinkState.h"
#include "state/SharedKeys.h"
#include "ui/controls/CoordButtonImage.h"
#include "ui/macro/MacroRecordDlg.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <linux/input-event-codes.h>

namespace kb::test {
namespace {

constexpr const char* kConfig =
    R"(<funkey><key name="Mute" code="226"/><key name="Play" code="205"/></funkey>)"
    R"(<combkey><key name="Copy" code="224:0,6:0"/></combkey>)";

class KeyDialogTest : public AppTest {
 protected:
  // Starts the program on the keyboard and makes a key click open the dialog modally; each
  // opening runs `steps` in it.
  void startConnected() {
    plug();
    start(kConfig);
    auto* label = child<QLabel>("statever");
    ASSERT_TRUE(pumpUntil([&] { return label->text() == QLatin1String("Connected"); }));
    deliver();  // the connect sequence's results reach the panel
    window->panel().setKeyDialogRunner([this](const QString& name, const CoordButtonInfo& key) {
      ++openings;
      MacroRecordDlg dialog(name, key, window.get());
      QTimer::singleShot(0, &dialog, [this, &dialog] { steps(dialog); });
      dialog.exec();
    });
    picture = child<CoordButtonImage>("cbimg_macro_record");
    ASSERT_TRUE(picture);
    for (const CoordButtonInfo& key : picture->keys()) {
      if (key.name == "F1") position = key.position;
    }
    ASSERT_GE(position, 0);
    ASSERT_TRUE(picture->isVisible());
  }

  // A click on the key as the window gets it (the picture follows its host window's mouse).
  void clickKey() {
    const KeyRect& rect = picture->keys()[static_cast<std::size_t>(position)].rect;
    QWidget* host = picture->window();
    const QPoint centre =
        picture->mapTo(host, QPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
    QTest::mouseClick(host->windowHandle(), Qt::LeftButton, {}, centre);
    settle();
  }

  macro_code_t keyboardCode() const {
    return emulator.model().keyCodes[static_cast<std::size_t>(position)];
  }
  bool marked() const { return picture->keys()[static_cast<std::size_t>(position)].marked; }

  // The user steps to the page with the arrow keys on the tab row.
  static void showPage(MacroRecordDlg& dialog, int page) {
    QTabBar* bar =
        dialog.findChild<QTabWidget*>(QStringLiteral("tab_macro_mode_selection"))->tabBar();
    bar->setFocus();
    while (bar->currentIndex() > page) QTest::keyClick(bar, Qt::Key_Left);
    while (bar->currentIndex() < page) QTest::keyClick(bar, Qt::Key_Right);
  }
  static void press(MacroRecordDlg& dialog, const char* button) {
    auto* b = dialog.findChild<QAbstractButton*>(QString::fromLatin1(button));
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
  }
  static void key(MacroRecordDlg& dialog, QEvent::Type type, unsigned evdev) {
    QKeyEvent event(type, Qt::Key_unknown, Qt::NoModifier, evdev + 8, 0, 0);
    QCoreApplication::sendEvent(dialog.windowHandle(), &event);
  }

  std::function<void(MacroRecordDlg&)> steps;
  CoordButtonImage* picture = nullptr;
  int position = -1;
  int openings = 0;
};

TEST_F(KeyDialogTest, EachPageReachesTheKeyboardAndDeleteRestoresTheKey) {
  startConnected();
  ASSERT_FALSE(marked());

  steps = [](MacroRecordDlg& dialog) {  // a media key
    showPage(dialog, 2);
    QTest::keyClick(dialog.findChild<QComboBox*>(QStringLiteral("cmb_media_keys")), Qt::Key_Down);
    press(dialog, "btnOK");
  };
  clickKey();
  ASSERT_EQ(openings, 1);
  ASSERT_TRUE(pumpUntil([&] { return keyboardCode() == macro_code_t::make(2, 205); }))
      << std::hex << keyboardCode().word;
  EXPECT_TRUE(pumpUntil([&] { return marked(); }));

  // Opened again, the dialog shows the media key; OK without a change leaves the key alone.
  int page = -1;
  int mediaKey = -1;
  steps = [&](MacroRecordDlg& dialog) {
    page =
        dialog.findChild<QTabWidget*>(QStringLiteral("tab_macro_mode_selection"))->currentIndex();
    mediaKey = dialog.findChild<QComboBox*>(QStringLiteral("cmb_media_keys"))->currentIndex();
    press(dialog, "btnOK");
  };
  const std::size_t reports = emulator.receivedReports().size();
  clickKey();
  ASSERT_EQ(openings, 2);
  EXPECT_EQ(page, 2);
  EXPECT_EQ(mediaKey, 1);
  settle();
  deliver();
  EXPECT_EQ(emulator.receivedReports().size(), reports);

  steps = [](MacroRecordDlg& dialog) {  // a key combination
    showPage(dialog, 3);
    press(dialog, "btnOK");
  };
  clickKey();
  ASSERT_TRUE(pumpUntil([&] { return keyboardCode().type() == MacroCodeSlotBase; }));
  const MacroSlotRecord combination = emulator.model().macroSlots[keyboardCode().value()];
  EXPECT_EQ(combination.getName(), "Copy");
  EXPECT_EQ(combination.eventCount, 4);
  EXPECT_EQ(combination.events[0].usage, 0xE0);
  EXPECT_EQ(combination.events[2].usage, 0x06);

  steps = [](MacroRecordDlg& dialog) {  // a recorded macro
    showPage(dialog, 0);
    press(dialog, "groupAdd");
    settle();
    QCoreApplication::processEvents();
    press(dialog, "chk_macro_record");
    key(dialog, QEvent::KeyPress, KEY_B);
    key(dialog, QEvent::KeyRelease, KEY_B);
    QTest::keyClick(dialog.findChild<QComboBox*>(QStringLiteral("macro_play_mode")), Qt::Key_Down);
    press(dialog, "btnOK");
  };
  clickKey();
  ASSERT_TRUE(pumpUntil([&] {
    const macro_code_t code = keyboardCode();
    return code.type() == MacroCodeSlotBase &&
           emulator.model().macroSlots[code.value()].getName().rfind("Group", 0) == 0;
  }));
  const MacroSlotRecord macro = emulator.model().macroSlots[keyboardCode().value()];
  ASSERT_EQ(macro.eventCount, 2);
  EXPECT_EQ(macro.events[0].usage, 0x05);  // B
  EXPECT_TRUE(macro.events[0].pressed());
  EXPECT_FALSE(macro.events[1].pressed());
  EXPECT_TRUE(marked());

  steps = [](MacroRecordDlg& dialog) { press(dialog, "btnDelete"); };
  clickKey();
  ASSERT_TRUE(pumpUntil([&] { return keyboardCode().word == 0; }));
  EXPECT_TRUE(pumpUntil([&] { return !marked(); }));
}

// Enter in a field or list leaves the dialog open and the key alone; Escape cancels.
TEST_F(KeyDialogTest, EnterDoesNotAssignTheKeyAndEscapeCancels) {
  startConnected();
  bool openAfterEnter = false;
  int result = -1;
  steps = [&](MacroRecordDlg& dialog) {
    showPage(dialog, 2);
    auto* media = dialog.findChild<QComboBox*>(QStringLiteral("cmb_media_keys"));
    QTest::keyClick(media, Qt::Key_Down);
    QTest::keyClick(media, Qt::Key_Return);
    QTest::keyClick(dialog.findChild<QLineEdit*>(QStringLiteral("edit_macro_repeat_times")),
                    Qt::Key_Return);
    openAfterEnter = dialog.isVisible() && dialog.result() == 0;
    QTest::keyClick(media, Qt::Key_Escape);
    result = dialog.result();
  };
  const std::size_t reports = emulator.receivedReports().size();
  clickKey();
  ASSERT_EQ(openings, 1);
  EXPECT_TRUE(openAfterEnter);
  EXPECT_EQ(result, MacroRecordDlg::kResultCancel);
  settle();
  deliver();
  EXPECT_EQ(emulator.receivedReports().size(), reports);
  EXPECT_EQ(keyboardCode().word, 0);
}

}  // namespace
}  // namespace kb::test
