/*
 * Handles keyboard arrivals and removals on the shared HidDevice. Each is checked against the
 * hot-plug rule, and the device is opened or closed under openLock. The resulting connection value
 * is written only after openLock has been released.
 */
#include "device/HidHotplug.h"

#include "device/HidDiscovery.h"
#include "device/HidMatching.h"
#include "device/KeyboardIdentity.h"

#include <array>
#include <mutex>
#include <string>

namespace kb {
namespace {

bool concernsKeyboard(std::string_view path) {
  const auto info = parseHidPath(path);
  return info && isKeyboardNotification(*info);
}

// Opening 0 handles gives kConnectionRefused if access was refused, and otherwise 0.
int connectionOf(const HidDevice& device, int opened) {
  if (opened > 0) return opened;
  return openWasRefused(device) ? kConnectionRefused : 0;
}

// An arrival is told as 1, whatever number of handles opened.
int arrivalValue(int connection) { return connection > 0 ? 1 : connection; }

}  // namespace

int openPresentKeyboard(HidDevice& device, std::string_view gone) {
  static constexpr std::array<std::int32_t, 1> kProducts{kKeyboardProductId};
  std::lock_guard openLock(device.openLock);
  // Only the first interface that is not `gone` is tried. If it opens nothing and was not refused,
  // the result is 0 without looking at later ones.
  for (const std::string& path : findHidInterfaces(device.backend, kProducts)) {
    if (path != gone) return connectionOf(device, openHidDevice(device, path));
  }
  return 0;
}

bool onHidArrival(HidDevice& device, std::string_view path,
                  const ConnectionWriter& writeConnection) {
  if (!concernsKeyboard(path)) return false;
  int connection;
  {
    std::lock_guard openLock(device.openLock);
    // Another keyboard that is open stays in use; one that refused us may be replaced.
    if (!device.path.empty() && device.path != path && !openWasRefused(device)) return false;
    connection = connectionOf(device, openHidDevice(device, std::string(path)));
  }
  // An open that neither succeeded nor was refused writes nothing.
  if (connection == 0) return false;
  writeConnection(arrivalValue(connection));
  // A refusal writes kConnectionRefused but returns false.
  return connection > 0;
}

void onHidRemoval(HidDevice& device, std::string_view path,
                  const ConnectionWriter& writeConnection) {
  if (!concernsKeyboard(path)) return;
  {
    std::lock_guard openLock(device.openLock);
    // With no keyboard in use, any keyboard removal still closes and writes 0.
    if (!device.path.empty() && device.path != path) return;
    closeHidDevice(device);
  }
  writeConnection(0);
  // The leaving path is passed as `gone`, so the keyboard is not reopened even if enumeration
  // still lists it.
  const int next = openPresentKeyboard(device, path);
  if (next != 0) writeConnection(arrivalValue(next));
}

}  // namespace kb
