#pragma once

// Running part of a test as a user without special rights: root ignores file permissions, so
// as root that part runs in a child process that has given its rights up.

#include <gtest/gtest.h>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kb::test {

// The user and group the child becomes ("nobody").
inline constexpr uid_t kUnprivilegedId = 65534;

// Runs task (returning 0 to 99) without privileges and gives what it returned; -1 and a test
// failure when the child could not run it.
template <typename Task>
int runWithoutPrivileges(Task task) {
  if (::geteuid() != 0) return task();
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgid(kUnprivilegedId) != 0 || ::setuid(kUnprivilegedId) != 0) ::_exit(100);
    ::_exit(task());
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) == 100) {
    ADD_FAILURE() << "the unprivileged part did not run";
    return -1;
  }
  return WEXITSTATUS(status);
}

}  // namespace kb::test
