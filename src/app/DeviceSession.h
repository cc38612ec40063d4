#pragma once

#include "device/HidDevice.h"
#include "platform/LinuxHidBackend.h"

#include <memory>

class QSocketNotifier;

namespace kb {

class HidMonitor;
class HotplugWorker;
class KeyboardLogic;

// The keyboard while the program runs: the hidraw backend, the device record, the keyboard
// logic, and the hot-plug worker fed by the udev monitor. The logic publishes at construction,
// so the session is created after the panel has bound its values, and destroyed before the
// panel goes.
class DeviceSession {
 public:
  // Creates the keyboard logic, which opens the keyboard if it is present, and follows the
  // keyboard being plugged in and out.
  DeviceSession();
  // Closes the device, then stops the hot-plug worker, then releases the keyboard logic.
  ~DeviceSession();
  DeviceSession(const DeviceSession&) = delete;
  DeviceSession& operator=(const DeviceSession&) = delete;

  HidDevice& device() { return device_; }
  KeyboardLogic& logic() { return *logic_; }
  // Waits until every arrival and removal seen so far has been handled (tests).
  void drainHotplug();

 private:
  void followHotplug();
  void onHotplugReadable();

  LinuxHidBackend backend_;
  HidDevice device_{backend_};
  std::unique_ptr<KeyboardLogic> logic_;
  std::unique_ptr<HotplugWorker> hotplug_;  // arrivals and removals, off the UI thread
  std::unique_ptr<HidMonitor> monitor_;
  std::unique_ptr<QSocketNotifier> hotplugNotifier_;  // the monitor's socket, on the UI thread
};

}  // namespace kb
