/*
 * Tests how the keyboard's HID interface is found, opened, closed and followed through hot-plug
 * events, all on an emulated backend. findHidInterfaces filters enumerated paths by vendor,
 * product and interface. openHidDevice and closeHidDevice keep a read and a write handle on a
 * HidDevice, and each signals readClosed and writeClosed when it releases handles. onHidArrival
 * and onHidRemoval act only for the keyboard's own interface and report 1 or 0 through a
 * ConnectionWriter. DiagnosticsCapture collects diagnostic lines and checks that stdout stays
 * empty, and FailingOpenBackend makes opens and closes fail on request.
 */
#include "device/HidDiscovery.h"
#include "device/HidHotplug.h"
#include "device/KeyboardIdentity.h"
#include "emulator/InProcessKeyboard.h"
#include "state/ShapeDispatcher.h"
#include "state/SharedKeys.h"
#include "support/Settle.h"
#include "threads/Diagnostics.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace kb {
namespace {

using namespace std::chrono_literals;

// The product list passed to findHidInterfaces; an empty list finds nothing.
const std::array<std::int32_t, 1> kProducts{kKeyboardProductId};

// The diagnostic lines given while it lives, one per line; stdout must stay silent meanwhile.
class DiagnosticsCapture {
 public:
  // The sink lambda captures nothing, so its text goes into a function-local static reached
  // through lines(). That store is cleared first, so each capture starts empty.
  DiagnosticsCapture() {
    lines().clear();
    previous_ = setDiagnosticsSink([](const char* line) { lines() += std::string(line) + "\n"; });
    testing::internal::CaptureStdout();
  }
  // Only the sink is restored here; take() is what ends the stdout capture begun in the
  // constructor.
  ~DiagnosticsCapture() { setDiagnosticsSink(previous_); }
  // The lines so far; stdout printed nothing.
  std::string take() {
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    return lines();
  }

 private:
  static std::string& lines() {
    static std::string captured;
    return captured;
  }
  DiagnosticsSink previous_ = nullptr;
};

TEST(FindHidInterfaces, ListsTheKeyboardInterfacesInEnumerationOrderWithDiagnostics) {
  EmulatorHidBackend backend;
  // Plugged without an emulator, so the path is enumerated but nothing answers behind it.
  backend.plug(R"(\\?\hid#vid_046d&pid_c52b&mi_03#/dev/hidraw0)");
  backend.plug(R"(\\?\hid#vid_1209&pid_0001&mi_00#/dev/hidraw1)");
  backend.plug(R"(\\?\hid#vid_1209&pid_0001&mi_03&col01#/dev/hidraw2)");
  // The fourth interface plugged (index 3); its unreadable path adds the extra diagnostic line
  // after index=3 below.
  backend.plug("");  // an interface whose path cannot be read
  backend.plug(R"(\\?\hid#vid_1209&pid_0001#/dev/hidraw3)");
  backend.plug(R"(\\?\hid#vid_1209&pid_0001&mi_03#/dev/hidraw4)");

  DiagnosticsCapture diagnostics;
  const auto paths = findHidInterfaces(backend, kProducts);
  const std::string output = diagnostics.take();

  // Only the mi_03 paths of the keyboard's vendor and product are listed, in plug order. The other
  // vendor, mi_00, the empty path and the path without mi_ are all left out.
  EXPECT_EQ(paths,
            (std::vector<std::string>{R"(\\?\hid#vid_1209&pid_0001&mi_03&col01#/dev/hidraw2)",
                                      R"(\\?\hid#vid_1209&pid_0001&mi_03#/dev/hidraw4)"}));
  EXPECT_TRUE(findHidInterfaces(backend, {}).empty());
  // Every enumeration line carries the same class identifier, with indices running in plug order
  // from 0.
  const std::string guid = "guid={4d1e55b2-f16f-11cf-88cb001111000030}";
  EXPECT_EQ(output, "got classs: " + guid + "\n" + "enum interface: " + guid + " index=0\n" +
                        "enum interface: " + guid + " index=1\n" + "enum interface: " + guid +
                        " index=2\n" + "enum interface: " + guid + " index=3\n获取接口信息失败\n" +
                        "enum interface: " + guid + " index=4\n" + "enum interface: " + guid +
                        " index=5\n");
}

TEST(OpenHidDevice, OpensBothHandlesAndReplacesThemOnTheNextOpen) {
  InProcessKeyboard keyboard;
  HidDevice& device = keyboard.device;
  DiagnosticsCapture diagnostics;
  // The result counts the handles opened: 2 means both the read and the write handle.
  EXPECT_EQ(keyboard.open(), 2);
  const HidHandle firstRead = *device.readHandle;
  const HidHandle firstWrite = *device.writeHandle;
  EXPECT_FALSE(device.readClosed.isSet());

  // Opening again replaces both handles and signals the closing of the old ones, while the open
  // count stays at 2. Four open lines follow, one per handle, with numbers rising across both
  // opens.
  EXPECT_EQ(keyboard.open(), 2);
  const std::string output = diagnostics.take();
  EXPECT_NE(*device.readHandle, firstRead);
  EXPECT_NE(*device.writeHandle, firstWrite);
  EXPECT_TRUE(device.readClosed.waitFor(0ms));
  EXPECT_TRUE(device.writeClosed.waitFor(0ms));
  EXPECT_EQ(keyboard.backend.openHandleCount(), 2u);
  EXPECT_EQ(output,
            "open dev: 00000003\nopen dev: 00000004\nopen dev: 00000005\nopen dev: 00000006\n");
}

TEST(OpenHidDevice, VanishedKeyboardIsNeitherListedNorOpened) {
  InProcessKeyboard keyboard;
  keyboard.emulator.vanish();
  EXPECT_TRUE(findHidInterfaces(keyboard.backend, kProducts).empty());
  // A vanished keyboard is not enumerated, and opening it yields no handle.
  EXPECT_EQ(keyboard.open(), 0);
}

TEST(OpenHidDevice, FailedOpensLeaveInvalidHandlesThatCloseEmptiesWithoutSignalling) {
  EmulatorHidBackend backend;
  HidDevice device(backend);
  // A failed open stores kInvalidHidHandle rather than leaving the handles empty; the later close
  // then empties them without signalling.
  EXPECT_EQ(openHidDevice(device, "hid#vid_1209&pid_0001&mi_03#missing"), 0);
  EXPECT_EQ(device.readHandle, kInvalidHidHandle);
  EXPECT_EQ(device.writeHandle, kInvalidHidHandle);

  closeHidDevice(device);
  EXPECT_FALSE(device.readHandle);
  EXPECT_FALSE(device.writeHandle);
  EXPECT_FALSE(device.readClosed.isSet());
  EXPECT_FALSE(device.writeClosed.isSet());
}

TEST(CloseHidDevice, EmptiesBothHandlesAndSignalsEachOnce) {
  InProcessKeyboard keyboard;
  HidDevice& device = keyboard.device;
  keyboard.open();
  closeHidDevice(device);
  EXPECT_FALSE(device.readHandle);
  EXPECT_FALSE(device.writeHandle);
  EXPECT_EQ(keyboard.backend.openHandleCount(), 0u);
  EXPECT_TRUE(device.readClosed.waitFor(0ms));
  EXPECT_TRUE(device.writeClosed.waitFor(0ms));

  // A close that has nothing to release sets no new signal.
  closeHidDevice(device);  // nothing left to close
  EXPECT_FALSE(device.readClosed.isSet());
}

TEST(HidDevice, ClosesItsHandlesWhenDestroyed) {
  EmulatorHidBackend backend;
  backend.plug(kInProcessKeyboardPath);
  {
    HidDevice device(backend);
    openHidDevice(device, kInProcessKeyboardPath);
    EXPECT_EQ(backend.openHandleCount(), 2u);
  }
  EXPECT_EQ(backend.openHandleCount(), 0u);
}

// Records what the hot-plug functions write into the connection value.
struct ConnectionLog {
  // Each value written through writer(), in call order, so tests can check both that a write
  // happened and how many.
  std::vector<int> writes;
  ConnectionWriter writer() {
    return [this](int value) { writes.push_back(value); };
  }
};

struct ArrivalCase {
  const char* path;
  bool opens;
};

class Arrival : public testing::TestWithParam<ArrivalCase> {};

TEST_P(Arrival, OpensAndConnectsOnlyForTheKeyboard) {
  EmulatorHidBackend backend;
  backend.plug(GetParam().path);
  HidDevice device(backend);
  ConnectionLog connection;

  EXPECT_EQ(onHidArrival(device, GetParam().path, connection.writer()), GetParam().opens);
  EXPECT_EQ(connection.writes, GetParam().opens ? std::vector<int>{1} : std::vector<int>{});
  EXPECT_EQ(backend.openHandleCount(), GetParam().opens ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, Arrival,
    testing::Values(ArrivalCase{R"(\\?\hid#vid_1209&pid_0001&mi_03#/dev/hidraw1)", true},
                    ArrivalCase{R"(\\?\hid#vid_1209&pid_0001#/dev/hidraw1)", true},
                    ArrivalCase{R"(\\?\hid#vid_1209&pid_0001&mi_03&col01#/dev/hidraw1)", false},
                    ArrivalCase{R"(\\?\hid#vid_1209&pid_0001&mi_00#/dev/hidraw1)", false},
                    ArrivalCase{R"(\\?\hid#vid_046d&pid_0001&mi_03#/dev/hidraw1)", false},
                    ArrivalCase{"/dev/hidraw1", false}));

// A backend whose opens can be told to fail, one by one, and whose closes can be told to
// report an error after releasing the handle, as a failing close() does on Linux.
class FailingOpenBackend final : public HidBackend {
 public:
  EmulatorHidBackend inner;
  // Each open() consumes one entry. The order at 717 shows the write handle is opened before the
  // read handle.
  std::vector<bool> opensSucceed;  // consumed front to back; empty = all succeed
  bool closesFail = false;
  std::vector<HidHandle> closed;  // every handle given to close(), in order

  std::vector<std::string> enumerateInterfaces() override { return inner.enumerateInterfaces(); }
  HidHandle open(const std::string& path) override {
    const bool succeed = opensSucceed.empty() || opensSucceed.front();
    if (!opensSucceed.empty()) opensSucceed.erase(opensSucceed.begin());
    // A refused open returns kInvalidHidHandle without calling inner, so the emulator never sees
    // it.
    return succeed ? inner.open(path) : kInvalidHidHandle;
  }
  bool close(HidHandle h) override {
    closed.push_back(h);
    // inner.close runs before closesFail is consulted, so the handle is released even when failure
    // is reported; every handle is recorded in closed either way.
    return inner.close(h) && !closesFail;
  }
  bool setFeature(HidHandle h, std::span<const std::uint8_t> r) override {
    return inner.setFeature(h, r);
  }
  bool getFeature(HidHandle h, std::span<std::uint8_t> r) override {
    return inner.getFeature(h, r);
  }
};

TEST(ArrivalWithOneHandle, StillConnectsAndNoHandleDoesNot) {
  FailingOpenBackend backend;
  backend.inner.plug(kInProcessKeyboardPath);
  HidDevice device(backend);
  ConnectionLog connection;

  backend.opensSucceed = {false, true};  // the write open fails, the read open succeeds
  // One usable handle is enough to connect and write 1. With none, arrival returns false and
  // writes nothing, so writes stays {1}.
  EXPECT_TRUE(onHidArrival(device, kInProcessKeyboardPath, connection.writer()));
  EXPECT_EQ(device.writeHandle, kInvalidHidHandle);
  EXPECT_NE(device.readHandle, kInvalidHidHandle);

  backend.opensSucceed = {false, false};
  EXPECT_FALSE(onHidArrival(device, kInProcessKeyboardPath, connection.writer()));
  EXPECT_EQ(connection.writes, std::vector<int>{1});
}

// A close that reports an error has released the descriptor all the same: the handle is
// emptied, so neither a later close nor a reopen hands that number (maybe reused by another
// file meanwhile) to close() again.
TEST(CloseHidDevice, AFailedCloseStillReleasesTheHandle) {
  FailingOpenBackend backend;
  backend.inner.plug(kInProcessKeyboardPath);
  HidDevice device(backend);
  // Swallows the diagnostic output of the opens; the captured text is discarded at 751.
  testing::internal::CaptureStdout();
  ASSERT_EQ(openHidDevice(device, kInProcessKeyboardPath), 2);
  const std::vector<HidHandle> first{*device.readHandle, *device.writeHandle};
  backend.closesFail = true;
  closeHidDevice(device);
  EXPECT_FALSE(device.readHandle);
  EXPECT_FALSE(device.writeHandle);
  closeHidDevice(device);
  // The first close passed read then write to close(), and the second close added nothing, because
  // the handles were already emptied.
  EXPECT_EQ(backend.closed, first);

  backend.closesFail = false;
  ASSERT_EQ(openHidDevice(device, kInProcessKeyboardPath), 2);
  backend.closesFail = true;
  backend.closed.clear();
  // The replacing open releases the write handle first, then the read handle. closed then holds
  // those two, followed by the pair from the final close, four in all.
  const std::vector<HidHandle> second{*device.writeHandle, *device.readHandle};
  ASSERT_EQ(openHidDevice(device, kInProcessKeyboardPath), 2);  // replaces both
  closeHidDevice(device);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(backend.closed.size(), 4u);
  EXPECT_EQ(std::vector<HidHandle>(backend.closed.begin(), backend.closed.begin() + 2), second);
  EXPECT_EQ(backend.inner.openHandleCount(), 0u);
}

TEST(Removal, ClosesAndDisconnectsOnlyForTheKeyboard) {
  InProcessKeyboard keyboard;
  keyboard.open();
  ConnectionLog connection;

  // Another vendor's path and the col01 path leave both handles open and write nothing.
  onHidRemoval(keyboard.device, R"(\\?\hid#vid_046d&pid_c52b&mi_03#/dev/hidraw0)",
               connection.writer());
  onHidRemoval(keyboard.device, R"(\\?\hid#vid_1209&pid_0001&mi_03&col01#/dev/hidraw0)",
               connection.writer());
  EXPECT_EQ(keyboard.backend.openHandleCount(), 2u);
  EXPECT_TRUE(connection.writes.empty());

  onHidRemoval(keyboard.device, kInProcessKeyboardPath, connection.writer());
  EXPECT_EQ(keyboard.backend.openHandleCount(), 0u);
  EXPECT_FALSE(keyboard.device.readHandle);
  EXPECT_EQ(connection.writes, std::vector<int>{0});
}

// Arrival and removal drive the keyboard logic's connection value: the value itself (its
// hook) and its peers (the panel's value) see 1 and then 0; a repeated arrival changes
// nothing and so publishes nothing.
TEST(HotplugConnection, WritesAndDeliversTheConnectionValue) {
  InProcessKeyboard keyboard;
  // Only logic is ever written; panel reading 1 afterwards shows that the two values share what
  // they hold.
  ConnectionValue logic;  // the keyboard logic's connection value
  ConnectionValue panel;
  const ConnectionWriter write = [&logic](int value) { logic.writeValue(value, 0, true, false); };
  std::vector<int> hookCalls;
  logic.setHook(&hookCalls, [&](int, const int* items, int, int, int, int, int tag) {
    EXPECT_EQ(tag, 0);
    hookCalls.push_back(items[0]);
  });

  EXPECT_TRUE(onHidArrival(keyboard.device, kInProcessKeyboardPath, write));
  test::settle();
  EXPECT_EQ(panel.selected(), 1);
  // A second arrival writes 1 again, but the hook is called only once because the value did not
  // change.
  EXPECT_TRUE(onHidArrival(keyboard.device, kInProcessKeyboardPath, write));
  test::settle();
  EXPECT_EQ(hookCalls, std::vector<int>{1});

  onHidRemoval(keyboard.device, kInProcessKeyboardPath, write);
  test::settle();
  EXPECT_EQ(panel.selected(), 0);
  EXPECT_EQ(hookCalls, (std::vector<int>{1, 0}));
}

}  // namespace
}  // namespace kb
