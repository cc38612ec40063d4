#pragma once

#include "state/ShapeDispatcher.h"
#include "threads/WorkQueue.h"

namespace kb::test {

// Waits until the dispatcher has delivered every queued change and run every hook, and every
// keyboard job those hooks posted has run (jobs publish again, so both are waited for in turn
// until neither had anything left).
inline void settle() {
  do {
    ShapeDispatcher::instance().waitIdle();
  } while (WorkQueue::waitForAllIdle() || ShapeDispatcher::instance().workerRunning());
}

}  // namespace kb::test
