#pragma once

#include "control/ExitCode.h"
#include "control/KeyboardAccess.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

namespace kb {

// Reaches the keyboard for a command: through the running window when there is one (askWindow
// gives it), otherwise by taking the owner lock at lockPath and opening the keyboard here. While
// another process holds the lock (a window that is starting, or another command), it waits and
// looks again, up to `patience`.
std::unique_ptr<OpenKeyboard> reachKeyboard(
    const std::filesystem::path& lockPath,
    const std::function<std::unique_ptr<OpenKeyboard>()>& askWindow,
    std::chrono::milliseconds patience, ControlAnswer& failure);

}  // namespace kb
