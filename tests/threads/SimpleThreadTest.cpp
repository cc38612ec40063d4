/*
 * Checks SimpleThread from outside its threads. Tasks queued with addTask and timers added with
 * addTimer record what happens to them in a Probe, and owner callbacks count their calls in an
 * Owner. Each test polls with eventually, because the work runs on the runner's own threads. A
 * timer's makeTask result is expected to run as a queued task, so timer tests count both firings
 * and runs. The idle callback runs on the queue thread and may block, wait for work or stop the
 * runner. Event, which Owner also waits on, is checked for manual and automatic reset and for
 * being destroyed right after a wait.
 */
#include "support/ThreadWakeups.h"
#include "threads/SimpleThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace kb {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Polls until the condition holds; generous, since the machine may be busy.
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit = 20s) {
  // The deadline is taken once, so a condition that never holds returns false after limit (20 s by
  // default) instead of looping forever; the 1 ms sleep keeps the poll from spinning a core.
  const auto end = Clock::now() + limit;
  while (!condition()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// What the tasks of one test saw.
struct Probe {
  // Atomic because the runner's threads write these counters while the test thread reads them:
  // runs counts WorkTask::run, destroyed counts WorkTask destructions, fired counts makeTask calls
  // and timersDestroyed counts TimerTask destructions.
  std::atomic<int> runs{0};
  std::atomic<int> destroyed{0};
  std::atomic<int> fired{0};
  std::atomic<int> timersDestroyed{0};
  // Guards the two vectors, which cannot be updated atomically like the counters; the test thread
  // takes it too before reading them.
  std::mutex mutex;
  std::vector<Clock::time_point> fireTimes;
  std::vector<std::uint32_t> runArguments;
};

// A queued task that records the words and payload it is run with; its destructor counts, so tests
// can tell a task that ran and was destroyed from one destroyed unrun.
class WorkTask : public BaseRunable {
 public:
  explicit WorkTask(Probe& probe, bool ready = true) : probe_(probe), ready_(ready) {}
  ~WorkTask() override { ++probe_.destroyed; }
  // With ready false the task must never run, yet the tests still expect it to be destroyed.
  bool isReady() override { return ready_; }
  void run(std::uint32_t wordB, std::uint32_t wordC, void* payload, std::uint32_t wordA) override {
    std::lock_guard lock(probe_.mutex);
    // Stored as wordB, wordC, payload value, wordA, the order of run's parameters, so the expected
    // {2, 3, 4, 1} shows each word reached its own parameter; a null payload reads as 0.
    probe_.runArguments = {wordB, wordC, payload ? *static_cast<std::uint32_t*>(payload) : 0u,
                           wordA};
    ++probe_.runs;
  }

 private:
  Probe& probe_;
  bool ready_;
};

// A timer whose own run does nothing; each firing is seen through makeTask, which logs the time
// and returns a WorkTask, or nullptr when makesWork is false so that the firing yields no work.
class TimerTask : public BaseRunable {
 public:
  TimerTask(Probe& probe, std::uint32_t periodMs, std::int32_t repeatCount, bool makesWork = true)
      : probe_(probe), makesWork_(makesWork) {
    // period and repeat are BaseRunable members that the runner reads; period is in milliseconds,
    // as the 100 ms test with its 95 ms bound shows.
    period = periodMs;
    repeat = repeatCount;
  }
  ~TimerTask() override { ++probe_.timersDestroyed; }
  void run(std::uint32_t, std::uint32_t, void*, std::uint32_t) override {}
  std::unique_ptr<BaseRunable> makeTask() override {
    {
      std::lock_guard lock(probe_.mutex);
      probe_.fireTimes.push_back(Clock::now());
    }
    ++probe_.fired;
    return makesWork_ ? std::make_unique<WorkTask>(probe_) : nullptr;
  }

 private:
  Probe& probe_;
  bool makesWork_;
};

// An owner whose callbacks count their calls and remember the owner pointer.
struct Owner {
  std::atomic<int> starts{0};
  std::atomic<int> exits{0};
  std::atomic<int> idles{0};
  std::atomic<int> otherIdles{0};
  std::atomic<void*> seenOwner{nullptr};
  // Set once the queue thread is inside waitForStop, so a test knows that tasks added afterwards
  // cannot run before stop.
  Event inIdle;

  void onStart(SimpleThread&, void* owner) {
    seenOwner = owner;
    ++starts;
  }
  void onExit(SimpleThread&, void*) { ++exits; }
  void onIdle(SimpleThread&, void*) { ++idles; }
  void onOtherIdle(SimpleThread&, void*) { ++otherIdles; }
  // Counts first and then blocks in waitForWork, so idles tells how many times the idle step began
  // waiting.
  void waitForWork(SimpleThread& runner, void*) {
    ++idles;
    runner.waitForWork();
  }
  void waitForStop(SimpleThread& runner, void*) {
    inIdle.set();
    runner.stopEvent().wait();
  }
  // Calls stop on the runner's own thread; idles is counted only after stop returns, which is how
  // the test sees that this call did not deadlock.
  void stopFromInside(SimpleThread& runner, void*) {
    runner.stop();
    ++idles;
  }
};

// With period 100 and repeat 3 the test expects three firings, three runs of the work they made,
// and the timer destroyed and removed; gaps are checked against 95 ms, leaving 5 ms of slack.
TEST(SimpleThread, TimerWithRepeatThreeFiresThreeTimesAPeriodApartThenIsDestroyed) {
  Probe probe;
  SimpleThread runner;
  runner.addTimer(std::make_unique<TimerTask>(probe, 100, 3));
  ASSERT_FALSE(runner.start(nullptr));

  ASSERT_TRUE(eventually([&] { return probe.timersDestroyed == 1; }));
  // Runs are awaited separately, since work made by the last firing may still be pending when the
  // timer is destroyed.
  ASSERT_TRUE(eventually([&] { return probe.runs == 3; }));
  EXPECT_EQ(probe.fired, 3);
  EXPECT_EQ(runner.timerCount(), 0u);
  std::lock_guard lock(probe.mutex);
  for (std::size_t i = 1; i < probe.fireTimes.size(); ++i) {
    EXPECT_GE(probe.fireTimes[i] - probe.fireTimes[i - 1], 95ms) << "firing " << i;
  }
}

// Repeat 0 and 1 both fire once, while 2 and 5 fire that many times; period 0 and no work keep
// each case fast and count only firings.
TEST(SimpleThread, RepeatCountsZeroAndOneFireOnceOthersCountDown) {
  struct Case {
    std::int32_t repeat;
    int firings;
  };
  for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{5, 5}}) {
    Probe probe;
    SimpleThread runner;
    runner.addTimer(std::make_unique<TimerTask>(probe, 0, c.repeat, false));
    runner.start(nullptr);
    ASSERT_TRUE(eventually([&] { return probe.timersDestroyed == 1; })) << c.repeat;
    EXPECT_EQ(probe.fired, c.firings) << c.repeat;
  }
}

// Repeat -1 keeps firing every 2 ms until stop, which destroys the timer and empties both the
// timer list and the queue; a check 20 ms later shows that nothing fires afterwards.
TEST(SimpleThread, TimerWithRepeatMinusOneFiresUntilStop) {
  Probe probe;
  SimpleThread runner;
  runner.addTimer(std::make_unique<TimerTask>(probe, 2, -1));
  runner.start(nullptr);
  ASSERT_TRUE(eventually([&] { return probe.runs >= 5; }));
  EXPECT_EQ(probe.timersDestroyed, 0);

  runner.stop();
  // Checked right after stop returns, so stop has to finish destroying the timer before it
  // returns.
  EXPECT_EQ(probe.timersDestroyed, 1);
  EXPECT_EQ(runner.timerCount(), 0u);
  EXPECT_EQ(runner.queuedCount(), 0u);
  const int firedAtStop = probe.fired;
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(probe.fired, firedAtStop);
}

// Two timers with period 0 are always due. When the first has exclusive set, the second is never
// fired; otherwise it fires too. Twenty firings of the first give the second ample chances.
TEST(SimpleThread, ExclusiveDueTimerKeepsLaterTimersFromBeingVisited) {
  for (const bool exclusive : {true, false}) {
    Probe first;
    Probe second;
    SimpleThread runner;
    auto blocking = std::make_unique<TimerTask>(first, 0, -1, false);
    blocking->exclusive = exclusive ? 1 : 0;
    runner.addTimer(std::move(blocking));
    runner.addTimer(std::make_unique<TimerTask>(second, 0, -1, false));
    runner.start(nullptr);
    ASSERT_TRUE(eventually([&] { return first.fired >= 20; }));
    runner.stop();
    if (exclusive) {
      EXPECT_EQ(second.fired, 0);
    } else {
      EXPECT_GT(second.fired, 0);
    }
  }
}

// stop without start must return without threads to wait for, and it still destroys both the
// queued task and the timer without running either.
TEST(SimpleThread, StopOnANeverStartedRunnerReturnsAndDestroysItsTasks) {
  Probe probe;
  SimpleThread runner;
  runner.addTask(std::make_unique<WorkTask>(probe));
  runner.addTimer(std::make_unique<TimerTask>(probe, 10, 1));
  runner.stop();
  EXPECT_EQ(probe.destroyed, 1);
  EXPECT_EQ(probe.timersDestroyed, 1);
  EXPECT_EQ(probe.runs, 0);
  EXPECT_FALSE(runner.isRunning());
}

// The tasks are added while the idle step is blocked in waitForStop, so none can run before stop,
// and all three must be destroyed unrun.
TEST(SimpleThread, QueuedTasksNotYetRunAreDestroyedWithoutRunningOnStop) {
  Probe probe;
  Owner owner;
  SimpleThread runner;
  runner.setIdleCallback(&owner, &Owner::waitForStop);
  runner.start(&owner);
  owner.inIdle.wait();  // the queue thread now sleeps until stop
  for (int i = 0; i < 3; ++i) runner.addTask(std::make_unique<WorkTask>(probe));

  runner.stop();
  EXPECT_EQ(probe.runs, 0);
  EXPECT_EQ(probe.destroyed, 3);
}

// The unready task is queued ahead of the ready one; the ready one still runs, and both are
// destroyed.
TEST(SimpleThread, QueuedTaskRunsWithItsWordsOnlyWhenReady) {
  Probe probe;
  SimpleThread runner;
  auto task = std::make_unique<WorkTask>(probe);
  task->wordA = 1;
  task->wordB = 2;
  task->wordC = 3;
  task->payload = std::malloc(sizeof(std::uint32_t));
  *static_cast<std::uint32_t*>(task->payload) = 4;
  runner.addTask(std::make_unique<WorkTask>(probe, false));
  runner.addTask(std::move(task));
  runner.start(nullptr);

  ASSERT_TRUE(eventually([&] { return probe.destroyed == 2; }));
  EXPECT_EQ(probe.runs, 1);
  std::lock_guard lock(probe.mutex);
  EXPECT_EQ(probe.runArguments, (std::vector<std::uint32_t>{2, 3, 4, 1}));
}

// Two rounds of start, work and stop show the runner can start again. start returns false both
// when starting and when already running. The start and exit callbacks run once per round and
// receive the owner passed to start.
TEST(SimpleThread, RestartsAfterStopWithCallbacksAndAFreshStopEvent) {
  Probe probe;
  Owner owner;
  SimpleThread runner;
  runner.setStartCallback(&owner, &Owner::onStart);
  runner.setExitCallback(&owner, &Owner::onExit);
  runner.setIdleCallback(&owner, &Owner::onIdle);

  for (int round = 1; round <= 2; ++round) {
    EXPECT_FALSE(runner.start(&owner));
    EXPECT_FALSE(runner.start(&owner));  // already running: nothing happens
    // The event set by round 1's stop reads unset again here after the second start.
    EXPECT_FALSE(runner.stopEvent().isSet());
    runner.addTask(std::make_unique<WorkTask>(probe));
    ASSERT_TRUE(eventually([&] { return probe.runs == round; }));
    runner.stop();
    EXPECT_TRUE(runner.stopEvent().isSet());
    EXPECT_EQ(owner.starts, round);
    EXPECT_EQ(owner.exits, round);
  }
  EXPECT_EQ(owner.seenOwner, &owner);
  EXPECT_GT(owner.idles, 0);
}

// Swaps the idle callback 200 times while the queue thread may be calling it, then settles on
// onOtherIdle and waits until it runs; after removal, at most one more call is allowed.
TEST(SimpleThread, IdleCallbackCanBeReplacedAndRemovedWhileRunning) {
  Owner owner;
  SimpleThread runner;
  runner.setIdleCallback(&owner, &Owner::onIdle);
  runner.start(&owner);
  for (int i = 0; i < 200; ++i) {
    runner.setIdleCallback(&owner, (i % 2) ? &Owner::onIdle : &Owner::onOtherIdle);
  }
  runner.setIdleCallback(&owner, &Owner::onOtherIdle);
  const int before = owner.otherIdles;
  ASSERT_TRUE(eventually([&] { return owner.otherIdles > before; }));

  runner.setIdleCallback<Owner>(&owner, nullptr);
  const int idlesAfterRemoval = owner.idles + owner.otherIdles + 1;  // one call may be under way
  std::this_thread::sleep_for(20ms);
  EXPECT_LE(owner.idles + owner.otherIdles, idlesAfterRemoval);
}

// stop is called on the queue thread itself; the test waits until the runner reports not running
// before the outer stop.
TEST(SimpleThread, StopFromTheRunnersOwnThreadEndsItWithoutDeadlock) {
  Owner owner;
  SimpleThread runner;
  runner.setIdleCallback(&owner, &Owner::stopFromInside);
  runner.start(&owner);
  ASSERT_TRUE(eventually([&] { return !runner.isRunning(); }));
  runner.stop();              // waits for the threads that already ended their loops
  EXPECT_EQ(owner.idles, 1);  // counted after its stop() returned, so only now certain

  runner.setIdleCallback(&owner, &Owner::onIdle);
  // A new start after a stop from within works like any other start.
  EXPECT_FALSE(runner.start(&owner));
  ASSERT_TRUE(eventually([&] { return owner.idles > 1; }));
}

// waitForWork blocks until a task arrives or stop, so idles rises by exactly one per task, reading
// 1 before any task and 2, 3 and 4 after each of three; stop releases the last wait without
// another pass.
TEST(SimpleThread, IdleStepThatWaitsForWorkRunsOnceBeforeEachQueuedTaskAndOnStop) {
  Probe probe;
  Owner owner;
  SimpleThread runner;
  runner.setIdleCallback(&owner, &Owner::waitForWork);
  runner.start(&owner);
  ASSERT_TRUE(eventually([&] { return owner.idles == 1; }));  // the first pass waits for work
  for (int task = 1; task <= 3; ++task) {
    runner.addTask(std::make_unique<WorkTask>(probe));
    // The task has run and the idle step after it is waiting again.
    ASSERT_TRUE(eventually([&] { return probe.runs == task && owner.idles == task + 1; }));
  }
  runner.stop();
  EXPECT_EQ(owner.idles, 4);  // the first pass, then one after each task; stop ends the wait
}

// The timer thread is already sleeping with no timers when this one arrives, so adding it must
// wake that thread.
TEST(SimpleThread, TimerAddedWhileTheTimerThreadSleepsFires) {
  Probe probe;
  SimpleThread runner;
  runner.start(nullptr);
  runner.addTimer(std::make_unique<TimerTask>(probe, 0, 1));
  ASSERT_TRUE(eventually([&] { return probe.runs == 1; }));
}

// With a timer 60 s away and an idle step waiting for work, both threads should sleep: over 200 ms
// at most 2 wakeups are allowed, and the timer must not fire.
TEST(SimpleThread, IdleRunnerWithAPendingTimerDoesNotWake) {
  Probe probe;
  Owner owner;
  SimpleThread runner;
  runner.setIdleCallback(&owner, &Owner::waitForWork);
  runner.addTimer(std::make_unique<TimerTask>(probe, 60'000, 1));
  runner.start(&owner);
  ASSERT_TRUE(eventually([&] { return owner.idles == 1; }));
  std::this_thread::sleep_for(10ms);  // both threads reach their waits

  const auto before = test::threadSwitches();
  std::this_thread::sleep_for(200ms);
  EXPECT_LE(test::wakeupsBetween(before, test::threadSwitches()), 2u);
  EXPECT_EQ(probe.fired, 0);
}

// A task, a timer and a callback that throw: each failure is reported and the threads
// keep running the tasks and callbacks that come after.
class ThrowingTask : public BaseRunable {
 public:
  // inRun true throws from run and false throws from isReady; makeTask throws an int, not a
  // std::exception, so its report is expected without a message.
  explicit ThrowingTask(bool inRun) : inRun_(inRun) {}
  bool isReady() override {
    if (!inRun_) throw std::runtime_error("not ready");
    return true;
  }
  void run(std::uint32_t, std::uint32_t, void*, std::uint32_t) override {
    throw std::runtime_error("task broke");
  }
  std::unique_ptr<BaseRunable> makeTask() override { throw 7; }

 private:
  bool inRun_;
};

// Throws only on the first call, so the later counts show the callback keeps being called after a
// failure.
struct ThrowingOwner {
  std::atomic<int> idles{0};
  void onIdle(SimpleThread&, void*) {
    if (++idles == 1) throw std::logic_error("idle broke");
  }
};

// Before start, this queues a task that throws in run, a task that throws in isReady and a
// repeat-1 timer whose makeTask throws. Once the idle step is past its throw and the timer is
// gone, a normal task and timer must still give two runs, and stderr must hold one report of each
// kind.
TEST(SimpleThread, ExceptionsOfTasksAndCallbacksAreReportedAndTheThreadsGoOn) {
  Probe probe;
  ThrowingOwner owner;
  SimpleThread runner;
  runner.setIdleCallback(&owner, &ThrowingOwner::onIdle);
  // Captured before start, so reports written by the runner's threads land in the capture.
  testing::internal::CaptureStderr();
  runner.addTask(std::make_unique<ThrowingTask>(true));
  runner.addTask(std::make_unique<ThrowingTask>(false));
  auto timer = std::make_unique<ThrowingTask>(true);
  timer->repeat = 1;
  runner.addTimer(std::move(timer));
  runner.start(nullptr);
  ASSERT_TRUE(eventually([&] { return owner.idles > 3 && runner.timerCount() == 0; }));
  runner.addTask(std::make_unique<WorkTask>(probe));
  runner.addTimer(std::make_unique<TimerTask>(probe, 1, 1));
  ASSERT_TRUE(eventually([&] { return probe.runs == 2; }));
  runner.stop();
  const std::string report = testing::internal::GetCapturedStderr();
  for (const char* expected :
       {"worker task failed: task broke\n", "worker task failed: not ready\n",
        "worker timer failed\n", "worker callback failed: idle broke\n"})
    EXPECT_NE(report.find(expected), std::string::npos) << expected << " in " << report;
}

// A manual-reset event stays set and releases all three waiters; an auto-reset event created set
// satisfies one wait and clears itself, so the next waitFor times out.
TEST(Event, ManualResetReleasesEveryWaiterAutoResetOne) {
  Event manual(Event::Reset::Manual);
  EXPECT_FALSE(manual.waitFor(1ms));
  std::vector<std::thread> waiters;
  std::atomic<int> released{0};
  for (int i = 0; i < 3; ++i)
    waiters.emplace_back([&] {
      manual.wait();
      ++released;
    });
  manual.set();
  for (auto& t : waiters) t.join();
  EXPECT_EQ(released, 3);
  EXPECT_TRUE(manual.isSet());

  Event automatic(Event::Reset::Auto, true);
  EXPECT_TRUE(automatic.waitFor(1ms));
  EXPECT_FALSE(automatic.isSet());
  EXPECT_FALSE(automatic.waitFor(1ms));
}

// A waiter may destroy the event as soon as its wait returns, while the setting thread is
// still inside set() (the race shows under ThreadSanitizer).
TEST(Event, WaiterMayDestroyTheEventOnceItsWaitReturns) {
  // The event is destroyed before the setter is joined, while set() may still be running; 200
  // rounds give that interleaving many chances.
  for (int round = 0; round < 200; ++round) {
    auto event = std::make_unique<Event>();
    std::thread setter([raw = event.get()] { raw->set(); });
    event->wait();
    event.reset();
    setter.join();
  }
}

}  // namespace
}  // namespace kb
