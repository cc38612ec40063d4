/*
 * Opens the keyboard without a window: a device over the backend, the logic on it, and a
 * KeyboardControl whose settle step calls back into this session. The constructor settles once, so
 * the first read is over when it returns.
 */
#include "control/HeadlessSession.h"

#include "state/ShapeDispatcher.h"

#include <future>

namespace kb {

HeadlessSession::HeadlessSession(HidBackend& backend, std::chrono::milliseconds firstRetryPause)
    : device_(backend),
      logic_(std::make_unique<KeyboardLogic>(device_, firstRetryPause)),
      control_(std::make_unique<KeyboardControl>([this] { return settle(); }, logic_.get())) {
  // The connect sequence that the logic started ends here, however it ends.
  settle();
}

HeadlessSession::~HeadlessSession() {
  control_.reset();
  logic_.reset();
}

bool HeadlessSession::settle() {
  // Waiting idle on both sides lets queued publications reach the logic and its answers reach the
  // peers.
  ShapeDispatcher::instance().waitIdle();
  bool ok = false;
  try {
    ok = logic_->settled().get();
  } catch (const std::future_error&) {
  }
  ShapeDispatcher::instance().waitIdle();
  return ok;
}

}  // namespace kb
