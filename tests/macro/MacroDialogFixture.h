#pragma once

// The macro dialog offscreen on the real layout, with the stores it works with: a ConfigStore
// read from a config.xml with two media keys and two key combinations, a MacroStore on a
// macro.xml that the test writes first, a peer of the key-assignment request that records
// what the dialog publishes, peers of the key code table and of the keyboard's link state
// (connected unless a test says otherwise), and answers to the dialog's questions.

#include "files/ConfigStore.h"
#include "files/MacroStore.h"
#include "gui/UiFixture.h"
#include "records/KeyboardRecords.h"
#include "records/LinkState.h"
#include "state/SharedKeys.h"
#include "support/Settle.h"
#include "support/TempFolder.h"
#include "ui/macro/MacroItemModel.h"
#include "ui/macro/MacroRecordDlg.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

namespace kb {

// Items as test failures show them.
inline void PrintTo(const MacroRecordGpItem& item, std::ostream* out) {
  *out << "{0x" << std::hex << item.code << std::dec << ", " << item.state << ", " << item.delay
       << ", \"" << item.name << "\"}";
}

}  // namespace kb

namespace kb::test {

inline constexpr const char* kConfigXml =
    "<funkey><key name=\"Mute\" code=\"226\"/><key name=\"Play\" code=\"205\"/></funkey>"
    "<combkey><key name=\"Copy\" code=\"224:0,6:0\"/><key name=\"Paste\" code=\"224:0,25:0\"/>"
    "</combkey>";

// A macro.xml with the given settings attributes and group elements.
inline std::string macroXml(const std::string& settings, const std::string& groups) {
  return "<record " + settings + ">" + groups + "</record>";
}

// The key-assignment requests that reach a peer of the request value.
class RequestPeer {
 public:
  using Value = AssignmentRequestValue;

  explicit RequestPeer(const macrokey_pack_t& start) {
    value_.selected() = start;
    value_.setHook(this,
                   [this](int, const macrokey_pack_t* items, int count, int, int index, int, int) {
                     std::lock_guard guard(lock_);
                     if (count > 0) received_.push_back(items[index]);
                   });
  }

  std::vector<macrokey_pack_t> received() {
    std::lock_guard guard(lock_);
    return received_;
  }

 private:
  std::mutex lock_;
  std::vector<macrokey_pack_t> received_;
  Value value_;
};

class MacroDialogTest : public testing::Test {
 protected:
  ~MacroDialogTest() override {
    dialog.reset();
    settle();
  }

  // Writes macro.xml, builds the stores and opens the dialog for key position 7, shown.
  void open(const std::string& macro = {}, const macrokey_pack_t& request = {}) {
    if (!macro.empty()) folder.write("macro.xml", macro);
    folder.write("config.xml", kConfigXml);
    config = std::make_unique<ConfigStore>();
    ASSERT_TRUE(config->load(folder / "config.xml").ok());
    store = std::make_unique<MacroStore>(folder / "macro.xml");
    requests = std::make_unique<RequestPeer>(request);
    CoordButtonInfo key;
    key.position = 7;
    key.name = "F1";
    openDialog(key);
  }

  // Opens the dialog for the key, shown, with the test answering its questions.
  void openDialog(const CoordButtonInfo& key, QWidget* owner = nullptr) {
    dialog = std::make_unique<MacroRecordDlg>(QString::fromStdString(key.name), key, owner);
    ASSERT_TRUE(dialog->isComplete());
    dialog->setQuestions(
        [this](const QString&, const QString& question) {
          asked << question;
          return answer;
        },
        [this](const QString&, const QString& message) { told << message; });
    dialog->show();
    deliver();
  }

  // The keyboard logic's side of the link state.
  void setLink(LinkState state) {
    link.selected() = static_cast<int>(state);
    link.publishPeers(0, true);
    deliver();
  }

  // The keyboard's key code table as the keyboard logic publishes it.
  void setKeyCode(std::size_t position, macro_code_t code) {
    std::vector<macro_code_t> codes(keyCodes.data(), keyCodes.data() + keyCodes.count());
    codes.at(position) = code;
    keyCodes.assign(codes.data(), static_cast<int>(codes.size()), false);
    keyCodes.publishPeers(0, true);
    deliver();
  }

  // Lets every published change reach its peers and the dialog's hooks run.
  void deliver() {
    for (int i = 0; i < 4; ++i) {
      settle();
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
  }

  template <class T>
  T* child(const char* name) {
    return dialog->findChild<T*>(QString::fromLatin1(name));
  }

  void clickTab(int page) {
    QTabBar* bar = child<QTabWidget>("tab_macro_mode_selection")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
    deliver();
  }

  void click(const char* name) {
    auto* button = child<QAbstractButton>(name);
    ASSERT_TRUE(button) << name;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    deliver();
  }

  // What macro.xml holds now.
  MacroFileContents saved() {
    deliver();
    return store->contents();
  }

  // A key event as the window system delivers it: to the dialog's window, with the evdev
  // code + 8 as native scan code.
  bool sendKey(QEvent::Type type, unsigned evdev, bool autoRepeat = false) {
    QKeyEvent event(type, Qt::Key_unknown, Qt::NoModifier, evdev + 8, 0, 0, QString(), autoRepeat);
    event.setAccepted(false);
    const bool handled = QCoreApplication::sendEvent(dialog->windowHandle(), &event);
    deliver();
    return handled;
  }
  void press(unsigned evdev) { sendKey(QEvent::KeyPress, evdev); }
  void release(unsigned evdev) { sendKey(QEvent::KeyRelease, evdev); }

  UiFixture ui;
  SharedKeys::LinkStateValue link{SharedKeys::kLinkState, static_cast<int>(LinkState::Connected),
                                  true};
  KeyCodesValue keyCodes;
  bool answer = true;  // to every question the dialog asks
  QStringList asked;
  QStringList told;
  TempFolder folder;
  std::unique_ptr<ConfigStore> config;
  std::unique_ptr<MacroStore> store;
  std::unique_ptr<RequestPeer> requests;
  std::unique_ptr<MacroRecordDlg> dialog;
};

}  // namespace kb::test
