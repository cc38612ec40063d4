#pragma once

#include "control/KeyboardAccess.h"

#include <memory>

namespace kb {

// The running window's keyboard interface, as a command reaches it; null when no window
// holds the bus name (or there is no session bus).
std::unique_ptr<OpenKeyboard> reachRunningWindow();

}  // namespace kb
