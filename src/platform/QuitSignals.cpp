#include "platform/QuitSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace kb {

namespace {

constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Where the handler writes; a lock-free atomic is safe to read in a signal handler.
std::atomic<int> handlerPipe{-1};

void onQuitSignal(int number) {
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(number);
  const int fd = handlerPipe.load(std::memory_order_relaxed);
  if (fd >= 0 && ::write(fd, &byte, 1) < 0) {
    // A full pipe already holds a request to quit: the byte may be dropped.
  }
  errno = saved;
}

void setAction(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int number : kQuitSignals) ::sigaction(number, &action, nullptr);
}

}  // namespace

QuitSignals::QuitSignals() {
  int ends[2];
  if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) return;
  readEnd_ = ends[0];
  writeEnd_ = ends[1];
  handlerPipe.store(writeEnd_);
  setAction(onQuitSignal);
}

QuitSignals::~QuitSignals() {
  if (readEnd_ < 0) return;
  setAction(SIG_DFL);
  handlerPipe.store(-1);
  ::close(readEnd_);
  ::close(writeEnd_);
}

int QuitSignals::take() {
  int last = 0;
  unsigned char bytes[64];
  for (;;) {
    const ssize_t got = readEnd_ < 0 ? 0 : ::read(readEnd_, bytes, sizeof bytes);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return last;
    last = bytes[got - 1];
  }
}

}  // namespace kb
