// Values created and destroyed while changes are delivered to them (run under ThreadSanitizer).

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "state/FakeWindow.h"
#include "state/ShapeDispatcher.h"
#include "state/ShapeType.h"
#include "support/Settle.h"
#include "support/WaitUntil.h"

namespace kb {
namespace {

using Named = ShapeType<int, -1, 1, 0>;

// An owner whose hook touches its own memory, so a delivery after destruction is a fault.
struct Listener {
  explicit Listener(const char* key, std::atomic<int>* counter = nullptr)
      : value(key, 0, false), counter(counter) {
    value.setHook(this, &Listener::onChange);
  }
  void onChange(int, const int* items, int, int, int, int, int) {
    last = items[0];
    ++hooks;
    if (counter) ++*counter;
  }
  Named value;
  std::atomic<int>* counter;  // also counts the hooks of every listener, when given
  int last = 0;
  int hooks = 0;
};

TEST(ShapeStress, DestroyingPeersWhileTheyAreDelivered) {
  constexpr int kWrites = 2000;
  std::atomic<bool> done{false};
  Named writer{"stress.destroy", 0, false};
  std::thread publisher([&] {
    for (int i = 1; i <= kWrites; ++i) writer.writeValue(i, 0, false, false);
    done = true;
  });
  int rounds = 0;
  while (!done || rounds < 50) {
    Listener a("stress.destroy");
    auto b = std::make_unique<Listener>("stress.destroy");
    std::this_thread::yield();
    b.reset();
    ++rounds;
  }
  publisher.join();
  test::settle();
  Listener late("stress.destroy");
  EXPECT_EQ(late.value.selected(), kWrites);  // joined by copying the writer
}

TEST(ShapeStress, WindowDeliveriesToDestroyedValuesAreDropped) {
  test::FakeWindow window;
  Named writer{"stress.window", 0, false};
  std::atomic<bool> stop{false};
  std::thread publisher([&] {
    for (int i = 1; !stop; ++i) writer.writeValue(i, 0, false, false);
  });
  std::atomic<int> hooks{0};
  int hooksAfterDestruction = 0;
  for (int round = 0; round < 200; ++round) {
    auto listener = std::make_unique<Listener>("stress.window", &hooks);
    registerHookerWindow(listener.get(), &window);
    std::this_thread::yield();
    // The first round waits for a posted change, so that the window surely delivers some.
    if (round == 0 && !test::waitUntil([&] { return window.pending() > 0; })) {
      ADD_FAILURE() << "nothing was posted";
      break;
    }
    window.runPending();
    unregisterHookerWindow(listener.get());
    listener.reset();
    const int before = hooks;
    window.runPending();  // whatever was posted for it now finds it gone
    hooksAfterDestruction += hooks - before;
  }
  stop = true;
  publisher.join();
  test::settle();
  const int before = hooks;
  window.runPending();
  hooksAfterDestruction += hooks - before;
  EXPECT_EQ(hooksAfterDestruction, 0);
  EXPECT_GT(hooks, 0);
}

}  // namespace
}  // namespace kb
