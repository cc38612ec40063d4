#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace kb {

// One thread that runs posted jobs one at a time, in the order they were posted.
//
//   WorkQueue queue;
//   queue.post([] { ... });             // returns at once
//   queue.post(Coalesce::Settings, f);  // replaces a Settings job still waiting at the tail
//   queue.drain();                      // waits until every job posted so far has run
//
// A job posted with a key replaces the last waiting job when that job has the same key, so a
// burst of changes of one thing costs one run, without moving it ahead of other jobs.
//
// waitForAllIdle() waits until every queue of the process is empty and idle; tests and
// shutdown use it beside the state dispatcher's own wait.
class WorkQueue {
 public:
  using Job = std::function<void()>;

  WorkQueue();
  // Drops the jobs not yet started and waits for the one running.
  ~WorkQueue();

  WorkQueue(const WorkQueue&) = delete;
  WorkQueue& operator=(const WorkQueue&) = delete;

  void post(Job job) { post(0, std::move(job)); }
  void post(int coalesceKey, Job job);

  // Drops the jobs not yet started.
  void clear();

  // Waits until every job posted before the call has run. Not from the queue's own thread.
  void drain();

  // Waits until no queue of the process has a job waiting or running. Returns whether any
  // had one when called.
  static bool waitForAllIdle();

 private:
  struct Entry {
    int key;
    Job job;
  };

  void run();
  bool idle() const;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Entry> jobs_;
  bool running_ = false;  // a job runs right now
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace kb
