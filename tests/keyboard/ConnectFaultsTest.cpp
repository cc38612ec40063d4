// The connect sequence against a keyboard that answers oddly, or leaves in the middle.

#include "LogicFixture.h"
#include "support/Settle.h"
#include "support/WaitUntil.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

namespace kb::test {
namespace {

using ConnectFaults = LogicTest;

TEST_F(ConnectFaults, CurrentSelectionsEqualToTheCountLeaveThePreviousOne) {
  struct Case {
    const char* name;
    std::function<void(KeyboardModel&)> garble;
    unsigned profile, mode;
  };
  const Case cases[] = {
      {"mode", [](KeyboardModel& m) { m.currentModes[1] = 10; }, 1, 0},
      // Profile 1 stays selected from the connect before.
      {"profile", [](KeyboardModel& m) { m.currentProfile = 3; }, 1, 4},
  };
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyboardModel model = testKeyboard();
    c.garble(model);
    emulator.updateModel([&](KeyboardModel& m) { m = model; });
    emulator.clearLog();
    panel.clearPublications();
    plug();
    arrive();

    // The sequence runs to its end and the panel is told the selections.
    EXPECT_EQ(emulator.receivedHeaders(), connectReads(model));
    EXPECT_EQ(panel.keys.profileIndex.index(), c.profile);
    EXPECT_EQ(panel.keys.modeAttr.index(), c.mode);
    EXPECT_EQ(panel.keys.selectingKeys.selected(), model.registers[c.profile * 10 + c.mode]);
    EXPECT_EQ(panel.customIndex.selected(), 2);
    remove();
  }
}

TEST_F(ConnectFaults, NoProfilesSkipsTheSelectionsButStillReadsTheMacroSlots) {
  emulator.updateModel([](KeyboardModel& m) { m.deviceInfo.profileCount = 0; });
  const KeyboardModel model = emulator.model();
  plug();
  start();

  EXPECT_EQ(emulator.receivedHeaders(), connectReads(model));
  EXPECT_EQ(panel.keys.profileIndex.count(), 0u);
  EXPECT_EQ(panel.publications(),
            (std::vector<Publication>{
                {"connection", 1}, {"key codes", 0}, {"key colours", 0}, {"groups", 0}}));
  EXPECT_EQ(panel.keys.linkState.selected(), static_cast<int>(LinkState::Connected));
}

// Counts that the keyboard cannot mean. The keyboard here answers every index a command
// byte can carry, so only the logic's own limits end the sequence.
TEST_F(ConnectFaults, GarbledCountsEndAtTheFirstFailedRead) {
  struct Case {
    const char* name;
    std::uint16_t profiles, modes, slots;
    std::size_t requests;  // read requests the keyboard receives
  };
  const Case cases[] = {
      // 256 mode attributes, then mode 256 cannot be asked for.
      {"modes", 3, 0xFFFF, 10, 1 + 256},
      // Registers 0-255 over profiles 0 and 1, then register 256 cannot be asked for.
      {"registers", 0xFFFF, 200, 10, 1 + 200 + 1 + 256 + 1},
      // 256 profiles without modes, then profile 256 cannot be asked for.
      {"profiles", 0xFFFF, 0, 10, 1 + 1 + 256},
  };
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    emulator.updateModel([&](KeyboardModel& m) {
      m = KeyboardModel::factoryDefaults();
      m.deviceInfo.profileCount = c.profiles;
      m.deviceInfo.modeCount = c.modes;
      m.deviceInfo.macroSlotCount = c.slots;
      m.modes.resize(256);
      m.registers.resize(256);
      m.currentModes.resize(256);
    });
    emulator.clearLog();
    panel.clearPublications();
    plug();
    arrive();

    // Each attempt of the sequence ends there.
    EXPECT_EQ(emulator.receivedReports().size(), c.requests * KeyboardLogic::kConnectAttempts);
    // Nothing beyond the connection reached the panel, which hears that the keyboard does not
    // answer.
    EXPECT_EQ(panel.publications(), (std::vector<Publication>{{"connection", 0}}));
    EXPECT_EQ(panel.keys.linkState.selected(), static_cast<int>(LinkState::NotAnswering));
    remove();
  }
}

TEST_F(ConnectFaults, MacroSlotBeyondTheCommandIndexEndsTheSequence) {
  emulator.updateModel([](KeyboardModel& m) {
    m.deviceInfo.macroSlotCount = 0xFFFF;
    m.keyCodes[3] = macro_code_t::make(3, 300);
    m.keyCodes[5] = macro_code_t::make(3, 3);
    m.macroSlots[3] = macroRecord("Copy", 1, {0x06});
  });
  plug();
  start();

  // Slot 300 cannot be asked for (key 3), so slot 3 (key 5) is never read.
  for (const FrameHeader& header : emulator.receivedHeaders())
    EXPECT_NE(header.command, CmdMacroSlot | kReadRequestBit);
  EXPECT_TRUE(panel.groups.container()->empty());
}

// The keyboard leaves at every transfer of the connect sequence (sends and fetches alike):
// each attempt of the sequence stops at its first failed transfer, the keyboard counts as not
// answering, the removal is taken, and the next keyboard is read completely.
TEST_F(ConnectFaults, UnplugAtEveryTransferThenTheNextArrivalCompletes) {
  const KeyboardModel model = emulator.model();
  const std::vector<FrameHeader> full = connectReads(model);
  const std::size_t transfers = 2 * full.size();
  start();
  for (std::size_t cut = 0; cut < transfers; ++cut) {
    SCOPED_TRACE(cut);
    KeyboardEmulator leaving(model);
    leaving.failFromTransfer(cut);
    backend.plug(kInProcessKeyboardPath, &leaving);
    arrive();
    EXPECT_EQ(leaving.transferCount(), cut + KeyboardLogic::kConnectAttempts);
    EXPECT_EQ(panel.keys.linkState.selected(), static_cast<int>(LinkState::NotAnswering));
    remove();
    EXPECT_EQ(panel.connection.selected(), 0);
    EXPECT_EQ(panel.keys.linkState.selected(), static_cast<int>(LinkState::Absent));

    emulator.clearLog();
    plug();
    arrive();
    ASSERT_EQ(emulator.receivedHeaders(), full);
    EXPECT_EQ(panel.keys.profileIndex.index(), 1u);
    EXPECT_EQ(panel.keys.selectingKeys.selected(), model.registers[14]);
    remove();
  }
}

// A keyboard this user may not open is told as such, at start-up and at a later arrival, and
// is read once the permission is there.
TEST_F(ConnectFaults, AKeyboardThatMayNotBeOpenedIsNoPermission) {
  const auto linkState = [&] { return linkStateFromInt(panel.keys.linkState.selected()); };
  backend.refuseOpens(true);
  plug();
  start();
  EXPECT_EQ(panel.connection.selected(), kConnectionRefused);
  EXPECT_EQ(linkState(), LinkState::NoPermission);
  EXPECT_TRUE(emulator.receivedReports().empty());

  backend.refuseOpens(false);
  arrive();
  EXPECT_EQ(linkState(), LinkState::Connected);
  EXPECT_EQ(emulator.receivedHeaders(), connectReads(emulator.model()));

  remove();
  EXPECT_EQ(linkState(), LinkState::Absent);
}

// The removal closes the device while the sequence is between transfers.
TEST_F(ConnectFaults, RemovalDuringTheSequenceEndsIt) {
  using namespace std::chrono_literals;
  emulator.setLatency(1ms);
  start();
  plug();
  onHidArrival(device, kInProcessKeyboardPath, logic->connectionWriter());
  ASSERT_TRUE(test::waitUntil([&] { return emulator.transferCount() >= 20; }))
      << "the connect sequence did not start";
  remove();
  const std::size_t moved = emulator.transferCount();
  EXPECT_LT(moved, 2 * connectReads(emulator.model()).size());
  EXPECT_EQ(panel.connection.selected(), 0);
  EXPECT_EQ(panel.keyCodes.data()[5].word, 0);

  emulator.setLatency(0us);
  emulator.clearLog();
  plug();
  arrive();
  EXPECT_EQ(emulator.receivedHeaders(), connectReads(emulator.model()));
}

// The program ends while the sequence reads: the logic closes the keyboard and waits for
// the sequence, which stops at its next transfer.
TEST_F(ConnectFaults, DestructionDuringTheSequenceEndsIt) {
  using namespace std::chrono_literals;
  emulator.setLatency(1ms);
  plug();
  logic = std::make_unique<KeyboardLogic>(device);
  ASSERT_TRUE(test::waitUntil([&] { return emulator.transferCount() >= 20; }))
      << "the connect sequence did not start";
  logic.reset();
  test::settle();
  EXPECT_LT(emulator.transferCount(), 2 * connectReads(emulator.model()).size());
  EXPECT_EQ(backend.openHandleCount(), 0u);
}

}  // namespace
}  // namespace kb::test
