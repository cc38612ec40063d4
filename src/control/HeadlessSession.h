#pragma once

#include "control/KeyboardControl.h"
#include "device/HidDevice.h"
#include "keyboard/KeyboardLogic.h"

#include <chrono>
#include <memory>

namespace kb {

// The keyboard opened by a command, without a window: the keyboard logic and a
// KeyboardControl peer that waits for each change to be carried out. Built, it has read the
// keyboard (or knows why not); destroyed, it has closed it.
class HeadlessSession {
 public:
  explicit HeadlessSession(HidBackend& backend, std::chrono::milliseconds firstRetryPause =
                                                    KeyboardLogic::kFirstBackOff);
  ~HeadlessSession();
  HeadlessSession(const HeadlessSession&) = delete;
  HeadlessSession& operator=(const HeadlessSession&) = delete;

  KeyboardControl& control() { return *control_; }

 private:
  // Waits until the logic has carried out everything published so far and its answers have
  // reached the peers; false when a transfer failed.
  bool settle();

  HidDevice device_;
  std::unique_ptr<KeyboardLogic> logic_;
  std::unique_ptr<KeyboardControl> control_;
};

}  // namespace kb
