/*
 * Owns the keyboard for the program's run. The constructor builds the logic over the device
 * record, hands its connection writer to the hot-plug worker, then starts watching the udev
 * monitor. Notices are read on the UI thread and passed on to the worker.
 */
#include "app/DeviceSession.h"

#include "device/HidDiscovery.h"
#include "device/HotplugWorker.h"
#include "keyboard/KeyboardLogic.h"
#include "platform/HidMonitor.h"

#include <QSocketNotifier>

#include <cstdio>
#include <utility>

namespace kb {

// logic_ is declared before hotplug_, so it already exists when the worker asks it for its
// connection writer.
DeviceSession::DeviceSession()
    : logic_(std::make_unique<KeyboardLogic>(device_)),
      hotplug_(std::make_unique<HotplugWorker>(device_, logic_->connectionWriter())) {
  followHotplug();
}

DeviceSession::~DeviceSession() {
  // No more notices reach the worker once teardown starts.
  if (hotplugNotifier_) hotplugNotifier_->setEnabled(false);
  // Closing first ends a connect sequence in progress at its next transfer, so that the
  // hot-plug worker, which may wait for it, stops at once.
  closeHidDevice(device_);
  hotplug_.reset();
  logic_.reset();
}

void DeviceSession::drainHotplug() {
  if (hotplug_) hotplug_->drain();
}

void DeviceSession::followHotplug() {
  monitor_ = std::make_unique<HidMonitor>();
  // Without a monitor socket, plug events go unfollowed; the logic built above stays as it is.
  if (monitor_->fd() < 0) {
    std::fprintf(stderr, "kbconf: cannot follow the keyboard being plugged in and out\n");
    return;
  }
  hotplugNotifier_ = std::make_unique<QSocketNotifier>(monitor_->fd(), QSocketNotifier::Read);
  QObject::connect(hotplugNotifier_.get(), &QSocketNotifier::activated, hotplugNotifier_.get(),
                   [this] { onHotplugReadable(); });
}

void DeviceSession::onHotplugReadable() {
  // Each notice is passed to the worker by path, in the order received; the worker handles it off
  // the UI thread.
  for (HidNotification& n : monitor_->receive()) {
    if (n.change == HidChange::Arrival)
      hotplug_->arrival(std::move(n.path));
    else
      hotplug_->removal(std::move(n.path));
  }
}

}  // namespace kb
