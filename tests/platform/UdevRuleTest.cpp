// The udev rule, run by the real `udevadm test` against device chains that umockdev fakes as
// the kernel shows them (udev-test.sh keeps the run away from the machine's own rules and
// /dev): the seat's user gets the hidraw node of the keyboard's configuration interface, and
// nothing else, not even an interface 3 of another device behind a hub that carries the ids.
#include "device/KeyboardIdentity.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace kb {
namespace {

// One USB device on the way from the root hub down to the device of the interface.
struct UsbDevice {
  std::string kernel;  // "1-2", "1-2.1", ...
  unsigned vendor;
  unsigned product;
};

// A device chain in umockdev's record format, and the device that udev is asked about.
struct Chain {
  std::string record;
  std::string device;  // its /sys path
};

std::string hex4(unsigned value, bool upper = false) {
  char text[8];
  std::snprintf(text, sizeof text, upper ? "%04X" : "%04x", value);
  return text;
}

std::string block(const std::string& path, const std::string& subsystem,
                  const std::vector<std::string>& lines) {
  std::string text = "P: " + path + "\nE: SUBSYSTEM=" + subsystem + "\n";
  for (const std::string& line : lines) text += line + "\n";
  return text + "\n";
}

// The hidraw node of a HID interface of the last of usbDevices, each below the one before it,
// the first on the root hub.
Chain hidrawChain(const std::vector<UsbDevice>& usbDevices, unsigned interfaceNumber) {
  std::string path = "/devices/pci0000:00/0000:00:14.0/usb1";
  std::string record;
  std::vector<std::string> blocks;
  blocks.push_back(
      block(path, "usb", {"E: DEVTYPE=usb_device", "A: idVendor=1d6b", "A: idProduct=0002"}));
  for (const UsbDevice& device : usbDevices) {
    path += "/" + device.kernel;
    blocks.push_back(block(path, "usb",
                           {"E: DEVTYPE=usb_device", "A: idVendor=" + hex4(device.vendor),
                            "A: idProduct=" + hex4(device.product)}));
  }
  char number[4];
  std::snprintf(number, sizeof number, "%02x", interfaceNumber);
  path += "/" + usbDevices.back().kernel + ":1." + std::to_string(interfaceNumber);
  blocks.push_back(block(path, "usb",
                         {"E: DEVTYPE=usb_interface", std::string("A: bInterfaceNumber=") + number,
                          "A: bInterfaceClass=03"}));
  const UsbDevice& holder = usbDevices.back();
  path += "/0003:" + hex4(holder.vendor, true) + ":" + hex4(holder.product, true) + ".0007";
  blocks.push_back(block(path, "hid", {}));
  path += "/hidraw/hidraw4";
  blocks.push_back(block(path, "hidraw", {"N: hidraw4", "A: dev=243:4"}));
  for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) record += *it;  // the device first
  return {record, "/sys" + path};
}

// The same chain, asked about a parent of the node: the path less its last `folders`.
Chain above(Chain chain, int folders) {
  for (int i = 0; i < folders; ++i) chain.device.erase(chain.device.rfind('/'));
  return chain;
}

struct UdevRun {
  bool ran = false;  // udevadm reported on the device
  bool granted = false;
  std::string output;
};

// Runs udevadm test with the rule on the chain's device.
UdevRun udevTest(const Chain& chain) {
  test::TempFolder folder;
  const std::string record = folder.write("chain.umockdev", chain.record).string();
  const std::string command = std::string(KBCONF_UDEV_TEST) + " " + KBCONF_UDEV_RULE + " " +
                              record + " " + chain.device + " 2>&1";
  UdevRun run;
  const std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  if (!pipe) return run;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe.get())) run.output += buffer;
  const std::string devpath = "\nDEVPATH=" + chain.device.substr(4) + "\n";
  run.ran = run.output.find(devpath) != std::string::npos;
  const std::size_t tags = run.output.find("\nTAGS=");
  run.granted =
      tags != std::string::npos &&
      run.output.substr(tags + 1, run.output.find('\n', tags + 1) - tags - 1).find(":uaccess:") !=
          std::string::npos;
  return run;
}

TEST(UdevRule, GrantsTheKeyboardsConfigurationInterfaceOnly) {
  const UsbDevice keyboard{"1-2", kKeyboardVendorId, kKeyboardProductId};
  const UsbDevice mouse{"1-2", 0x046d, 0xc52b};
  struct Case {
    const char* what;
    Chain chain;
    bool granted;
  };
  const Case cases[] = {
      {"configuration interface", hidrawChain({keyboard}, kKeyboardInterface), true},
      {"typing interface", hidrawChain({keyboard}, 0), false},
      {"another interface", hidrawChain({keyboard}, 1), false},
      {"another vendor", hidrawChain({{"1-2", 0x046d, kKeyboardProductId}}, 3), false},
      {"another product", hidrawChain({{"1-2", kKeyboardVendorId, 0x0002}}, 3), false},
      {"another device's interface 3", hidrawChain({mouse}, 3), false},
      {"the keyboard behind a hub",
       hidrawChain({{"1-2", 0x05e3, 0x0608}, {"1-2.1", kKeyboardVendorId, kKeyboardProductId}},
                   kKeyboardInterface),
       true},
      {"interface 3 of a device behind a hub that carries the keyboard's ids",
       hidrawChain({keyboard, {"1-2.1", 0x046d, 0xc52b}}, 3), false},
      {"the HID device above the node", above(hidrawChain({keyboard}, 3), 2), false},
      {"the USB interface itself", above(hidrawChain({keyboard}, 3), 3), false},
  };
  for (const Case& c : cases) {
    const UdevRun run = udevTest(c.chain);
    ASSERT_TRUE(run.ran) << c.what << ": udevadm test did not run\n" << run.output;
    EXPECT_EQ(run.granted, c.granted) << c.what << "\n" << run.output;
  }
}

}  // namespace
}  // namespace kb
