// The real Linux device code (libudev enumeration, the udev monitor, hidraw ioctls) against
// emulated keyboards in a umockdev testbed. Runs under umockdev-wrapper.
#include "TestbedTest.h"
#include "device/FeatureCommand.h"
#include "device/FeatureReport.h"
#include "device/FeatureTransport.h"
#include "device/HidDiscovery.h"
#include "device/HidHotplug.h"
#include "platform/HidMonitor.h"
#include "platform/LinuxHidBackend.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <algorithm>
#include <array>
#include <chrono>

namespace kb {
namespace {

using namespace std::chrono_literals;

// The product list findHidInterfaces filters by: only the keyboard's product id.
const std::array<std::int32_t, 1> kProducts{kKeyboardProductId};

// One testbed for the whole process; each test unplugs what it plugged.
class HidSystem : public TestbedTest {
 protected:
  // Collects notifications until `count` have come or two seconds have passed.
  static std::vector<HidNotification> awaitNotifications(HidMonitor& monitor, std::size_t count) {
    std::vector<HidNotification> received;
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    // The monitor's descriptor is polled in 50 ms steps so the deadline is checked between waits.
    // One ready poll may yield several notifications.
    while (received.size() < count && std::chrono::steady_clock::now() < deadline) {
      pollfd watch{monitor.fd(), POLLIN, 0};
      if (poll(&watch, 1, 50) > 0)
        for (HidNotification& n : monitor.receive()) received.push_back(std::move(n));
    }
    return received;
  }

  KeyboardEmulator emulator;
  LinuxHidBackend backend;
};

TEST_F(HidSystem, EnumerationFindsTheKeyboardOnlyOnItsInterface) {
  // Three devices are plugged: the keyboard's ids on interface 0, the keyboard on interface 3, and
  // another vendor on interface 3. Only the second may match.
  plug({kKeyboardVendorId, kKeyboardProductId, 0, nullptr});
  const PluggedHidDevice keyboard = plug({kKeyboardVendorId, kKeyboardProductId, 3, &emulator});
  const PluggedHidDevice other = plug({0x046d, kKeyboardProductId, 3, nullptr});

  // The path puts vendor 1209, product 0001 and interface 03 in front of the hidraw node name.
  EXPECT_EQ(keyboard.interfacePath, R"(\\?\hid#vid_1209&pid_0001&mi_03#)" + keyboard.node);
  const auto present = backend.enumerateInterfaces();
  // Enumeration lists all three interfaces, while findHidInterfaces keeps only the right product
  // on the right interface.
  EXPECT_EQ(present.size(), 3u);
  EXPECT_NE(std::find(present.begin(), present.end(), other.interfacePath), present.end());
  EXPECT_EQ(findHidInterfaces(backend, kProducts),
            std::vector<std::string>{keyboard.interfacePath});
}

TEST_F(HidSystem, FeatureReportsTravelThroughTheHidrawIoctls) {
  const PluggedHidDevice keyboard = plug({.emulator = &emulator});
  HidDevice device(backend);
  // 2 means both the read and the write handle opened.
  ASSERT_EQ(openHidDevice(device, keyboard.interfacePath), 2);
  EXPECT_GE(*device.readHandle, 0);

  _reg_mode_t reg{};
  reg.foreBrightness = 99;
  reg.setSpeed(4);
  // A write returns the payload bytes moved, 9 for one register record, and the emulator stores
  // the record at index 17.
  EXPECT_EQ(writeFeatureCommand(device, &reg, CmdModeRegister, 17, 0, sizeof reg), 9u);
  EXPECT_EQ(emulator.model().registers[17], reg);

  KbDeviceInfo info{};
  EXPECT_EQ(readFeatureCommand(device, CmdDeviceInfo, 0, &info, sizeof info), 90u);
  EXPECT_EQ(info, emulator.model().deviceInfo);
  std::vector<std::uint8_t> colours(600);
  // 600 bytes do not fit one report, so the log shows a 512-byte frame at offset 0 and an 88-byte
  // frame at offset 512. Both carry the read bit in command 0x87.
  EXPECT_EQ(readFeatureCommand(device, CmdKeyColours, 3, colours.data(), 600), 600u);
  EXPECT_EQ(
      emulator.receivedHeaders(),
      (std::vector<FrameHeader>{
          {0, 9, CmdModeRegister, 17}, {0, 90, 0x81, 0}, {0, 512, 0x87, 3}, {512, 88, 0x87, 3}}));

  // A refused report fails the ioctl, which the transport reports as nothing moved.
  EXPECT_EQ(readFeatureCommand(device, CmdModeAttributes, 200, &info, 62), 0u);
}

// A transfer that the kernel reports as shorter than the report moved only part of it.
TEST_F(HidSystem, ShortFeatureReportTransfersCountAsFailed) {
  // The lengths 0, 1 and one short of the full report size all count as failed.
  for (const long length : {0L, 1L, static_cast<long>(kFeatureReportSize) - 1}) {
    KeyboardEmulator shortened;
    // transferLength makes the testbed report that many bytes moved for each transfer.
    const PluggedHidDevice keyboard = plug({.emulator = &shortened, .transferLength = length});
    HidDevice device(backend);
    ASSERT_EQ(openHidDevice(device, keyboard.interfacePath), 2);
    _reg_mode_t reg{};
    EXPECT_EQ(writeFeatureCommand(device, &reg, CmdModeRegister, 1, 0, sizeof reg), 0u) << length;
    FeatureReport report{};
    // The raw getFeature on the read handle fails in the same way as the command-level write.
    EXPECT_FALSE(backend.getFeature(*device.readHandle, report)) << length;
  }
}

TEST_F(HidSystem, PlugAndUnplugReachTheMonitorAndTheMatchingRules) {
  HidMonitor monitor;
  ASSERT_GE(monitor.fd(), 0);
  HidDevice device(backend);
  std::vector<int> connection;
  // Records every connection value the arrival and removal handlers write, in order.
  const ConnectionWriter write = [&](int value) { connection.push_back(value); };

  const PluggedHidDevice keyboard = plug({.emulator = &emulator});
  const PluggedHidDevice other = plug({0x046d, 0xc52b, 3, nullptr});
  const auto arrivals = awaitNotifications(monitor, 2);
  ASSERT_EQ(arrivals.size(), 2u);
  EXPECT_EQ(arrivals[0].change, HidChange::Arrival);
  EXPECT_EQ(arrivals[0].path, keyboard.interfacePath);
  // Only the keyboard's path is accepted. The other device's arrival returns false and writes no
  // connection value.
  EXPECT_TRUE(onHidArrival(device, arrivals[0].path, write));
  EXPECT_FALSE(onHidArrival(device, arrivals[1].path, write));
  EXPECT_EQ(connection, std::vector<int>{1});

  std::uint8_t profile = 0xAA;
  // A read through the handles the arrival opened reaches the emulator, whose current profile is
  // 0.
  EXPECT_EQ(readFeatureCommand(device, CmdCurrentProfile, 0, &profile, 1), 1u);
  EXPECT_EQ(profile, 0);

  // The other device leaving does not touch the keyboard's handles.
  testbed().unplug(other.node);
  auto removals = awaitNotifications(monitor, 1);
  ASSERT_FALSE(removals.empty());
  // A removal for a path that is not the keyboard's leaves the handles open.
  onHidRemoval(device, removals[0].path, write);
  EXPECT_TRUE(device.readHandle);

  // The keyboard's removal is matched from the event alone: its sysfs entries are gone.
  testbed().unplug(keyboard.node);
  removals = awaitNotifications(monitor, 1);
  ASSERT_FALSE(removals.empty());
  EXPECT_EQ(removals[0].change, HidChange::Removal);
  EXPECT_EQ(removals[0].path, keyboard.interfacePath);
  onHidRemoval(device, removals[0].path, write);
  EXPECT_FALSE(device.readHandle);
  EXPECT_FALSE(device.writeHandle);
  // The connection went to 1 on arrival and back to 0 on removal.
  EXPECT_EQ(connection, (std::vector<int>{1, 0}));
}

TEST_F(HidSystem, SecondArrivalReopensBothHandles) {
  HidMonitor monitor;
  HidDevice device(backend);
  int connection = -1;
  const ConnectionWriter write = [&](int value) { connection = value; };

  plug({.emulator = &emulator});
  const auto arrivals = awaitNotifications(monitor, 1);
  ASSERT_EQ(arrivals.size(), 1u);
  ASSERT_TRUE(onHidArrival(device, arrivals[0].path, write));
  // After the first open, the read-closed event is not set.
  EXPECT_FALSE(device.readClosed.isSet());

  // A second arrival for the same path closes the old handles, which sets both closed events, then
  // opens new ones. The read below shows the new ones work.
  ASSERT_TRUE(onHidArrival(device, arrivals[0].path, write));
  EXPECT_TRUE(device.readClosed.waitFor(0ms));
  EXPECT_TRUE(device.writeClosed.waitFor(0ms));
  EXPECT_EQ(connection, 1);
  std::uint8_t set = 0xAA;
  EXPECT_EQ(readFeatureCommand(device, CmdColourSet, 0, &set, 1), 1u);
  EXPECT_EQ(set, 0);
}

}  // namespace
}  // namespace kb
