#pragma once

#include <chrono>
#include <string>

namespace kb {

// Removes what sits at a lock file's path when no process can own it: a symbolic link or a
// folder (a lock file is never either; a folder only when it is empty), or a file that nobody
// holds a flock on (a lock's owner holds one for as long as it lives) and that has not been
// written to for `settled` (a younger one may belong to a copy that is writing it right now:
// it is waited for, up to `settled`).
enum class LockLeftover {
  Removed,  // the path is free (or was already)
  Owned,    // a process holds the file: its lock is alive
  Stuck,    // nobody can own it, but it cannot be removed (a folder that is not empty)
};
LockLeftover removeAbandonedLock(const std::string& path, std::chrono::milliseconds settled);

}  // namespace kb
