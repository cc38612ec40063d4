/*
 * Serves HID calls from a list of plugged interfaces, each stamped with a new plug number, and a
 * map from open handles to those numbers. open records the plug number and emulatorOf resolves it
 * back to an interface, so a handle outlives an unplug but then finds nothing. One mutex guards
 * every field.
 */
#include "emulator/EmulatorHidBackend.h"

#include <algorithm>

namespace kb {

void EmulatorHidBackend::plug(const std::string& path, KeyboardEmulator* emulator) {
  std::lock_guard lock(mutex_);
  // Plug numbers only grow, so plugging a path again makes a new interface; open takes the first
  // one with that path.
  interfaces_.push_back({path, emulator, nextPlugNumber_++});
}

void EmulatorHidBackend::unplug(const std::string& path) {
  std::lock_guard lock(mutex_);
  // Erases every interface with this path; handles that point at them stay in openHandles_ until
  // closed.
  std::erase_if(interfaces_, [&](const Interface& i) { return i.path == path; });
}

std::size_t EmulatorHidBackend::openHandleCount() const {
  std::lock_guard lock(mutex_);
  return openHandles_.size();
}

std::vector<std::string> EmulatorHidBackend::enumerateInterfaces() {
  std::lock_guard lock(mutex_);
  std::vector<std::string> paths;
  for (const Interface& i : interfaces_)
    if (!i.emulator || i.emulator->present()) paths.push_back(i.path);
  return paths;
}

HidHandle EmulatorHidBackend::open(const std::string& path) {
  std::lock_guard lock(mutex_);
  const auto found = std::find_if(interfaces_.begin(), interfaces_.end(),
                                  [&](const Interface& i) { return i.path == path; });
  if (found == interfaces_.end() || (found->emulator && !found->emulator->present()))
    return kInvalidHidHandle;
  if (refuseOpens_) return kRefusedHidHandle;
  const HidHandle handle = nextHandle_++;
  // The handle keeps the plug number, not the path. For example, handle 3 on plug 0, unplugged and
  // replugged as plug 1, makes emulatorOf(3) return null.
  openHandles_[handle] = found->plugNumber;
  return handle;
}

void EmulatorHidBackend::refuseOpens(bool refuse) {
  std::lock_guard lock(mutex_);
  refuseOpens_ = refuse;
}

bool EmulatorHidBackend::close(HidHandle handle) {
  std::lock_guard lock(mutex_);
  // False for a handle that was never opened or is already closed.
  return openHandles_.erase(handle) == 1;
}

KeyboardEmulator* EmulatorHidBackend::emulatorOf(HidHandle handle) const {
  std::lock_guard lock(mutex_);
  const auto open = openHandles_.find(handle);
  if (open == openHandles_.end()) return nullptr;
  const auto plugged =
      std::find_if(interfaces_.begin(), interfaces_.end(),
                   [&](const Interface& i) { return i.plugNumber == open->second; });
  return plugged == interfaces_.end() ? nullptr : plugged->emulator;
}

bool EmulatorHidBackend::setFeature(HidHandle handle, std::span<const std::uint8_t> report) {
  // emulatorOf has already released the backend lock, so a slow emulator does not hold up other
  // backend calls.
  KeyboardEmulator* emulator = emulatorOf(handle);
  return emulator && emulator->receiveReport(report);
}

bool EmulatorHidBackend::getFeature(HidHandle handle, std::span<std::uint8_t> report) {
  KeyboardEmulator* emulator = emulatorOf(handle);
  return emulator && emulator->answerReport(report);
}

}  // namespace kb
