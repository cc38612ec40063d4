#include "device/HidDiscovery.h"

#include "device/HidMatching.h"
#include "device/HidPathInfo.h"
#include "threads/Diagnostics.h"

namespace kb {
namespace {

// The HID device-interface class, in the form the diagnostics print class identifiers.
constexpr const char* kHidInterfaceClass = "4d1e55b2-f16f-11cf-88cb001111000030";

HidHandle openLogged(HidDevice& device, const std::string& path) {
  const HidHandle handle = device.backend.open(path);
  diagnostic("open dev: %08x", static_cast<unsigned>(handle));
  return handle;
}

// Takes reportLock to replace or close the handles, ahead of every transfer not yet started.
std::unique_lock<std::recursive_mutex> lockForHandleChange(HidDevice& device) {
  ++device.handleChangesWaiting;
  std::unique_lock lock(device.reportLock);
  --device.handleChangesWaiting;
  return lock;
}

// Closes a present handle and empties it whatever the close reports: the system releases a
// descriptor even when its close fails, and its number may soon belong to another file. Only a
// handle that was open sets its event.
void closeHandle(HidDevice& device, std::optional<HidHandle>& handle, Event& closed) {
  if (!handle) return;
  const bool wasOpen = device.backend.close(*handle);
  handle.reset();
  if (wasOpen) closed.set();
}

// Replaces a handle with a new open of the path, under reportLock so that no transfer
// is using the old one.
void reopenHandle(HidDevice& device, std::optional<HidHandle>& handle, Event& closed,
                  const std::string& path) {
  const auto reportLock = lockForHandleChange(device);
  closeHandle(device, handle, closed);
  handle = openLogged(device, path);
}

}  // namespace

std::vector<std::string> findHidInterfaces(HidBackend& backend,
                                           std::span<const std::int32_t> productIds) {
  diagnostic("got classs: guid={%s}", kHidInterfaceClass);
  std::vector<std::string> found;
  int index = 0;
  for (const std::string& path : backend.enumerateInterfaces()) {
    diagnostic("enum interface: guid={%s} index=%d", kHidInterfaceClass, index++);
    if (path.empty()) {
      diagnostic("获取接口信息失败");
      continue;
    }
    const auto info = parseHidPath(path);
    if (info && isKeyboardInterface(*info, productIds)) found.push_back(path);
  }
  return found;
}

int openHidDevice(HidDevice& device, const std::string& path) {
  std::lock_guard openLock(device.openLock);
  reopenHandle(device, device.writeHandle, device.writeClosed, path);
  reopenHandle(device, device.readHandle, device.readClosed, path);
  const int opened = isOpenHidHandle(*device.writeHandle) + isOpenHidHandle(*device.readHandle);
  device.path = opened > 0 || openWasRefused(device) ? path : std::string();
  return opened;
}

bool openWasRefused(const HidDevice& device) {
  return device.writeHandle == kRefusedHidHandle || device.readHandle == kRefusedHidHandle;
}

void closeHidDevice(HidDevice& device) {
  std::lock_guard openLock(device.openLock);
  const auto reportLock = lockForHandleChange(device);
  closeHandle(device, device.readHandle, device.readClosed);
  closeHandle(device, device.writeHandle, device.writeClosed);
  device.path.clear();
}

}  // namespace kb
