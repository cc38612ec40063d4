#pragma once

#include <chrono>
#include <string>

namespace kb {

// A meeting point of the copies of the program run by one user: an AF_UNIX stream socket at a
// path. A connection to it is the request; it carries no data, so the listener never waits
// on what a client sends.
class LocalRequestListener {
 public:
  LocalRequestListener() = default;
  ~LocalRequestListener();
  LocalRequestListener(const LocalRequestListener&) = delete;
  LocalRequestListener& operator=(const LocalRequestListener&) = delete;

  // Listens at path, readable and writable by the user only; a socket left there by a copy
  // that ended without cleaning up is replaced, so the caller must own the path (hold the
  // lock that guards it). False, with the reason in error, when it cannot.
  bool listen(const std::string& path, std::string& error);
  // Non-blocking; readable when a request waits. -1 while not listening.
  int fd() const { return fd_; }
  // Takes every waiting request; how many there were.
  int takeRequests();

 private:
  int fd_ = -1;
  std::string path_;
};

// Connects to the listener at path, trying again for up to patience while it does not listen
// yet (its copy may still be starting) or takes no more connections (its copy is stopped or
// busy). Never blocks past patience; false when it could not be reached.
bool sendLocalRequest(const std::string& path, std::chrono::milliseconds patience);

}  // namespace kb
