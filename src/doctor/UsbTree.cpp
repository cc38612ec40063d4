/*
 * Reads the USB part of a sysfs tree. Each folder under bus/usb/devices with both idVendor and
 * idProduct becomes a device. Its sub-folders with a bInterfaceNumber become interfaces, and the
 * hidraw folders below those become nodes. Each node is tagged with whether its HID device's
 * report descriptor declares a vendor usage page. Folders are read in sorted name order so results
 * are stable. It also formats USB ids the way sysfs and udev write them.
 */
#include "doctor/UsbTree.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

namespace kb {
namespace {

namespace fs = std::filesystem;

// A sysfs attribute's first line; empty when it cannot be read.
std::string attribute(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  // getline drops the trailing newline sysfs writes.
  std::getline(in, line);
  return line;
}

// A hex attribute of up to four digits (idVendor, bInterfaceNumber); empty when absent or
// not such a number.
std::optional<unsigned> hexAttribute(const fs::path& file) {
  const std::string text = attribute(file);
  // Rejects anything that is not one to four hex digits ("0x03" or "12345", say) before
  // std::stoul, so the parse cannot throw; "03" gives 3.
  if (text.empty() || text.size() > 4 ||
      text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    return std::nullopt;
  return static_cast<unsigned>(std::stoul(text, nullptr, 16));
}

// The sub-folders of a folder (following links), in name order.
std::vector<fs::path> folders(const fs::path& folder) {
  std::vector<fs::path> found;
  std::error_code error;
  // is_directory follows links, so linked entries count as folders; sorting gives name order.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (fs::is_directory(it->path(), error)) found.push_back(it->path());
  std::sort(found.begin(), found.end());
  return found;
}

std::optional<bool> vendorDefined(const fs::path& hidDevice) {
  std::ifstream in(hidDevice / "report_descriptor", std::ios::binary);
  if (!in) return std::nullopt;
  const std::string descriptor{std::istreambuf_iterator<char>(in), {}};
  // An empty descriptor gives nullopt, like an unreadable one, so "unknown" is never reported as
  // "not vendor-defined".
  if (descriptor.empty()) return std::nullopt;
  return declaresVendorUsagePage(descriptor);
}

// The hidraw nodes of a USB interface: interface/<HID device>/hidraw/hidrawN, as the kernel
// places them (or interface/<HID device>/hidrawN, as umockdev does).
std::vector<SysfsHidNode> hidNodes(const fs::path& interface) {
  std::vector<SysfsHidNode> nodes;
  for (const fs::path& hid : folders(interface)) {
    std::vector<fs::path> found = folders(hid / "hidraw");
    for (const fs::path& child : folders(hid))
      if (child.filename().string().starts_with("hidraw") && fs::exists(child / "dev"))
        found.push_back(child);
    for (const fs::path& node : found)
      nodes.push_back({node.filename().string(), attribute(node / "dev"), vendorDefined(hid)});
  }
  return nodes;
}

std::vector<SysfsUsbInterface> interfaces(const fs::path& device) {
  std::vector<SysfsUsbInterface> found;
  // Sub-folders without a valid bInterfaceNumber are skipped.
  for (const fs::path& child : folders(device))
    if (const auto number = hexAttribute(child / "bInterfaceNumber"))
      found.push_back({static_cast<int>(*number), hidNodes(child)});
  return found;
}

}  // namespace

std::vector<SysfsUsbDevice> readUsbDevices(const fs::path& sysfs) {
  std::vector<SysfsUsbDevice> devices;
  for (const fs::path& device : folders(sysfs / "bus/usb/devices")) {
    const auto vendor = hexAttribute(device / "idVendor");
    const auto product = hexAttribute(device / "idProduct");
    // Entries lacking either id are skipped.
    if (vendor && product)
      devices.push_back({device.filename().string(), *vendor, *product, interfaces(device)});
  }
  return devices;
}

bool declaresVendorUsagePage(const std::string& descriptor) {
  std::size_t at = 0;
  while (at < descriptor.size()) {
    const auto prefix = static_cast<unsigned char>(descriptor[at]);
    // A long item is the prefix, a size byte and a tag byte, then its data: 3 + size bytes in all.
    if (prefix == 0xFE) {  // a long item: its data size follows
      if (at + 1 >= descriptor.size()) return false;
      at += 3 + static_cast<unsigned char>(descriptor[at + 1]);
      continue;
    }
    // The low two bits give the data size: 0, 1, 2, or 3 for four bytes.
    const std::size_t size = (prefix & 3) == 3 ? 4 : (prefix & 3);
    // A truncated item ends the walk with false rather than reading past the end.
    if (at + 1 + size > descriptor.size()) return false;
    unsigned value = 0;
    for (std::size_t i = 0; i < size; ++i)
      value |= static_cast<unsigned>(static_cast<unsigned char>(descriptor[at + 1 + i])) << (8 * i);
    // Data is little-endian. For example, the bytes 06 00 FF have size 2, value 0xFF00 and tag
    // bits 0x04, so the result is true; 05 01 gives value 1 and the walk goes on.
    if ((prefix & 0xFC) == 0x04 && value >= 0xFF00 && value <= 0xFFFF) return true;  // Usage Page
    at += 1 + size;
  }
  return false;
}

std::string usbIdHex(unsigned id) {
  char text[8];
  // Masking to 16 bits keeps the output at four lowercase digits, padded with zeros: 1 gives
  // "0001".
  std::snprintf(text, sizeof text, "%04x", id & 0xFFFF);
  return text;
}

std::string usbIdText(unsigned vendor, unsigned product) {
  // Joins vendor and product as "vvvv:pppp", the form the doctor prints.
  return usbIdHex(vendor) + ":" + usbIdHex(product);
}

}  // namespace kb
