#pragma once

#include "state/ShapeDispatcher.h"

namespace kb::test {

// Waits until the dispatcher has delivered every queued change and run every hook.
inline void settle() { ShapeDispatcher::instance().waitIdle(); }

}  // namespace kb::test
