/*
 * listen() binds a non-blocking AF_UNIX stream socket at a path, and takeRequests() accepts and
 * closes every waiting connection, counting them. sendLocalRequest() treats a connection that is
 * made as a delivered request. The sender retries non-blocking connects every 50 ms until its
 * deadline, so a listener that is absent or whose backlog is full costs the sender at most its
 * patience.
 */
#include "platform/LocalRequestSocket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <thread>

namespace kb {

namespace {

// The address of path; false when it does not fit.
bool addressOf(const std::string& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  // sun_path needs room for the terminating NUL, so a path as long as the field or longer is
  // refused, and so is an empty path.
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

std::string failure(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

constexpr std::chrono::milliseconds kRetryPause{50};

// One non-blocking connection attempt that gives up at giveUp. A listener whose backlog is
// full (its copy is stopped or busy) refuses at once instead of blocking the caller.
bool connectBefore(const sockaddr_un& address, std::chrono::steady_clock::time_point giveUp) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // A non-blocking connect either succeeds at once, fails at once (nobody listening, or a full
  // backlog), or answers EINPROGRESS and finishes later.
  bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  if (!connected && errno == EINPROGRESS) {
    // Rounded up so a deadline a few microseconds away still polls for 1 ms; a deadline already
    // past clamps to 0, and poll then returns at once.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now());
    pollfd waiting{fd, POLLOUT, 0};
    int error = 0;
    socklen_t size = sizeof error;
    // Writability alone does not mean success: SO_ERROR tells whether the connection was actually
    // made.
    connected =
        ::poll(&waiting, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0))) == 1 &&
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
  }
  ::close(fd);
  return connected;
}

}  // namespace

// Only a successful listen() sets fd_, so a listener that never listened neither closes nor
// unlinks anything.
LocalRequestListener::~LocalRequestListener() {
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(path_.c_str());
}

bool LocalRequestListener::listen(const std::string& path, std::string& error) {
  sockaddr_un address;
  if (!addressOf(path, address)) {
    error = "the path is too long for a socket";
    return false;
  }
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = failure("socket");
    return false;
  }
  ::unlink(path.c_str());
  const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  const char* failed = !bound ? "bind"
                       // For the user only, before it listens.
                       : ::chmod(path.c_str(), S_IRUSR | S_IWUSR) != 0 ? "chmod"
                       : ::listen(fd, 8) != 0                          ? "listen"
                                                                       : nullptr;
  if (failed) {
    error = failure(failed);
    // After a later step fails, the socket file just bound is removed so no dead endpoint stays at
    // the path.
    if (bound) ::unlink(path.c_str());
    ::close(fd);
    return false;
  }
  fd_ = fd;
  path_ = path;
  return true;
}

int LocalRequestListener::takeRequests() {
  int taken = 0;
  for (;;) {
    // The accepted connection is closed at once because a request carries no data.
    const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) {
      if (errno == EINTR) continue;
      return taken;  // none left (EAGAIN), or the client gave up meanwhile
    }
    ::close(client);
    ++taken;
  }
}

bool sendLocalRequest(const std::string& path, std::chrono::milliseconds patience) {
  sockaddr_un address;
  if (!addressOf(path, address)) return false;
  const auto giveUp = std::chrono::steady_clock::now() + patience;
  for (;;) {
    if (connectBefore(address, giveUp)) return true;
    const auto left = giveUp - std::chrono::steady_clock::now();
    // The deadline is checked only after an attempt, so even zero patience makes one connect
    // attempt.
    if (left <= std::chrono::steady_clock::duration::zero()) return false;
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(left, kRetryPause));
  }
}

}  // namespace kb
