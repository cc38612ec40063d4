#pragma once

#include "device/HidDevice.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kb {

// The paths of the present keyboard interfaces (the keyboard's vendor, one of the given
// products, the keyboard's interface), in enumeration order. An empty list matches
// nothing. The caller uses the first, if any.
std::vector<std::string> findHidInterfaces(HidBackend& backend,
                                           std::span<const std::int32_t> productIds);

// Opens the path for writing and then for reading, replacing (closing) the handles that
// are there. Returns how many opened: 0, 1 or 2. Remembers the path as the one in use when a
// handle opened or the system refused access. The caller holds openLock.
int openHidDevice(HidDevice& device, const std::string& path);

// Whether the last open of the device was refused for lack of permission.
bool openWasRefused(const HidDevice& device);

// Closes the read handle and then the write handle, each only if present. Each is emptied
// whatever its close reports (a failed close has released the descriptor all the same); the
// closed-event is set for a handle that was open. Forgets the path in use.
void closeHidDevice(HidDevice& device);

}  // namespace kb
