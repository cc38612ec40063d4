#include "device/HotplugWorker.h"
#include "emulator/InProcessKeyboard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace kb {
namespace {

// What the device held when the connection was written, and on which thread.
struct Write {
  int connection;
  std::size_t openHandles;
  bool onCallerThread;
  bool operator==(const Write&) const = default;
};

// A connection writer that records every write and can hold the worker inside it until
// released, as a connect sequence in progress does.
class WriterProbe {
 public:
  explicit WriterProbe(InProcessKeyboard& keyboard) : keyboard_(keyboard) {}

  ConnectionWriter writer() {
    return [this](int connection) {
      {
        std::lock_guard lock(mutex_);
        writes_.push_back({connection, keyboard_.backend.openHandleCount(),
                           std::this_thread::get_id() == caller_});
      }
      entered.set();
      if (holdNext_.exchange(false)) release.wait();
      left = true;
    };
  }
  void holdNextWrite() { holdNext_ = true; }
  std::vector<Write> writes() const {
    std::lock_guard lock(mutex_);
    return writes_;
  }

  Event entered{Event::Reset::Auto};
  Event release;
  std::atomic<bool> left{false};  // a write has returned

 private:
  InProcessKeyboard& keyboard_;
  const std::thread::id caller_ = std::this_thread::get_id();
  std::atomic<bool> holdNext_{false};
  mutable std::mutex mutex_;
  std::vector<Write> writes_;
};

TEST(HotplugWorker, HandlesNotificationsInOrderOffTheCallersThread) {
  InProcessKeyboard keyboard;
  WriterProbe probe(keyboard);
  HotplugWorker worker(keyboard.device, probe.writer());

  worker.arrival(kInProcessKeyboardPath);
  worker.arrival(R"(\\?\hid#vid_046d&pid_c52b&mi_03#other)");  // not the keyboard: ignored
  worker.removal(kInProcessKeyboardPath);
  worker.arrival(kInProcessKeyboardPath);
  worker.drain();

  EXPECT_EQ(probe.writes(), (std::vector<Write>{{1, 2, false}, {0, 0, false}, {1, 2, false}}));
  EXPECT_EQ(keyboard.backend.openHandleCount(), 2u);
}

TEST(HotplugWorker, ReturnsWhileTheConnectionWriteIsHeldAndKeepsLaterNotificationsInOrder) {
  InProcessKeyboard keyboard;
  WriterProbe probe(keyboard);
  HotplugWorker worker(keyboard.device, probe.writer());
  probe.holdNextWrite();

  worker.arrival(kInProcessKeyboardPath);
  probe.entered.wait();  // the worker is inside the write now and stays there
  worker.removal(kInProcessKeyboardPath);
  EXPECT_EQ(keyboard.backend.openHandleCount(), 2u);  // the removal waits its turn
  EXPECT_EQ(probe.writes().size(), 1u);

  probe.release.set();
  worker.drain();
  EXPECT_EQ(probe.writes(), (std::vector<Write>{{1, 2, false}, {0, 0, false}}));
}

TEST(HotplugWorker, DestructionWaitsForTheNotificationInProgress) {
  InProcessKeyboard keyboard;
  WriterProbe probe(keyboard);
  auto worker = std::make_unique<HotplugWorker>(keyboard.device, probe.writer());
  probe.holdNextWrite();
  worker->arrival(kInProcessKeyboardPath);
  probe.entered.wait();

  std::atomic<bool> leftBeforeDestroyed{false};
  std::thread destroyer([&] {
    worker.reset();
    leftBeforeDestroyed = probe.left.load();
  });
  // Gives a destructor that does not wait the time to return while the write is held.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  probe.release.set();
  destroyer.join();
  EXPECT_TRUE(leftBeforeDestroyed);
  EXPECT_EQ(probe.writes(), (std::vector<Write>{{1, 2, false}}));
}

}  // namespace
}  // namespace kb
