#include "threads/SimpleThread.h"

#include "threads/TickCount.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <system_error>

namespace kb {

namespace {

constexpr auto kPassPause = std::chrono::milliseconds(1);

// The runner whose thread is the current one, if any.
thread_local const SimpleThread* currentRunner = nullptr;

// Starts a thread running `loop`, with `running` as its permission to keep
// looping. Returns false when the thread could not be created.
template <typename Loop>
bool launch(std::thread& thread, std::atomic<bool>& running, Loop loop) {
  running = true;
  try {
    thread = std::thread(loop);
    return true;
  } catch (const std::system_error&) {
    running = false;
    return false;
  }
}

// Runs one step of a runner's thread. An exception from a task or a callback ends that step
// only: it is reported on standard error and the thread goes on with its next step.
template <typename Step>
void guarded(const char* what, Step step) {
  try {
    step();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "kbconf: worker %s failed: %s\n", what, error.what());
  } catch (...) {
    std::fprintf(stderr, "kbconf: worker %s failed\n", what);
  }
}

}  // namespace

SimpleThread::~SimpleThread() { stop(); }

bool SimpleThread::onOwnThread() const { return currentRunner == this; }

void SimpleThread::joinStopped(std::thread& thread, const std::atomic<bool>& running) {
  if (thread.joinable() && !running) thread.join();
}

bool SimpleThread::start(void* owner) {
  // A runner's own thread cannot wait for, or replace, the runner's threads.
  if (onOwnThread()) return !(timerRunning_ && queueRunning_);
  std::lock_guard control(controlLock_);
  joinStopped(timerThread_, timerRunning_);
  joinStopped(queueThread_, queueRunning_);
  bool failed = false;
  if (!timerThread_.joinable()) {
    owner_ = owner;
    failed = !launch(timerThread_, timerRunning_, [this] { timerLoop(); });
  }
  if (!queueThread_.joinable()) {
    stopEvent_.reset();
    owner_ = owner;
    // A failed timer thread is still reported when the queue thread starts.
    failed = !launch(queueThread_, queueRunning_, [this] { queueLoop(); }) || failed;
  }
  return failed;
}

// The flags change under the task lock, so a thread about to wait sees them
// or is already waiting when the wake-up comes.
void SimpleThread::requestStop() {
  std::lock_guard lock(taskLock_);
  timerRunning_ = false;
  queueRunning_ = false;
  stopEvent_.set();
  queueChanged_.notify_all();
  timersChanged_.notify_all();
}

void SimpleThread::stop() {
  if (onOwnThread()) {
    requestStop();
    return;
  }
  std::lock_guard control(controlLock_);
  requestStop();
  if (timerThread_.joinable()) timerThread_.join();
  if (queueThread_.joinable()) queueThread_.join();
  clear();
}

void SimpleThread::clear() {
  std::lock_guard lock(taskLock_);
  timers_.clear();
  queue_.clear();
}

void SimpleThread::addTimer(std::unique_ptr<BaseRunable> task) {
  if (!task) return;
  std::lock_guard lock(taskLock_);
  timers_.push_back(std::move(task));
  timersChanged_.notify_all();
}

void SimpleThread::addTask(std::unique_ptr<BaseRunable> task) {
  if (!task) return;
  std::lock_guard lock(taskLock_);
  queue_.push_back(std::move(task));
  queueChanged_.notify_all();
}

void SimpleThread::waitForWork() {
  std::unique_lock lock(taskLock_);
  queueChanged_.wait(lock, [this] { return !queue_.empty() || !queueRunning_; });
}

std::size_t SimpleThread::timerCount() const {
  std::lock_guard lock(taskLock_);
  return timers_.size();
}

std::size_t SimpleThread::queuedCount() const {
  std::lock_guard lock(taskLock_);
  return queue_.size();
}

bool SimpleThread::isRunning() const { return timerRunning_ || queueRunning_; }

void SimpleThread::replaceCallback(CallbackPtr& slot, CallbackPtr callback) {
  std::lock_guard lock(taskLock_);
  slot = std::move(callback);
}

void SimpleThread::invoke(const CallbackPtr& slot) {
  CallbackPtr callback;
  {
    std::lock_guard lock(taskLock_);
    callback = slot;
  }
  if (callback) guarded("callback", [&] { callback->invoke(*this, owner_); });
}

// Passes at least kPassPause apart; between them the thread sleeps until the
// next timer is due, a timer is added or the runner stops.
void SimpleThread::timerLoop() {
  currentRunner = this;
  std::unique_lock lock(taskLock_);
  while (timerRunning_) {
    const auto next = timerPass();
    if (!timerRunning_) break;
    if (next) {
      timersChanged_.wait_for(lock, std::max(*next, kPassPause));
    } else {
      timersChanged_.wait(lock);
    }
  }
}

std::optional<std::chrono::milliseconds> SimpleThread::timerPass() {
  std::optional<std::chrono::milliseconds> next;
  const auto due = [&next](std::uint32_t remaining) {
    const std::chrono::milliseconds wait(remaining);
    if (!next || wait < *next) next = wait;
  };
  const std::size_t queuedBefore = queue_.size();
  for (auto it = timers_.begin(); it != timers_.end();) {
    BaseRunable& task = **it;
    if (task.startTick == 0) task.startTick = tickCount();
    const bool exclusive = task.exclusive != 0;
    bool finished = false;
    const std::uint32_t elapsed = tickCount() - task.startTick;
    if (elapsed >= task.period) {
      task.startTick = 0;
      if (task.repeat != 0 && task.repeat != -1) --task.repeat;
      guarded("timer", [&] {
        if (auto made = task.makeTask()) queue_.push_back(std::move(made));
      });
      finished = task.repeat == 0;
      if (!finished) due(0);  // its next period begins at the next pass
    } else {
      due(task.period - elapsed);
    }
    it = finished ? timers_.erase(it) : std::next(it);
    if (exclusive) break;
  }
  if (queue_.size() != queuedBefore) queueChanged_.notify_all();
  return next;
}

void SimpleThread::queueLoop() {
  currentRunner = this;
  invoke(onStart_);
  while (queueRunning_) {
    std::unique_ptr<BaseRunable> task;
    bool idleStep = false;
    {
      std::lock_guard lock(taskLock_);
      if (!queue_.empty()) {
        task = std::move(queue_.front());
        queue_.pop_front();
      }
      idleStep = onIdle_ != nullptr;
    }
    guarded("task", [&] {
      if (task && task->isReady()) task->run(task->wordB, task->wordC, task->payload, task->wordA);
    });
    task.reset();
    if (idleStep) {
      invoke(onIdle_);
    } else {
      waitForWork();
    }
  }
  invoke(onExit_);
}

}  // namespace kb
