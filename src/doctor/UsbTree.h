#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kb {

// The USB devices of a sysfs tree as far as the doctor needs them: their ids, their interfaces
// and the hidraw nodes below each. Serial numbers and names are never read.

struct SysfsHidNode {
  std::string name;       // "hidraw4"
  std::string devNumber;  // "243:4", as udev's database names the node
  // Whether its HID device's report descriptor declares a vendor-defined usage page; empty
  // when the descriptor cannot be read.
  std::optional<bool> vendorDefined;
};

struct SysfsUsbInterface {
  int number = -1;
  std::vector<SysfsHidNode> nodes;
};

struct SysfsUsbDevice {
  std::string name;  // "1-2", the device's place on the bus
  unsigned vendor = 0;
  unsigned product = 0;
  std::vector<SysfsUsbInterface> interfaces;
};

// Every USB device under sysfs/bus/usb/devices, ordered by name.
std::vector<SysfsUsbDevice> readUsbDevices(const std::filesystem::path& sysfs);

// Whether a HID report descriptor declares a usage page from the vendor-defined range
// (0xFF00 to 0xFFFF).
bool declaresVendorUsagePage(const std::string& descriptor);

// "1209": a USB id as sysfs and udev write it.
std::string usbIdHex(unsigned id);

// "1209:0001"
std::string usbIdText(unsigned vendor, unsigned product);

}  // namespace kb
