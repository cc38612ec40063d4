// The dialog against the keyboard logic and an emulated keyboard (in-process backend): what
// the user does in the dialog ends up in the keyboard's key code table and macro slots, and
// the key code table that the keyboard reports back reaches the panel's peer.

#include "macro/MacroDialogFixture.h"

#include <QComboBox>
#include <QListView>
#include <QTabBar>
#include <QTabWidget>

#include <linux/input-event-codes.h>

#include "device/HidDevice.h"
#include "emulator/EmulatorHidBackend.h"
#include "emulator/InProcessKeyboard.h"
#include "emulator/KeyboardEmulator.h"
#include "keyboard/KeyboardLogic.h"

namespace kb::test {
namespace {

constexpr int kKey = 7;

class EndToEndTest : public MacroDialogTest {
 protected:
  ~EndToEndTest() override {
    dialog.reset();
    settle();
    logic.reset();
    settle();
  }

  // The stores, then the keyboard logic with the emulated keyboard plugged in and read.
  void connect() {
    open();
    dialog.reset();
    backend.plug(kInProcessKeyboardPath, &emulator);
    logic = std::make_unique<KeyboardLogic>(device);
    settle();
  }

  void openDialog(int page) {
    CoordButtonInfo key;
    key.position = kKey;
    dialog = std::make_unique<MacroRecordDlg>(QStringLiteral("F1"), key);
    dialog->show();
    deliver();
    QTabBar* bar = child<QTabWidget>("tab_macro_mode_selection")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
    deliver();
  }

  void closeWith(const char* button) {
    click(button);
    settle();
    deliver();
    dialog.reset();
  }

  macro_code_t keyboardCode() const { return emulator.model().keyCodes[kKey]; }
  macro_code_t panelCode() {
    deliver();
    return panelCodes.data()[kKey];
  }

  KeyboardEmulator emulator{KeyboardModel::factoryDefaults()};
  EmulatorHidBackend backend;
  HidDevice device{backend};
  KeyCodesValue panelCodes;  // the panel's key code table
  std::unique_ptr<KeyboardLogic> logic;
};

TEST_F(EndToEndTest, EachPageAssignsTheKeyOnTheKeyboardAndDeleteRestoresIt) {
  connect();

  openDialog(1);
  click("btn_single_key_capture");
  press(KEY_RIGHTCTRL);
  release(KEY_RIGHTCTRL);
  closeWith("btnOK");
  EXPECT_EQ(keyboardCode(), macro_code_t::make(MacroCodeKey, 0xE4));
  EXPECT_EQ(panelCode(), keyboardCode());
  EXPECT_GT(panelCode().word, 0xFFF);  // marked as reassigned on the panel

  openDialog(2);
  QTest::keyClick(child<QComboBox>("cmb_media_keys"), Qt::Key_Down);
  closeWith("btnOK");
  EXPECT_EQ(keyboardCode(), macro_code_t::make(MacroCodeKey, 205));

  openDialog(0);
  closeWith("btnDelete");
  EXPECT_EQ(keyboardCode(), macro_code_t::make(MacroCodeOwnFunction, 0));
  EXPECT_EQ(panelCode().word, 0);
}

TEST_F(EndToEndTest, AMacroAndAKeyCombinationAreDownloadedIntoFreeSlots) {
  connect();

  openDialog(0);
  click("groupAdd");  // "Group 0", id 0
  click("chk_macro_record");
  press(KEY_A);
  release(KEY_A);
  QTest::keyClick(child<QComboBox>("macro_play_mode"), Qt::Key_Down);  // play mode 1
  deliver();
  closeWith("btnOK");
  // Slot 0 stands for the group; the first slot no group uses is 1.
  EXPECT_EQ(keyboardCode(), macro_code_t::make(MacroCodeSlotBase, 1));
  const MacroSlotRecord macro = emulator.model().macroSlots[1];
  EXPECT_EQ(macro.getName(), "Group 0");
  EXPECT_EQ(macro.repeat, 1);
  ASSERT_EQ(macro.eventCount, 2);
  EXPECT_EQ(macro.events[0].usage, 0x04);
  EXPECT_TRUE(macro.events[0].pressed());
  EXPECT_FALSE(macro.events[1].pressed());
  EXPECT_EQ(panelCode(), keyboardCode());

  // "Group 0" now stands for slot 1, so slot 0 is the free one.
  openDialog(3);
  closeWith("btnOK");
  const MacroSlotRecord combination = emulator.model().macroSlots[0];
  EXPECT_EQ(keyboardCode(), macro_code_t::make(MacroCodeSlotBase, 0));
  EXPECT_EQ(combination.getName(), "Copy");
  ASSERT_EQ(combination.eventCount, 4);
  EXPECT_EQ(combination.events[1].usage, 0x06);
  EXPECT_EQ(combination.events[3].usage, 0xE0);
}

// With the first play mode too the macro is kept in a slot of the keyboard, and the key's
// dialog opens again on the group that was given to it.
TEST_F(EndToEndTest, AMacroWithTheFirstPlayModeIsKeptAndTheKeyOpensOnItsGroup) {
  connect();
  openDialog(0);
  click("groupAdd");  // "Group 0"
  click("groupAdd");  // "Group 1", selected
  click("chk_macro_record");
  press(KEY_B);
  release(KEY_B);
  closeWith("btnOK");

  const macro_code_t code = keyboardCode();
  EXPECT_EQ(code.type(), MacroCodeMacroFirstPlayMode);
  ASSERT_TRUE(code.playsMacroSlot());
  const MacroSlotRecord macro = emulator.model().macroSlots[code.value()];
  EXPECT_EQ(macro.getName(), "Group 1");
  ASSERT_EQ(macro.eventCount, 2);
  EXPECT_EQ(macro.events[0].usage, 0x05);

  CoordButtonInfo key;
  key.position = kKey;
  dialog = std::make_unique<MacroRecordDlg>(QStringLiteral("F1"), key);
  dialog->show();
  deliver();
  EXPECT_EQ(child<QListView>("macro_group")->currentIndex().row(), 1);
}

}  // namespace
}  // namespace kb::test
