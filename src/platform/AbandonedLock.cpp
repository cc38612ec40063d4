#include "platform/AbandonedLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace kb {

namespace {

using Clock = std::chrono::system_clock;

Clock::time_point modified(const struct stat& info) {
  return Clock::time_point(std::chrono::duration_cast<Clock::duration>(
      std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec)));
}

// Waits until the file was last written `settled` ago (at most `settled`).
void waitUntilSettled(const struct stat& info, std::chrono::milliseconds settled) {
  const auto age = Clock::now() - modified(info);
  if (age < settled) std::this_thread::sleep_for(std::min<Clock::duration>(settled - age, settled));
}

// A file that nobody holds a flock on, removed while this process holds one, and only when
// the path still names the file that was checked, unchanged.
bool removeUnheldFile(const std::string& path, std::chrono::milliseconds settled) {
  struct stat seen {};
  if (::lstat(path.c_str(), &seen) != 0) return errno == ENOENT;
  waitUntilSettled(seen, settled);
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat held {};
  struct stat now {};
  const bool removed = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 &&
                       ::lstat(path.c_str(), &now) == 0 && held.st_ino == now.st_ino &&
                       held.st_dev == now.st_dev && modified(now) == modified(seen) &&
                       ::unlink(path.c_str()) == 0;
  ::close(fd);
  return removed;
}

}  // namespace

LockLeftover removeAbandonedLock(const std::string& path, std::chrono::milliseconds settled) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 && errno == ENOENT) return LockLeftover::Removed;
  const bool removed = S_ISLNK(info.st_mode)   ? ::unlink(path.c_str()) == 0
                       : S_ISDIR(info.st_mode) ? ::rmdir(path.c_str()) == 0
                       : S_ISREG(info.st_mode) ? removeUnheldFile(path, settled)
                                               : false;
  if (removed) return LockLeftover::Removed;
  return S_ISREG(info.st_mode) ? LockLeftover::Owned : LockLeftover::Stuck;
}

}  // namespace kb
