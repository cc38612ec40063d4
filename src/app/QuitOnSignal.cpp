/*
 * Watches the signal pipe's descriptor on the event loop and calls quit whenever take() reports
 * pending signals; a negative descriptor leaves it idle.
 */
#include "app/QuitOnSignal.h"

namespace kb {

QuitOnSignal::QuitOnSignal(QuitSignals& pending, std::function<void()> quit)
    : signals_(pending), notifier_(QSocketNotifier::Read), quit_(std::move(quit)) {
  if (pending.fd() >= 0) {
    notifier_.setSocket(pending.fd());
    notifier_.setEnabled(true);
  }
  connect(&notifier_, &QSocketNotifier::activated, this, [this] {
    if (signals_.take() != 0) quit_();
  });
}

}  // namespace kb
