// Linked values: joining, the delivery flags, echo suppression and the dispatcher thread.

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

#include "state/HookLog.h"
#include "state/ShapeDispatcher.h"
#include "state/ShapeType.h"
#include "support/Settle.h"

namespace kb {
namespace {

using test::HookLog;
using Named = ShapeType<int, -1, 1, 0>;

class ShapeDelivery : public ::testing::Test {
 protected:
  // Each test ends with test::settle, so that changes a test queued are delivered before its
  // values leave the stack.
  void TearDown() override { test::settle(); }
};

TEST_F(ShapeDelivery, FlagsDecideWhoCopiesAndWhoseHookRuns) {
  struct Case {
    int flags;
    int written;  // the writer starts at 0
    std::size_t writerHooks;
    std::size_t peerHooks;
    int peerValue;  // the peer starts at 0
  };
  // Trace of the row {14, 0, 0, 1, 0}: the writer writes 0 over its own 0, which alone publishes
  // nothing, but 14 includes the force bit 8, so the peer's hook runs once; the copy bit 2 is set
  // too, yet the peer still reads 0 because 0 is what travelled.
  const Case cases[] = {
      {6, 1, 0, 1, 1},                    // peers copy and hook
      {7, 1, 1, 1, 1},                    // and the writer's own hook
      {2, 1, 0, 0, 1},                    // copy only: no hook anywhere
      {4, 1, 0, 1, 0},                    // hook only: nothing copied
      {1, 1, 1, 0, 0},                    // self only
      {6, 0, 0, 0, 0},                    // equal write: nothing stored or published
      {14, 0, 0, 1, 0},                   // forced equal write reaches the peers' hooks
      {15, 0, 1, 1, 0}, {8, 0, 0, 1, 0},  // force alone: hooks run, nothing copied
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    // Both values are rebuilt on every pass under the same name, so they are peers and no hook
    // count carries over from the row before.
    Named writer{"delivery.flags", 0, false};
    Named peer{"delivery.flags", 0, false};
    HookLog<int> writerLog, peerLog;
    writerLog.attach(writer);
    peerLog.attach(peer);
    // The second argument is the tag, which the peer's hook must see as 5.
    writer.write(&c.written, 5, c.flags);
    // Peer hooks run on the dispatcher thread, so the counts are only read after settling.
    test::settle();
    EXPECT_EQ(writerLog.size(), c.writerHooks);
    EXPECT_EQ(peerLog.size(), c.peerHooks);
    EXPECT_EQ(peer.selected(), c.peerValue);
    for (const auto& call : peerLog.calls()) {
      EXPECT_EQ(call.tag, 5);
      EXPECT_EQ(call.channel, 0);
      // A peer's hook never runs on the writing thread.
      EXPECT_NE(call.thread, std::this_thread::get_id());
    }
  }
}

TEST_F(ShapeDelivery, EveryPeerGetsTheChangeOnceWithItsOwnOldIndex) {
  using Table = ShapeType<int, 7001, 4, 1>;
  Table writer, a, b;
  HookLog<int> writerLog, aLog, bLog;
  writerLog.attach(writer);
  aLog.attach(a);
  bLog.attach(b);
  const int before[] = {1, 2, 3, 4};
  // All three start with equal contents, but the writer's index will be 3, a's 2 and b's 0, so
  // each hook's oldIndex shows whose index it reports.
  for (Table* v : {&writer, &a, &b}) v->assign(before, 4, false);
  writer.setIndex(3);
  a.setIndex(2);

  const int after[] = {9, 8};
  // Arguments are items, count, tag 1, include self and no force; two elements replace four, so
  // the writer's index 3 is clamped to 1.
  writer.writeArrayEx(after, 2, 1, true, false);
  test::settle();

  ASSERT_EQ(writerLog.size(), 1u);
  EXPECT_EQ(writerLog.at(0).oldIndex, 3);
  ASSERT_EQ(aLog.size(), 1u);
  ASSERT_EQ(bLog.size(), 1u);
  EXPECT_EQ(aLog.at(0).oldIndex, 2);
  EXPECT_EQ(bLog.at(0).oldIndex, 0);
  for (const auto& call : {writerLog.at(0), aLog.at(0), bLog.at(0)}) {
    EXPECT_EQ(call.items, (std::vector<int>{9, 8}));
    EXPECT_EQ(call.count, 2);
    EXPECT_EQ(call.oldCount, 4);
    // Every hook sees the writer's new index 1, while oldIndex stays each value's own.
    EXPECT_EQ(call.index, 1);
    EXPECT_EQ(call.channel, 7001);
  }
  EXPECT_EQ(a.index(), 1u);
  EXPECT_TRUE(a.equals(after, 2));
}

TEST_F(ShapeDelivery, PeerThatAlreadyHoldsTheChangeRunsNoHook) {
  Named writer{"delivery.echo", 0, false};
  Named peer{"delivery.echo", 0, false};
  HookLog<int> peerLog;
  peerLog.attach(peer);
  const int three = 3;
  // assign changes the peer without publishing, so the peer already holds 3 before the writer
  // moves from 0 to 3.
  peer.assign(&three, 1, false);  // silently ahead of the writer
  writer.writeValue(3, 0, false, false);
  test::settle();
  // The change reaches a peer equal to it, so no hook runs there.
  EXPECT_EQ(peerLog.size(), 0u);
}

// A peer that answers every change by publishing itself to its peers does not start a ping-pong:
// the writer already holds what comes back.
TEST_F(ShapeDelivery, ReactionsPublishedToPeersDoNotEcho) {
  struct Echoer {
    Named value{"delivery.pingpong", 0, false};
    int hooks = 0;
    void onChange(int, const int*, int, int, int, int, int) {
      ++hooks;
      // An unforced republish of 4 goes back to first, which already holds 4, so nothing comes
      // back to second.
      value.publishPeers(0, false);
    }
  };
  Echoer first, second;
  first.value.setHook(&first, &Echoer::onChange);
  second.value.setHook(&second, &Echoer::onChange);
  first.value.writeValue(4, 0, false, false);
  test::settle();
  // first runs no hook: its own write excluded itself, and second's republish matched what it
  // held.
  EXPECT_EQ(first.hooks, 0);
  EXPECT_EQ(second.hooks, 1);
  EXPECT_EQ(second.value.selected(), 4);
}

TEST_F(ShapeDelivery, ForcedPublishReachesEqualPeers) {
  Named writer{"delivery.force", -1, false};
  Named peer{"delivery.force", -1, false};
  HookLog<int> writerLog, peerLog;
  writerLog.attach(writer);
  peerLog.attach(peer);
  for (int press = 0; press < 2; ++press) {
    // Resetting to -1 keeps the writer equal to the peer, so only the force flag makes each
    // publish reach the peer's hook.
    writer.selected() = -1;
    writer.publishPeers(0, true);
  }
  // A forced publishAll reaches the peer a third time and is the only call that runs the writer's
  // own hook.
  writer.publishAll(0, true);
  test::settle();
  EXPECT_EQ(peerLog.size(), 3u);
  EXPECT_EQ(writerLog.size(), 1u);
}

TEST_F(ShapeDelivery, NotifySelfReachesOnlyTheValueItself) {
  Named value{"delivery.self", 1, false};
  Named peer{"delivery.self", 1, false};
  HookLog<int> log, peerLog;
  log.attach(value);
  peerLog.attach(peer);
  // With true the hook runs on this thread before notifySelf returns; with false it runs later on
  // the dispatcher thread.
  value.notifySelf(1, true);
  ASSERT_EQ(log.size(), 1u);  // before returning, on this thread
  EXPECT_EQ(log.at(0).thread, std::this_thread::get_id());
  value.notifySelf(2, false);
  test::settle();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log.at(1).thread, std::this_thread::get_id());
  EXPECT_EQ(peerLog.size(), 0u);
}

TEST_F(ShapeDelivery, HoldKeepsPeerChangesAway) {
  Named writer{"delivery.hold", 0, false};
  Named held{"delivery.hold", 0, false};
  // Any nonzero hold value keeps peer changes from being copied in; the change of 2 is not
  // replayed after the hold is cleared, and only the next write arrives.
  held.holdFlag() = 1;
  writer.writeValue(2, 0, false, false);
  test::settle();
  EXPECT_EQ(held.selected(), 0);
  held.holdFlag() = 0;
  writer.writeValue(3, 0, false, false);
  test::settle();
  EXPECT_EQ(held.selected(), 3);
}

TEST_F(ShapeDelivery, JoiningCopiesTheFirstPeerUnlessKeepOwn) {
  Named first{"delivery.join", false, 3};
  const int three[] = {5, 6, 7};
  first.assign(three, 3, false);
  first.setIndex(2);

  // Joining with keepOwn false takes the first peer's contents {5, 6, 7}, but not its index 2.
  Named copying{"delivery.join", 9, false};
  EXPECT_TRUE(copying.equals(three, 3));
  EXPECT_EQ(copying.index(), 0u);

  Named keeping{"delivery.join", 9, true};
  EXPECT_EQ(keeping.count(), 1u);
  EXPECT_EQ(keeping.selected(), 9);

  // Unnamed values are keyed by channel and element type.
  ShapeType<int, 7002, 2, 1> a;
  // This gives a four elements, each a copy of 5, which the later b copies on joining by channel
  // 7002 and element type int.
  a.fill(&three[0], 4, 0, 0);
  ShapeType<int, 7002, 2, 1> b;
  EXPECT_EQ(b.count(), 4u);
  ShapeType<short, 7002, 2, 1> otherType;
  // The short value shares the channel with a but not the element type, so it has no peer to copy
  // and keeps its two start elements.
  EXPECT_EQ(otherType.count(), 2u);
  ShapeType<short, 7002, 2, 1> copyOfOther(otherType);  // joins keeping the copied contents
  otherType.writeValue(1, 0, false, false);
  test::settle();
  EXPECT_EQ(copyOfOther.selected(), 1);
  EXPECT_EQ(a.selected(), 5);  // untouched by the other type
}

TEST_F(ShapeDelivery, SameNameWithAnotherElementTypeIsNoPeer) {
  Named ints{"delivery.typed", 1, false};
  ShapeType<long, -1, 1, 0> longs{"delivery.typed", 7L, false};
  EXPECT_EQ(longs.selected(), 7);
  ints.writeValue(2, 0, false, false);
  test::settle();
  // The long value keeps 7 because a matching name with a different element type does not make it
  // a peer.
  EXPECT_EQ(longs.selected(), 7);
}

TEST_F(ShapeDelivery, WorkerEndsOnEmptyQueueAndRestartsWithoutLosingChanges) {
  auto& dispatcher = ShapeDispatcher::instance();
  test::settle();
  // With no queued change left, the worker thread has ended.
  EXPECT_FALSE(dispatcher.workerRunning());
  const unsigned long startsBefore = dispatcher.workerStarts();

  Named writer{"delivery.restart", 0, false};
  Named peer{"delivery.restart", 0, false};
  HookLog<int> peerLog;
  peerLog.attach(peer);
  constexpr int kWrites = 300;
  for (int i = 1; i <= kWrites; ++i) {
    writer.writeValue(i, 0, false, false);
    if (i % 3 == 0) std::this_thread::yield();  // let the worker drain and end now and then
    if (i % 50 == 0) test::settle();
  }
  test::settle();
  EXPECT_FALSE(dispatcher.workerRunning());
  // More than one new start of the worker shows that it ended and restarted between batches.
  EXPECT_GT(dispatcher.workerStarts(), startsBefore + 1);
  ASSERT_EQ(peerLog.size(), static_cast<std::size_t>(kWrites));
  // All 300 values arrive, one hook each and in write order, so none is lost across a restart.
  for (int i = 0; i < kWrites; ++i) ASSERT_EQ(peerLog.at(i).items.at(0), i + 1);  // in order
}

TEST_F(ShapeDelivery, HookExceptionDoesNotStopDelivery) {
  Named writer{"delivery.throw", 0, false};
  Named thrower{"delivery.throw", 0, false};
  Named last{"delivery.throw", 0, false};
  // Even with a hook that throws on every change, the thrower still holds 9 afterwards, and
  // delivery goes on to the value after it.
  thrower.setHook(nullptr, [](int, const int*, int, int, int, int, int) {
    throw ShapeException("hook failed");
  });
  writer.writeValue(8, 0, false, false);
  writer.writeValue(9, 0, false, false);
  test::settle();
  EXPECT_EQ(last.selected(), 9);
  EXPECT_EQ(thrower.selected(), 9);
}

TEST_F(ShapeDelivery, WaitIdleCoversChangesPublishedByHooks) {
  struct Chain {
    Named head{"delivery.chain.head", 0, false};
    Named tail{"delivery.chain.tail", 0, false};
    void onHead(int, const int* items, int, int, int, int, int) {
      // This hook runs on the dispatcher and publishes a new change while one is being delivered;
      // settle must wait for that one too.
      tail.writeValue(items[0] * 10, 0, false, false);
    }
  } chain;
  Named headWriter{"delivery.chain.head", 0, false};
  Named tailPeer{"delivery.chain.tail", 0, false};
  chain.head.setHook(&chain, &Chain::onHead);
  headWriter.writeValue(4, 0, false, false);
  test::settle();
  EXPECT_EQ(tailPeer.selected(), 40);
}

// Changes published while the dispatcher is held in another hook queue up behind it.
TEST_F(ShapeDelivery, QueuedChangeOfACoalescingValueIsReplacedOnlyByTheSameKindRightBehindIt) {
  struct Case {
    const char* name;
    bool coalescing;
    int flags;
    bool otherInBetween;  // another value publishes between the second and the third write
    std::vector<std::string> seen;
  };
  // Trace of the second row: writes 1 and 2 queue back to back and merge into 2; "other" comes
  // between 2 and 3, so 3 stays separate; forcing, including the writer's own hook, or a
  // non-coalescing value keep all three.
  const Case cases[] = {
      {"coalescing", true, 6, false, {"3"}},
      {"another change in between", true, 6, true, {"2", "other", "3"}},
      {"forced", true, 14, false, {"1", "2", "3"}},
      {"with own hook", true, 7, false, {"1", "2", "3"}},
      {"not coalescing", false, 6, false, {"1", "2", "3"}},
  };
  for (const Case& c : cases) {
    Named gate{"delivery.coalesce.gate", 0, false};
    Named gatePeer{"delivery.coalesce.gate", 0, false};
    std::promise<void> entered, release;
    std::shared_future<void> released = release.get_future().share();
    // This hook tells the test it has started, then blocks until release, holding the dispatcher
    // so that the writes below queue up.
    gatePeer.setHook(nullptr, [&](int, const int*, int, int, int, int, int) {
      entered.set_value();
      released.wait();
    });
    Named writer{"delivery.coalesce", 0, false};
    Named peer{"delivery.coalesce", 0, false};
    Named other{"delivery.coalesce.other", 0, false};
    Named otherPeer{"delivery.coalesce.other", 0, false};
    writer.setCoalescing(c.coalescing);
    std::vector<std::string> seen;  // written only on the dispatcher thread
    peer.setHook(nullptr, [&](int, const int* items, int, int, int, int, int) {
      seen.push_back(std::to_string(items[0]));
    });
    otherPeer.setHook(nullptr,
                      [&](int, const int*, int, int, int, int, int) { seen.push_back("other"); });

    gate.writeValue(1, 0, false, false);
    entered.get_future().wait();
    // The temporary vector lives until the end of the full expression, which covers the write
    // call.
    writer.write(std::vector<int>{1}.data(), 0, c.flags);
    writer.write(std::vector<int>{2}.data(), 0, c.flags);
    if (c.otherInBetween) other.writeValue(1, 0, false, false);
    writer.write(std::vector<int>{3}.data(), 0, c.flags);
    release.set_value();
    test::settle();
    EXPECT_EQ(seen, c.seen) << c.name;
    // In every case the peer ends up holding 3, whether or not the earlier changes were merged.
    EXPECT_EQ(peer.selected(), 3) << c.name;
  }
}

}  // namespace
}  // namespace kb
