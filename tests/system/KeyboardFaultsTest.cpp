// The keyboard logic over the real Linux device code (libudev enumeration, hidraw ioctls)
// against emulated keyboards in a umockdev testbed, when the keyboard fails, refuses this
// user, or shares the desk with a second keyboard. Runs under umockdev-wrapper.
#include "SaneKeyboard.h"
#include "TestbedTest.h"
#include "device/HidDiscovery.h"
#include "device/HidHotplug.h"
#include "keyboard/KeyboardLogic.h"
#include "keyboard/PanelPeers.h"
#include "platform/LinuxHidBackend.h"
#include "support/Settle.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>

namespace kb {
namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kRetryPause{1};

class KeyboardFaults : public TestbedTest {
 protected:
  void TearDown() override {
    logic.reset();
    test::settle();
    TestbedTest::TearDown();
  }

  PluggedHidDevice plug(KeyboardEmulator& keyboard) {
    return TestbedTest::plug({.emulator = &keyboard});
  }

  void start() {
    logic = std::make_unique<KeyboardLogic>(device, kRetryPause);
    test::settle();
  }

  void stop() {
    logic.reset();
    test::settle();
  }

  LinkState state() const { return linkStateFromInt(panel->keys.linkState.selected()); }

  // A key, a key colour and a lighting register changed as the panel and the key dialog do.
  void editKeyColourAndRegister() {
    macrokey_pack_t request{};
    request.type = MacroCodeKey;
    request.keyIndex = 5;
    request.value = 0x2C;
    panel->request.selected() = request;
    panel->request.publishPeers(0, true);
    std::vector<rgba_t> colours(panel->keyColours.data(),
                                panel->keyColours.data() + panel->keyColours.count());
    colours[3] = {1, 2, 3, 255};
    panel->keyColours.writeArrayEx(colours.data(), static_cast<int>(colours.size()), 0, false,
                                   false);
    panel->keys.selectingKeys.selected().foreBrightness = 99;
    panel->keys.selectingKeys.publishPeers(0, false);
    test::settle();
  }

  // What the keyboard holds after those edits, when it had been read in full.
  static KeyboardModel edited(KeyboardModel model) {
    model.keyCodes[5] = macro_code_t::make(MacroCodeKey, 0x2C);
    model.colourSets[model.colourSet][3] = {1, 2, 3, 255};
    const std::size_t modes = model.modes.size();
    model.registers[model.currentProfile * modes + model.currentModes[model.currentProfile]]
        .foreBrightness = 99;
    return model;
  }

  LinuxHidBackend backend;
  HidDevice device{backend};
  std::unique_ptr<test::PanelPeers> panel = std::make_unique<test::PanelPeers>();
  std::unique_ptr<KeyboardLogic> logic;
};

bool sameContents(const KeyboardModel& a, const KeyboardModel& b) {
  return a.keyCodes == b.keyCodes && a.colourSets == b.colourSets && a.registers == b.registers &&
         a.macroSlots == b.macroSlots && a.currentModes == b.currentModes &&
         a.currentProfile == b.currentProfile && a.colourSet == b.colourSet;
}

// One transfer fails with an I/O error, at every place of the connect sequence. When the
// keyboard answers again, the sequence is run anew and edits start from what was read; when it
// keeps failing, the window hears that it does not answer and no edit reaches the keyboard.
TEST_F(KeyboardFaults, AFailedTransferAnywhereInTheConnectNeverLetsAnUnreadTableBeWritten) {
  const KeyboardModel model = saneKeyboard();
  std::size_t transfers = 0;
  {
    KeyboardEmulator probe(model);
    const PluggedHidDevice plugged = plug(probe);
    start();
    ASSERT_EQ(state(), LinkState::Connected);
    transfers = probe.transferCount();
    stop();
    unplug(plugged);
  }
  ASSERT_GT(transfers, 50u);

  for (std::size_t failing = 0; failing < transfers; ++failing) {
    for (const bool answersAgain : {true, false}) {
      SCOPED_TRACE(testing::Message() << "transfer " << failing
                                      << (answersAgain ? ", answers again" : ", keeps failing"));
      panel = std::make_unique<test::PanelPeers>();
      KeyboardEmulator keyboard(model);
      keyboard.failTransfers(failing, answersAgain ? 1 : KeyboardLogic::kConnectAttempts);
      const PluggedHidDevice plugged = plug(keyboard);
      start();
      EXPECT_EQ(state(), answersAgain ? LinkState::Connected : LinkState::NotAnswering);

      editKeyColourAndRegister();
      EXPECT_TRUE(sameContents(keyboard.model(), answersAgain ? edited(model) : model));
      stop();
      unplug(plugged);
      if (testing::Test::HasFailure()) return;
    }
  }
}

// A second keyboard of the model neither takes over nor, unplugged, ends the connection to
// the one in use; when the one in use goes, the other is taken.
TEST_F(KeyboardFaults, TheKeyboardInUseStaysInUseBesideASecondOne) {
  KeyboardModel firstModel = saneKeyboard();
  KeyboardModel secondModel = saneKeyboard();
  secondModel.currentProfile = 2;
  KeyboardEmulator first(firstModel);
  KeyboardEmulator second(secondModel);

  for (const bool removeSecondFirst : {true, false}) {
    SCOPED_TRACE(removeSecondFirst ? "the second keyboard leaves" : "the first keyboard leaves");
    panel = std::make_unique<test::PanelPeers>();
    const PluggedHidDevice a = plug(first);
    start();
    ASSERT_EQ(state(), LinkState::Connected);
    const PluggedHidDevice b = plug(second);
    EXPECT_FALSE(onHidArrival(device, b.interfacePath, logic->connectionWriter()));
    test::settle();
    EXPECT_EQ(device.path, a.interfacePath);
    EXPECT_EQ(second.transferCount(), 0u);
    EXPECT_EQ(panel->keys.profileIndex.index(), 1u);

    if (removeSecondFirst) {
      unplug(b);
      onHidRemoval(device, b.interfacePath, logic->connectionWriter());
      test::settle();
      EXPECT_EQ(state(), LinkState::Connected);
      EXPECT_EQ(device.path, a.interfacePath);
      unplug(a);
      onHidRemoval(device, a.interfacePath, logic->connectionWriter());
      test::settle();
      EXPECT_EQ(state(), LinkState::Absent);
    } else {
      unplug(a);
      onHidRemoval(device, a.interfacePath, logic->connectionWriter());
      test::settle();
      EXPECT_EQ(state(), LinkState::Connected);
      EXPECT_EQ(device.path, b.interfacePath);
      EXPECT_EQ(panel->keys.profileIndex.index(), 2u);  // the second keyboard's
      unplug(b);
      onHidRemoval(device, b.interfacePath, logic->connectionWriter());
      test::settle();
      EXPECT_EQ(state(), LinkState::Absent);
    }
    stop();
    second.clearLog();
  }
}

// A node that exists but may not be opened by this user is told apart from no keyboard.
TEST_F(KeyboardFaults, ANodeThisUserMayNotOpenIsNoPermissionNotNoKeyboard) {
  KeyboardEmulator keyboard(saneKeyboard());
  plug(keyboard);
  // The testbed's folders are private to the user who made them; the node itself stays
  // readable and writable by its owner only, as without the udev rule.
  const char* root = std::getenv("UMOCKDEV_DIR");
  ASSERT_NE(root, nullptr);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_directory()) ::chmod(entry.path().c_str(), 0755);
  }
  ::chmod(root, 0755);
  const int answer = test::runWithoutPrivileges([] {
    LinuxHidBackend unprivileged;
    HidDevice refused(unprivileged);
    return openPresentKeyboard(refused) == kConnectionRefused && openWasRefused(refused) ? 1 : 0;
  });
  EXPECT_EQ(answer, 1);
}

}  // namespace
}  // namespace kb
