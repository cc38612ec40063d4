// The connect sequence against a keyboard that answers oddly, or leaves in the middle.

#include "LogicFixture.h"
#include "support/Settle.h"
#include "support/WaitUntil.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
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

// Every link state and progress the logic publishes, in order. The hooks share the record,
// so that a delivery after the test's end finds it still there.
class LinkLog {
 public:
  explicit LinkLog(PanelPeers& panel) {
    panel.keys.linkState.setHook(
        this, [r = record_](int, const int* items, int count, int, int, int, int) {
          if (count > 0) r->add(r->states, items[0]);
        });
    panel.keys.linkProgress.setHook(
        this, [r = record_](int, const int* items, int count, int, int, int, int) {
          if (count > 0) r->add(r->progress, items[0]);
        });
  }
  std::vector<int> states() const { return record_->copy(record_->states); }
  std::vector<int> progress() const { return record_->copy(record_->progress); }
  LinkState last() const {
    const std::vector<int> all = states();
    return linkStateFromInt(all.empty() ? 0 : all.back());
  }

 private:
  struct Record {
    void add(std::vector<int>& to, int value) {
      std::lock_guard guard(lock);
      to.push_back(value);
    }
    std::vector<int> copy(const std::vector<int>& from) {
      std::lock_guard guard(lock);
      return from;
    }
    std::mutex lock;
    std::vector<int> states;
    std::vector<int> progress;
  };
  std::shared_ptr<Record> record_ = std::make_shared<Record>();
};

// A keyboard that fails the first connects is tried again on its own once it counts as not
// answering, and ends connected without a replug; the state says "not answering" until then.
TEST_F(ConnectFaults, AKeyboardThatAnswersAgainEndsConnectedWithoutAReplug) {
  using namespace std::chrono_literals;
  const std::size_t attempts = KeyboardLogic::kConnectAttempts;
  LinkLog log(panel);
  for (const std::size_t failedConnects : {attempts, attempts + 1, attempts + 3}) {
    SCOPED_TRACE(failedConnects);
    KeyboardEmulator flaky(emulator.model());
    // Each attempt ends at its first failed transfer.
    flaky.failTransfers(0, failedConnects);
    backend.plug(kInProcessKeyboardPath, &flaky);
    const std::size_t before = log.states().size();
    logic = std::make_unique<KeyboardLogic>(device, kRetryPause, 5ms);
    ASSERT_TRUE(waitUntil([&] {
      return log.states().size() > before && log.last() == LinkState::Connected;
    })) << "still "
        << static_cast<int>(log.last());
    test::settle();
    const std::vector<int> all = log.states();
    const std::vector<int> states(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    const auto notAnswering =
        std::find(states.begin(), states.end(), static_cast<int>(LinkState::NotAnswering));
    ASSERT_NE(notAnswering, states.end());
    EXPECT_EQ(std::vector<int>(notAnswering, states.end()),
              (std::vector<int>{static_cast<int>(LinkState::NotAnswering),
                                static_cast<int>(LinkState::Connected)}));
    EXPECT_EQ(flaky.transferCount(), failedConnects + 2 * connectReads(flaky.model()).size());
    EXPECT_EQ(panel.keys.profileIndex.index(), 1u);
    logic.reset();
    backend.unplug(kInProcessKeyboardPath);
    test::settle();
  }
}

// The calm retries end at once at a removal and at shutdown, however long their interval.
TEST_F(ConnectFaults, RetriesEndAtRemovalAndAtShutdown) {
  using namespace std::chrono_literals;
  emulator.failFromTransfer(0);
  plug();
  LinkLog log(panel);
  logic = std::make_unique<KeyboardLogic>(device, kRetryPause, 1h);
  test::settle();
  EXPECT_EQ(log.last(), LinkState::NotAnswering);

  const auto started = std::chrono::steady_clock::now();
  remove();
  EXPECT_EQ(log.last(), LinkState::Absent);
  plug();
  arrive();
  EXPECT_EQ(log.last(), LinkState::NotAnswering);
  logic.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
}

// While the sequence reads, the panel hears how far it is: a rising percentage from 0 that
// ends at 100 before the keyboard counts as connected, never more than one step per read.
TEST_F(ConnectFaults, TheConnectTellsHowFarItHasRead) {
  // Slow enough for the panel to see the steps: deliveries that wait are replaced by the next.
  emulator.setLatency(std::chrono::milliseconds(1));
  plug();
  LinkLog log(panel);
  start();
  ASSERT_EQ(log.last(), LinkState::Connected);
  const std::vector<int> progress = log.progress();
  ASSERT_FALSE(progress.empty());
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(progress.back(), 100);
  EXPECT_LE(progress.size(), 102u);
  // Rises in steps rather than jumping to the end after the first read.
  EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](int p) { return p > 0 && p < 50; }));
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
