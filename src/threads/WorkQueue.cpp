/*
 * Each queue owns one worker thread, started in its constructor. post appends a job to the deque
 * under mutex_, or replaces the tail job when the keys match. run pops the front job and runs it
 * with the lock released, then marks the queue idle and notifies. drain and waitForAllIdle wait on
 * the same condition variable for idle or stopping. A process-wide list, guarded by its own mutex,
 * holds every live queue.
 */
#include "threads/WorkQueue.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <vector>

namespace kb {
namespace {

// Every queue alive, for waitForAllIdle.
std::mutex& registryLock() {
  static std::mutex lock;
  return lock;
}

std::vector<WorkQueue*>& registry() {
  static std::vector<WorkQueue*> queues;
  return queues;
}

}  // namespace

WorkQueue::WorkQueue() {
  {
    std::lock_guard lock(registryLock());
    registry().push_back(this);
  }
  // The queue is registered before its thread starts, so waitForAllIdle can see it from the start.
  thread_ = std::thread([this] { run(); });
}

WorkQueue::~WorkQueue() {
  {
    std::lock_guard lock(registryLock());
    auto& queues = registry();
    queues.erase(std::remove(queues.begin(), queues.end(), this), queues.end());
  }
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // Jobs still waiting are dropped under the lock; the join below waits only for a job already
    // running.
    jobs_.clear();
  }
  changed_.notify_all();
  thread_.join();
}

void WorkQueue::post(int coalesceKey, Job job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    // Coalescing looks only at the tail. Keys 5, 5 leave one job (the second), while 5, 7, 5 leave
    // three jobs. Key 0 never coalesces.
    if (coalesceKey != 0 && !jobs_.empty() && jobs_.back().key == coalesceKey)
      jobs_.back().job = std::move(job);
    else
      jobs_.push_back({coalesceKey, std::move(job)});
  }
  changed_.notify_all();
}

void WorkQueue::clear() {
  std::lock_guard lock(mutex_);
  jobs_.clear();
  changed_.notify_all();
}

// Reads jobs_ and running_ unlocked, so every caller holds mutex_.
bool WorkQueue::idle() const { return jobs_.empty() && !running_; }

void WorkQueue::drain() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return idle() || stopping_; });
}

bool WorkQueue::waitForAllIdle() {
  std::lock_guard registered(registryLock());
  bool hadWork = false;
  for (WorkQueue* queue : registry()) {
    std::unique_lock lock(queue->mutex_);
    if (queue->idle()) continue;
    hadWork = true;
    // registryLock stays held while waiting, so no queue can unregister during the wait.
    queue->changed_.wait(lock, [queue] { return queue->idle() || queue->stopping_; });
  }
  return hadWork;
}

void WorkQueue::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    Job job = std::move(jobs_.front().job);
    jobs_.pop_front();
    // Set before unlocking, so idle() stays false from the pop until the job ends; otherwise drain
    // could return while the job still runs.
    running_ = true;
    lock.unlock();
    try {
      job();
    } catch (const std::exception& error) {
      std::fprintf(stderr, "kbconf: a keyboard job failed: %s\n", error.what());
    }
    // The job and its captures are destroyed before relocking, so their destructors never run
    // under mutex_ and are done before waiters see the queue idle.
    job = nullptr;
    lock.lock();
    running_ = false;
    changed_.notify_all();
  }
}

}  // namespace kb
