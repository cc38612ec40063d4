/*
 * Hands hot-plug notifications to a worker thread as tasks, or handles them on the caller's thread
 * when running_ is false. drain posts a marker task and blocks until it has been handled.
 */
#include "device/HotplugWorker.h"

#include <memory>
#include <utility>

namespace kb {

class HotplugWorker::Notification final : public BaseRunable {
 public:
  Notification(HotplugWorker& owner, Kind kind, std::string path, Event* done)
      : owner_(owner), kind_(kind), path_(std::move(path)), done_(done) {}

  // The task's arguments are not used; the notification carries everything it needs.
  void run(std::uint32_t, std::uint32_t, void*, std::uint32_t) override {
    owner_.handle(kind_, path_, done_);
  }

 private:
  HotplugWorker& owner_;
  const Kind kind_;
  const std::string path_;
  Event* const done_;
};

HotplugWorker::HotplugWorker(HidDevice& device, ConnectionWriter writeConnection)
    : device_(device), writeConnection_(std::move(writeConnection)) {
  // Without a worker thread the notifications are handled on the caller's thread.
  running_ = !worker_.start(this);
}

HotplugWorker::~HotplugWorker() { worker_.stop(); }

void HotplugWorker::arrival(std::string path) { post(Kind::Arrival, std::move(path)); }

void HotplugWorker::removal(std::string path) { post(Kind::Removal, std::move(path)); }

void HotplugWorker::drain() {
  Event done;
  // `done` lives on this stack frame, which outlasts the task because wait() blocks until the task
  // sets the event.
  post(Kind::Drain, {}, &done);
  done.wait();
}

void HotplugWorker::post(Kind kind, std::string path, Event* done) {
  if (!running_) {
    // Handled directly, so a drain sets its event before drain() waits on it.
    handle(kind, path, done);
    return;
  }
  worker_.addTask(std::make_unique<Notification>(*this, kind, std::move(path), done));
}

void HotplugWorker::handle(Kind kind, const std::string& path, Event* done) {
  switch (kind) {
    case Kind::Arrival:
      onHidArrival(device_, path, writeConnection_);
      break;
    case Kind::Removal:
      onHidRemoval(device_, path, writeConnection_);
      break;
    case Kind::Drain:
      // Drain is only ever posted by drain() with an event, so `done` is not null here.
      done->set();
      break;
  }
}

}  // namespace kb
