// Deliveries handed to a registered window and run on the window's own thread.

#include <gtest/gtest.h>

#include <memory>
#include <new>

#include "state/FakeWindow.h"
#include "state/HookLog.h"
#include "state/ShapeDispatcher.h"
#include "state/ShapeType.h"
#include "support/Settle.h"

namespace kb {
namespace {

using test::FakeWindow;
using test::HookLog;
using Named = ShapeType<int, -1, 1, 0>;

class ShapeWindowDelivery : public ::testing::Test {
 protected:
  void TearDown() override {
    test::settle();
    // The hook owner is unregistered after each test, so the fixture's window registration does
    // not outlive the test.
    unregisterHookerWindow(&uiLog);
  }
  FakeWindow window;
  HookLog<int> uiLog;  // the hook owner of the window's values
};

TEST_F(ShapeWindowDelivery, HookRunsWhenTheWindowDeliversWithTheOriginalOldValues) {
  Named logic{"window.basic", 0, false};
  Named ui{"window.basic", 0, false};
  uiLog.attach(ui);
  ui.setIndex(0);
  // From here on, changes for values owned by uiLog are posted to the window rather than run by
  // the dispatcher.
  registerHookerWindow(&uiLog, &window);

  logic.writeValue(7, 3, false, false);
  test::settle();
  EXPECT_EQ(window.pending(), 1u);
  EXPECT_EQ(uiLog.size(), 0u);
  // The change was only posted, so nothing has been copied and no hook has run.
  EXPECT_EQ(ui.selected(), 0);  // nothing copied before the window runs it

  EXPECT_EQ(window.runPending(), 1u);
  ASSERT_EQ(uiLog.size(), 1u);
  EXPECT_EQ(uiLog.at(0).thread, std::this_thread::get_id());
  EXPECT_EQ(uiLog.at(0).tag, 3);
  // The old count is still 1 when the window runs the change, because nothing touched ui before
  // that.
  EXPECT_EQ(uiLog.at(0).oldCount, 1);
  EXPECT_EQ(ui.selected(), 7);
}

TEST_F(ShapeWindowDelivery, ValueDestroyedBeforeItsChangeArrivesIsSkipped) {
  Named logic{"window.gone", 0, false};
  auto ui = std::make_unique<Named>("window.gone", 0, false);
  uiLog.attach(*ui);
  registerHookerWindow(&uiLog, &window);
  logic.writeValue(5, 0, false, false);
  test::settle();
  ASSERT_EQ(window.pending(), 1u);

  ui.reset();
  // A new peer, possibly at the same address, must not take the old value's change.
  auto successor = std::make_unique<Named>("window.gone", 1, true);
  HookLog<int> successorLog;
  successorLog.attach(*successor);
  window.runPending();
  EXPECT_EQ(uiLog.size(), 0u);
  EXPECT_EQ(successorLog.size(), 0u);
  // The posted change found its value gone and was dropped, and the successor neither ran a hook
  // nor took the 5.
  EXPECT_EQ(successor->selected(), 1);
}

TEST_F(ShapeWindowDelivery, NullOrRemovedWindowLetsTheDispatcherDeliver) {
  Named logic{"window.none", 0, false};
  Named ui{"window.none", 0, false};
  uiLog.attach(ui);
  // With a null window, the dispatcher delivers the change itself.
  registerHookerWindow(&uiLog, nullptr);
  logic.writeValue(1, 0, false, false);
  test::settle();
  EXPECT_EQ(uiLog.size(), 1u);

  registerHookerWindow(&uiLog, &window);
  // Once unregistered, the owner's changes go back to the dispatcher thread, and nothing is posted
  // to the window.
  unregisterHookerWindow(&uiLog);
  logic.writeValue(2, 0, false, false);
  test::settle();
  EXPECT_EQ(window.pending(), 0u);
  ASSERT_EQ(uiLog.size(), 2u);
  EXPECT_NE(uiLog.at(1).thread, std::this_thread::get_id());
}

TEST_F(ShapeWindowDelivery, OwnHookWithIncludeSelfRunsOnTheWindow) {
  Named ui{"window.self", 0, false};
  uiLog.attach(ui);
  registerHookerWindow(&uiLog, &window);
  const int values[] = {1, 2, 3};
  ui.writeArrayEx(values, 3, 0, true, false);
  test::settle();
  ASSERT_EQ(window.runPending(), 1u);
  ASSERT_EQ(uiLog.size(), 1u);
  // The writer's own change, included by the flag, went through the window too, reporting the old
  // count 1 against the new count 3.
  EXPECT_EQ(uiLog.at(0).oldCount, 1);
  EXPECT_EQ(uiLog.at(0).count, 3);
}

// A window that cannot take the change (posting throws, as a failed allocation would) loses
// that change only: the dispatcher thread lives on and serves the other peers.
TEST_F(ShapeWindowDelivery, AFailedHandOverDropsTheChangeAndDeliveryGoesOn) {
  struct RefusingWindow : ShapeWindow {
    int posts = 0;
    void postShapeChange(std::unique_ptr<ShapeChange>) override {
      ++posts;
      // Every post throws, as an allocation failure would.
      throw std::bad_alloc();
    }
  } refusing;
  Named logic{"window.refused", 0, false};
  Named ui{"window.refused", 0, false};
  Named other{"window.refused", 0, false};
  HookLog<int> otherLog;
  uiLog.attach(ui);
  otherLog.attach(other);
  registerHookerWindow(&uiLog, &refusing);
  logic.writeValue(4, 0, false, false);
  logic.writeValue(5, 0, false, false);
  test::settle();
  EXPECT_EQ(refusing.posts, 2);
  EXPECT_EQ(uiLog.size(), 0u);
  EXPECT_EQ(ui.selected(), 0);
  // Both changes reached the other peer in full, even though the refused window lost them.
  EXPECT_EQ(otherLog.size(), 2u);
  EXPECT_EQ(other.selected(), 5);
}

TEST_F(ShapeWindowDelivery, EmptyRecordsAreDropped) {
  // A null record and an empty one are both accepted without effect.
  deliverShapeChange(nullptr);
  deliverShapeChange(std::make_unique<ShapeChange>());
  // Handing a change to a null window returns false.
  EXPECT_FALSE(marshalToWindow(nullptr, Named{"window.null", 0, true}, nullptr, 0, 0, 0, 0));
}

}  // namespace
}  // namespace kb
