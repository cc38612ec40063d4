#pragma once

#include <chrono>
#include <filesystem>

namespace kb {

// The keyboard's owner lock: an flock on a file in the user's private runtime folder, held by
// whichever process has the keyboard open (the window, or a command while the window does not
// run), so that two processes never write to the keyboard at once. The lock goes with the
// object, or with the process.
class OwnerLock {
 public:
  explicit OwnerLock(std::filesystem::path path);
  ~OwnerLock();
  OwnerLock(const OwnerLock&) = delete;
  OwnerLock& operator=(const OwnerLock&) = delete;

  // Takes the lock when nobody holds it; true when this object holds it (also already).
  bool tryAcquire();
  // Tries until `patience` has passed, a few times a second.
  bool acquire(std::chrono::milliseconds patience);
  bool held() const { return fd_ >= 0; }
  void release();

  // The lock's file in the folder of `name` (privateRuntimeFolder); empty, with the reason in
  // error, when there is no private folder.
  static std::filesystem::path defaultPath(std::string_view name, std::string& error);

 private:
  std::filesystem::path path_;
  int fd_ = -1;
};

}  // namespace kb
