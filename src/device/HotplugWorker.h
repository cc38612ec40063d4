#pragma once

#include "device/HidDevice.h"
#include "device/HidHotplug.h"
#include "threads/SimpleThread.h"

#include <string>

namespace kb {

// Carries device arrivals and removals off the caller's (UI) thread. Each notification is
// queued and the call returns at once; one worker thread then runs onHidArrival or
// onHidRemoval for it, in the order the notifications came. Opening and closing wait for a
// transfer in progress, and writing the connection value waits while its hook (the whole
// connect sequence) runs: that waiting happens here, never on the UI thread.
//
//   HotplugWorker hotplug(device, logic.connectionWriter());
//   hotplug.arrival(path);   // from the hot-plug monitor's socket notifier
//   hotplug.removal(path);
//   hotplug.drain();         // tests: wait until every notification so far was handled
//
// Destroy it before the keyboard logic whose connection it writes. Destruction drops the
// notifications not yet started and waits for the one in progress; a connect in progress
// ends sooner when the device is closed first.
class HotplugWorker {
 public:
  HotplugWorker(HidDevice& device, ConnectionWriter writeConnection);
  ~HotplugWorker();

  HotplugWorker(const HotplugWorker&) = delete;
  HotplugWorker& operator=(const HotplugWorker&) = delete;

  void arrival(std::string path);
  void removal(std::string path);

  // Waits until every notification queued before the call has been handled. Not from the
  // worker's own thread.
  void drain();

 private:
  enum class Kind { Arrival, Removal, Drain };
  class Notification;

  void post(Kind kind, std::string path, Event* done = nullptr);
  void handle(Kind kind, const std::string& path, Event* done);

  HidDevice& device_;
  ConnectionWriter writeConnection_;
  SimpleThread worker_;
  bool running_ = false;
};

}  // namespace kb
