#pragma once

#include "platform/QuitSignals.h"

#include <QObject>
#include <QSocketNotifier>

#include <functional>

namespace kb {

// Ends the program through the event loop when SIGTERM, SIGINT or SIGHUP has arrived: the
// signals' pipe wakes a notifier on the UI thread, which runs `quit` (the main window's close,
// as its close button does). Signals that came before it was made are acted on once the loop
// runs.
class QuitOnSignal : public QObject {
 public:
  QuitOnSignal(QuitSignals& pending, std::function<void()> quit);

 private:
  QuitSignals& signals_;
  QSocketNotifier notifier_;
  std::function<void()> quit_;
};

}  // namespace kb
