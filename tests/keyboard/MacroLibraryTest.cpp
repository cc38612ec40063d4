// The macro library (macro.xml through its store) beside a keyboard that holds macros in its
// slots: what the user does to the library is saved at once and kept, whatever the keyboard's
// connect sequence brings, and reading the same keyboard again changes nothing.

#include "LogicFixture.h"
#include "files/MacroStore.h"
#include "records/KeyTable.h"
#include "support/Settle.h"
#include "support/TempFolder.h"
#include "support/WaitUntil.h"

#include <chrono>
#include <memory>

namespace kb::test {
namespace {

using namespace std::chrono_literals;

// The store is built before the peers, so that they start from the file.
class MacroLibrary : public testing::Test {
 protected:
  MacroLibrary() : emulator(testKeyboard()) {}
  ~MacroLibrary() override {
    logic.reset();
    settle();
  }

  void start() {
    store = std::make_unique<MacroStore>(folder / "macro.xml");
    panel = std::make_unique<PanelPeers>();
    backend.plug(kInProcessKeyboardPath, &emulator);
    logic = std::make_unique<KeyboardLogic>(device, kRetryPause);
  }
  void replug() {
    backend.unplug(kInProcessKeyboardPath);
    onHidRemoval(device, kInProcessKeyboardPath, logic->connectionWriter());
    settle();
    backend.plug(kInProcessKeyboardPath, &emulator);
    onHidArrival(device, kInProcessKeyboardPath, logic->connectionWriter());
    settle();
  }
  // Read under the value's lock: the dispatcher may be delivering to it meanwhile.
  LinkState state() const {
    std::lock_guard lock(panel->keys.linkState.mutex());
    return linkStateFromInt(panel->keys.linkState.selected());
  }
  std::vector<std::string> library() { return groupNames(panel->groups); }

  TempFolder folder;
  KeyboardEmulator emulator;
  EmulatorHidBackend backend;
  HidDevice device{backend};
  std::unique_ptr<MacroStore> store;
  std::unique_ptr<PanelPeers> panel;
  std::unique_ptr<KeyboardLogic> logic;
};

MacroRecordGroup userGroup(std::int32_t id, const char* name) {
  MacroRecordGroup group;
  group.setId(id);
  group.setName(name);
  const KeyTableRow& key = keyByHidUsage(0x04);
  group.setItems({{key.code(), 1, 40, "a"}, {key.code(), 0, 0, "a"}});
  return group;
}

// A group made while a slow keyboard is being read reaches macro.xml before the reading ends,
// and is still there, beside the keyboard's slot groups, when it has ended.
TEST_F(MacroLibrary, AGroupMadeDuringTheConnectIsSavedAtOnceAndKept) {
  emulator.setLatency(20ms);
  start();
  ASSERT_TRUE(waitUntil([&] { return emulator.transferCount() > 4; }));
  ASSERT_EQ(state(), LinkState::Connecting);

  panel->groups.pushBack(userGroup(0, "Mine"));
  ASSERT_TRUE(
      waitUntil([&] { return folder.read("macro.xml").find("Mine") != std::string::npos; }));
  // Saved without waiting for the keyboard.
  EXPECT_EQ(state(), LinkState::Connecting);

  emulator.setLatency(0us);
  settle();
  EXPECT_EQ(state(), LinkState::Connected);
  EXPECT_EQ(library(), (std::vector<std::string>{"0:Mine", "3:Copy", "4:Hello"}));
  const std::string saved = folder.read("macro.xml");
  for (const char* name : {"Mine", "Copy", "Hello"})
    EXPECT_NE(saved.find(name), std::string::npos) << name;
}

// The keyboard holds macros in two slots; macro.xml holds the group that went into slot 4 as
// it was recorded (other item names and delays than the keyboard keeps) and a group of the
// user's that is in no slot but has id 3. Three connects in a row leave the library and the
// file as the first left them: no group twice, every id valid and distinct.
TEST_F(MacroLibrary, ConnectingAgainChangesNeitherTheLibraryNorTheFile) {
  MacroRecordGroup hello = macroGroup(4, emulator.model().macroSlots[4]);
  MacroRecordGroup::Items recorded = hello.items();
  for (MacroRecordGpItem& item : recorded) {
    item.name = "recorded";
    item.delay = 77;
  }
  hello.setItems(recorded);
  hello.setName("Hello world, a name too long for the keyboard's slot name field");
  {
    MacroStore seed(folder / "macro.xml");
    seed.groups().container()->push_back(userGroup(3, "Mine"));
    seed.groups().container()->push_back(hello);
    seed.groups().publishAll(0, true);
    settle();
  }
  start();
  settle();
  const std::vector<std::string> first = library();
  const std::string firstFile = folder.read("macro.xml");
  EXPECT_EQ(first, (std::vector<std::string>{"0:Mine", "4:" + hello.name(), "3:Copy"}));
  EXPECT_EQ(firstFile.find(R"(id="-1")"), std::string::npos);

  for (int again = 0; again < 2; ++again) {
    SCOPED_TRACE(again);
    replug();
    EXPECT_EQ(state(), LinkState::Connected);
    EXPECT_EQ(library(), first);
    EXPECT_EQ(folder.read("macro.xml"), firstFile);
  }
}

}  // namespace
}  // namespace kb::test
