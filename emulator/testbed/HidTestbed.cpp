/*
 * Builds fake USB device, interface, HID device and hidraw node chains in a umockdev testbed, and
 * routes each node's feature-report ioctls to a KeyboardEmulator. plug creates the /dev file and
 * attaches an ioctl handler before adding the sysfs devices from the top down. Each Plugged record
 * keeps the node, the sysfs paths it added, the handler, and the IoctlTarget whose address the
 * handler receives. unplug sends "remove" for the hidraw device, removes the chain from the bottom
 * up and detaches the handler. The destructor unplugs the newest devices first, then frees the
 * testbed.
 */
#include "emulator/testbed/HidTestbed.h"

#include "platform/HidInterfacePath.h"

#include <umockdev.h>

#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace kb {
namespace {

// Four uppercase hex digits of the low 16 bits: 0x1A2B gives "1A2B", and 0x12345 gives "2345".
std::string hex4(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", value & 0xFFFF);
  return text;
}

// Copies a string that GLib allocated, then frees it; null gives an empty string.
std::string takeString(gchar* text) {
  std::string copy = text ? text : "";
  g_free(text);
  return copy;
}

// What a node's feature-report ioctls reach.
struct IoctlTarget {
  KeyboardEmulator* emulator;
  // -1 means the whole kFeatureReportSize is reported as moved.
  long transferLength;
};

// Moves one feature report between the ioctl's caller and the emulator.
gboolean handleIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer userData) {
  const unsigned long request = umockdev_ioctl_client_get_request(client);
  const bool set = request == HIDIOCSFEATURE(kFeatureReportSize);
  const bool get = request == HIDIOCGFEATURE(kFeatureReportSize);
  // Only get and set feature requests sized exactly kFeatureReportSize are handled here; returning
  // FALSE reports any other request as unhandled.
  if (!set && !get) return FALSE;
  const auto& target = *static_cast<const IoctlTarget*>(userData);
  KeyboardEmulator* emulator = target.emulator;
  // The caller's buffer of kFeatureReportSize bytes is read for a set and written in place for a
  // get.
  UMockdevIoctlData* data = umockdev_ioctl_data_resolve(umockdev_ioctl_client_get_arg(client), 0,
                                                        kFeatureReportSize, nullptr);
  bool moved = false;
  if (data && emulator) {
    const std::span<std::uint8_t> report(data->data, kFeatureReportSize);
    moved = set ? emulator->receiveReport(report) : emulator->answerReport(report);
  }
  if (data) umockdev_ioctl_data_unref(data);
  // A refused feature report ends as a stalled control transfer does; an injected fault as an
  // I/O error.
  const glong length =
      target.transferLength < 0 ? static_cast<glong>(kFeatureReportSize) : target.transferLength;
  // With no emulator, or a refusal that was not injected, the caller sees EPIPE.
  const int error = emulator && emulator->lastFailureInjected() ? EIO : EPIPE;
  // Success completes with the chosen length and errno 0; failure completes with -1 and the chosen
  // errno.
  umockdev_ioctl_client_complete(client, moved ? length : -1, moved ? 0 : error);
  return TRUE;
}

}  // namespace

struct HidTestbed::Plugged {
  std::string node;
  std::vector<std::string> chain;  // sysfs paths, top (USB device) first
  UMockdevIoctlBase* handler = nullptr;
  // Its address is the signal's user data, so it must stay put while the handler lives; the
  // unique_ptr in plugged_ keeps it fixed as the vector grows.
  IoctlTarget target{};
};

bool HidTestbed::available() {
  // umockdev_in_mock_environment() does not see umockdev-wrapper's preload here; the
  // environment the wrapper sets does.
  const char* preload = std::getenv("LD_PRELOAD");
  return preload && std::strstr(preload, "libumockdev-preload") != nullptr;
}

HidTestbed::HidTestbed() {
  if (!available())
    throw std::runtime_error("the umockdev preload is not active: run under umockdev-wrapper");
  testbed_ = umockdev_testbed_new();
}

HidTestbed::~HidTestbed() {
  while (!plugged_.empty()) unplug(plugged_.back()->node);
  g_object_unref(testbed_);
}

PluggedHidDevice HidTestbed::plug(const FakeHidDevice& device) {
  // Numbers are never reused, so a device plugged after an unplug still gets a fresh node.
  const int number = nextNumber_++;
  auto plugged = std::make_unique<Plugged>();
  plugged->node = "/dev/hidraw" + std::to_string(number);

  // The node must exist, with its ioctl handler, before the device chain announces it.
  const std::filesystem::path root = takeString(umockdev_testbed_get_root_dir(testbed_));
  std::filesystem::create_directories(root / "dev");
  std::ofstream(root / ("dev/hidraw" + std::to_string(number)));
  plugged->handler = umockdev_ioctl_base_new();
  plugged->target = {device.emulator, device.transferLength};
  g_signal_connect(plugged->handler, "handle-ioctl", G_CALLBACK(handleIoctl), &plugged->target);
  if (!umockdev_testbed_attach_ioctl(testbed_, plugged->node.c_str(), plugged->handler, nullptr)) {
    g_object_unref(plugged->handler);
    throw std::runtime_error("cannot attach an ioctl handler to " + plugged->node);
  }

  const std::string vendor = hex4(device.vendorId);
  const std::string product = hex4(device.productId);
  // For number 0 the port is "1-1", the hid name is "0003:VVVV:PPPP.0001", and the dev number is
  // "243:0".
  const std::string port = "1-" + std::to_string(number + 1);
  char interfaceNumber[4];
  // Two hex digits: interface 10 gives "0A", which fits the 4-byte buffer with its 0.
  std::snprintf(interfaceNumber, sizeof interfaceNumber, "%02X", device.interfaceNumber);
  const std::string usbInterface = port + ":1." + std::to_string(device.interfaceNumber);
  const std::string hid =
      "0003:" + vendor + ":" + product + "." + hex4(static_cast<unsigned>(number + 1));
  // HID_ID pads the vendor and product IDs to eight hex digits each.
  const std::string hidId = "0003:0000" + vendor + ":0000" + product;
  const std::string devNumber = "243:" + std::to_string(number);
  const std::string minor = std::to_string(number);

  // Attribute pairs end at the first nullptr and property pairs at the second; each returned sysfs
  // path is kept in chain for unplug.
  auto add = [&](const char* subsystem, const std::string& name, const char* parent,
                 auto... attributesAndProperties) {
    plugged->chain.push_back(takeString(umockdev_testbed_add_device(
        testbed_, subsystem, name.c_str(), parent, attributesAndProperties...)));
    return plugged->chain.back();
  };
  const std::string usb = add("usb", port, nullptr, "idVendor", vendor.c_str(), "idProduct",
                              product.c_str(), nullptr, "DEVTYPE", "usb_device", nullptr);
  const std::string intf = add("usb", usbInterface, usb.c_str(), "bInterfaceNumber",
                               interfaceNumber, nullptr, "DEVTYPE", "usb_interface", nullptr);
  const std::string hidPath =
      add("hid", hid, intf.c_str(), nullptr, "HID_ID", hidId.c_str(), nullptr);
  if (!device.reportDescriptor.empty()) {
    std::string descriptor = device.reportDescriptor;  // umockdev takes it as non-const
    umockdev_testbed_set_attribute_binary(testbed_, hidPath.c_str(), "report_descriptor",
                                          reinterpret_cast<guint8*>(descriptor.data()),
                                          static_cast<gint>(descriptor.size()));
  }
  const std::string hidraw = add(
      "hidraw", "hidraw" + std::to_string(number), hidPath.c_str(), "dev", devNumber.c_str(),
      nullptr, "DEVNAME", plugged->node.c_str(), "MAJOR", "243", "MINOR", minor.c_str(), nullptr);

  // Drops the testbed root so that hidInterfacePath gets the DEVPATH as udev gives it; when no
  // path can be built, interfacePath is empty.
  const std::string devpath = hidraw.substr(hidraw.find("/devices/"));
  PluggedHidDevice result{plugged->node,
                          hidInterfacePath(devpath, plugged->node).value_or(std::string())};
  plugged_.push_back(std::move(plugged));
  return result;
}

void HidTestbed::unplug(const std::string& node) {
  const auto found =
      std::find_if(plugged_.begin(), plugged_.end(),
                   [&](const std::unique_ptr<Plugged>& p) { return p->node == node; });
  if (found == plugged_.end()) return;
  Plugged& plugged = **found;
  // Only the hidraw device, the last in the chain, gets the event, and it is sent before anything
  // is removed.
  umockdev_testbed_uevent(testbed_, plugged.chain.back().c_str(), "remove");
  for (auto part = plugged.chain.rbegin(); part != plugged.chain.rend(); ++part)
    umockdev_testbed_remove_device(testbed_, part->c_str());
  // The handler is detached before it is unreferenced, so no ioctl reaches a target that has been
  // freed.
  umockdev_testbed_detach_ioctl(testbed_, plugged.node.c_str(), nullptr);
  g_object_unref(plugged.handler);
  plugged_.erase(found);
}

}  // namespace kb
