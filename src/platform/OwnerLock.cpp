/*
 * Holds the owner lock as an open descriptor carrying an exclusive flock. tryAcquire opens or
 * creates the file and locks it without waiting, and acquire repeats that every 50 ms. release or
 * the destructor closes the descriptor, which drops the lock.
 */
#include "platform/OwnerLock.h"

#include "platform/RuntimeFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>
#include <thread>

namespace kb {

OwnerLock::OwnerLock(std::filesystem::path path) : path_(std::move(path)) {}

OwnerLock::~OwnerLock() { release(); }

bool OwnerLock::tryAcquire() {
  if (fd_ >= 0) return true;
  if (path_.empty()) return false;
  // O_NOFOLLOW refuses a symbolic link placed at the path, and mode 0600 keeps a newly created
  // file to the user.
  const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  // When another process holds the lock, the descriptor is closed, so a failed try leaves fd_ at
  // -1.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

bool OwnerLock::acquire(std::chrono::milliseconds patience) {
  const auto until = std::chrono::steady_clock::now() + patience;
  // The try comes before the deadline check, so zero patience still makes one attempt.
  while (!tryAcquire()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

void OwnerLock::release() {
  if (fd_ < 0) return;
  // The file stays: removing it would let a waiter lock a file that a third process then
  // no longer finds.
  ::close(fd_);
  fd_ = -1;
}

std::filesystem::path OwnerLock::defaultPath(std::string_view name, std::string& error) {
  const std::filesystem::path folder = privateRuntimeFolder(name, error);
  if (folder.empty()) return {};
  return folder / (std::string(name) + ".keyboard.lock");
}

}  // namespace kb
