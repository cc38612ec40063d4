#pragma once

#include "platform/HidBackend.h"
#include "threads/Event.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

namespace kb {

// The keyboard's open configuration interface: one per main window, lent to the keyboard
// logic. A handle is empty ("none") when it is not open, and kInvalidHidHandle when its
// open failed; every transfer through either fails.
//
// openLock keeps opening and closing apart; reportLock is held around every single
// feature-report transfer, and also while a handle is replaced or closed, so a transfer
// never uses a handle that is being closed under it.
struct HidDevice {
  explicit HidDevice(HidBackend& backend);
  // Closes the interface once more.
  ~HidDevice();

  HidDevice(const HidDevice&) = delete;
  HidDevice& operator=(const HidDevice&) = delete;

  HidBackend& backend;
  std::recursive_mutex openLock;
  std::recursive_mutex reportLock;
  // Replacements or closes of the handles waiting for reportLock. A transfer that would start
  // meanwhile fails at once instead, so that one transfer after the other (a connect on a slow
  // keyboard) cannot keep a close waiting: the lock is not fair.
  std::atomic<int> handleChangesWaiting{0};
  std::optional<HidHandle> readHandle;
  std::optional<HidHandle> writeHandle;
  // The interface the handles belong to: the keyboard in use, even when its open was refused.
  // Empty when none was opened. Guarded by openLock.
  std::string path;
  Event readClosed{Event::Reset::Auto};   // set each time readHandle is closed
  Event writeClosed{Event::Reset::Auto};  // set each time writeHandle is closed
};

}  // namespace kb
