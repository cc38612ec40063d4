#pragma once

namespace kb {

// SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C in a terminal, a service manager) turned into
// bytes on a pipe, so that the event loop can end the program the way its close button does
// instead of the default action killing it with threads running. One at a time per process:
// while it lives the three signals are caught; its destruction gives them their default
// action back.
class QuitSignals {
 public:
  QuitSignals();
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  // Non-blocking; readable once a signal has arrived. -1 when the pipe could not be made (the
  // signals then keep their default action).
  int fd() const { return readEnd_; }
  // Takes every signal that arrived; the number of the last one, 0 when none.
  int take();

 private:
  int readEnd_ = -1;
  int writeEnd_ = -1;
};

}  // namespace kb
