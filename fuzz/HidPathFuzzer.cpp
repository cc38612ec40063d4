// HID interface paths: any bytes as a path to match, and as a sysfs DEVPATH and device node
// (split at the first line break) to build a path from, which must then match.

#include "FuzzCheck.h"
#include "device/HidPathInfo.h"
#include "platform/HidInterfacePath.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

void checkInfo(const kb::HidPathInfo& info) {
  using kb::fuzz::check;
  check(info.vendorId >= 0 && info.vendorId <= 0xFFFF, "vendor out of range");
  check(info.productId >= 0 && info.productId <= 0xFFFF, "product out of range");
  for (const std::int32_t part : {info.revision, info.interfaceNumber, info.collection})
    check(part >= -1 && part <= 0xF, "a one-character part out of range");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto info = kb::parseHidPath(text)) checkInfo(*info);

  const std::size_t cut = text.find('\n');
  if (cut == std::string_view::npos) return 0;
  const std::string_view devpath = text.substr(0, cut);
  const std::string_view devnode = text.substr(cut + 1);
  const auto path = kb::hidInterfacePath(devpath, devnode);
  if (!path) return 0;
  const auto info = kb::parseHidPath(*path);
  kb::fuzz::check(info.has_value(), "a built interface path does not match");
  checkInfo(*info);
  if (devnode.find('#') == std::string_view::npos)
    kb::fuzz::check(kb::hidNodeOfPath(*path) == devnode, "the device node does not come back");
  return 0;
}
