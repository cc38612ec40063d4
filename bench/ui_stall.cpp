// How long the UI thread's event loop is kept from running while the keyboard is busy.
//
// A Qt event loop runs on the main thread with a 1 ms watchdog timer that records the
// longest gap between its calls. Meanwhile, against the in-process emulated keyboard (no
// kernel), with 1 ms and with 200 ms per transfer:
//   connect        arrival through the hot-plug worker, the whole connect sequence
//   slider drags   100 moves a second for one second, each as the lighting editor makes it
//                  (one byte of "custom.selecting.keys" changed, published to the peers);
//                  also: release → the keyboard holds the last position
//   key selection  20 picks: "custom.led.sel" written, the key colour table published; also
//                  with the panel's table coalescing; last pick → every table sent
//   unplug         removal through the hot-plug worker
//   replug, unplug mid-connect   the unplug comes a quarter into the connect sequence,
//                  through the worker and, for comparison, on the UI thread itself
// The panel's hooks run on the UI thread (deliveries through a ShapeDeliveryWindow), as in
// the program. Goal: no stall above 16 ms; the last slider position held within one
// transfer time of the release.
//
// Reported per scenario: the longest gap between watchdog calls (and how many gaps exceeded
// a frame), and the longest single event the UI thread handled. The gaps also grow when the
// machine gives the process no CPU (a loaded or virtual machine); the longest event is what
// the UI thread's own work and waits cost. Run it under `chrt -f 1` for gaps free of load.
//
//   QT_QPA_PLATFORM=offscreen ui_stall [latency_ms ...]   (default: 1 200)
#include "device/HotplugWorker.h"
#include "emulator/InProcessKeyboard.h"
#include "keyboard/KeyboardLogic.h"
#include "keyboard/PanelPeers.h"
#include "state/HookerWindow.h"
#include "state/ShapeDispatcher.h"
#include "state/ShapeFlags.h"
#include "support/Settle.h"
#include "ui/toolkit/ShapeDeliveryWindow.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

namespace kb {
namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

// The longest time the UI thread spent handling one event (a timer's handler with the
// panel's writes, a delivery of the panel's hooks, anything Qt does); the part of a stall
// that this thread's own work and waits make, apart from time the machine gives to others.
class TimedApp : public QGuiApplication {
 public:
  using QGuiApplication::QGuiApplication;
  static double takeLongestEvent() { return std::exchange(longestEvent_, 0.0); }
  bool notify(QObject* receiver, QEvent* event) override {
    const Clock::time_point start = Clock::now();
    const bool handled = QGuiApplication::notify(receiver, event);
    longestEvent_ = std::max(longestEvent_, Ms(Clock::now() - start).count());
    return handled;
  }

 private:
  static inline double longestEvent_ = 0;
};

struct Stall {
  static constexpr double kFrameMs = 16;
  double wall = 0;    // the longest gap between two watchdog calls
  double event = 0;   // the longest single event handled meanwhile
  int gaps = 0;       // watchdog gaps measured
  int overFrame = 0;  // of them, longer than a frame
  void addGap(double ms) {
    wall = std::max(wall, ms);
    ++gaps;
    overFrame += ms > kFrameMs;
  }
  void add(const Stall& other) {
    wall = std::max(wall, other.wall);
    event = std::max(event, other.event);
    gaps += other.gaps;
    overFrame += other.overFrame;
  }
};

// Runs the event loop with the watchdog until `done` holds; `onTick` runs in every watchdog
// call first.
Stall runWatched(const std::function<bool()>& done, const std::function<void()>& onTick = {}) {
  QEventLoop loop;
  QTimer watchdog;
  watchdog.setTimerType(Qt::PreciseTimer);
  watchdog.setInterval(1);
  Clock::time_point last = Clock::now();
  Stall longest;
  TimedApp::takeLongestEvent();
  QObject::connect(&watchdog, &QTimer::timeout, [&] {
    const Clock::time_point now = Clock::now();
    longest.addGap(Ms(now - last).count());
    last = now;
    if (onTick) onTick();
    if (!done()) return;
    // The last call's own work counts too: no later call measures it.
    longest.addGap(Ms(Clock::now() - last).count());
    loop.quit();
  });
  watchdog.start();
  loop.exec();
  longest.event = TimedApp::takeLongestEvent();
  return longest;
}

// Set once a background thread has seen the hot-plug worker and the dispatcher drain.
class Settled {
 public:
  explicit Settled(HotplugWorker& hotplug) : hotplug_(hotplug) {}
  ~Settled() { join(); }
  void start() {
    join();
    done_ = false;
    waiter_ = std::thread([this] {
      hotplug_.drain();
      test::settle();
      done_ = true;
    });
  }
  bool done(const ShapeDeliveryWindow& window) const { return done_ && window.pending() == 0; }

 private:
  void join() {
    if (waiter_.joinable()) waiter_.join();
  }
  HotplugWorker& hotplug_;
  std::thread waiter_;
  std::atomic<bool> done_{false};
};

struct Rig {
  explicit Rig(std::chrono::milliseconds latency) {
    keyboard.backend.unplug(kInProcessKeyboardPath);
    keyboard.emulator.setLatency(latency);
    registerHookerWindow(&panel, &window);
    logic = std::make_unique<KeyboardLogic>(keyboard.device);
    hotplug = std::make_unique<HotplugWorker>(keyboard.device, logic->connectionWriter());
    settled = std::make_unique<Settled>(*hotplug);
  }
  ~Rig() {
    settled.reset();
    hotplug.reset();
    logic.reset();
    test::settle();
    QCoreApplication::processEvents();
    unregisterHookerWindow(&panel);
  }

  // Runs the loop until every notification, change and delivery so far is through.
  Stall settle(const std::function<void()>& onTick = {}) {
    settled->start();
    return runWatched([this] { return settled->done(window); }, onTick);
  }

  void plugIn() {
    keyboard.backend.plug(kInProcessKeyboardPath, &keyboard.emulator);
    hotplug->arrival(kInProcessKeyboardPath);
  }
  void unplug() {
    keyboard.backend.unplug(kInProcessKeyboardPath);
    hotplug->removal(kInProcessKeyboardPath);
  }
  // The old way: the notification handled on the UI thread itself.
  void unplugOnUiThread() {
    keyboard.backend.unplug(kInProcessKeyboardPath);
    onHidRemoval(keyboard.device, kInProcessKeyboardPath, logic->connectionWriter());
  }

  // The register the keyboard uses for its current profile and mode.
  std::uint8_t heldBrightness() const {
    const KeyboardModel model = keyboard.emulator.model();
    const unsigned modes = model.deviceInfo.modeCount;
    const unsigned profile = model.currentProfile;
    return model.registers[profile * modes + model.currentModes[profile]].foreBrightness;
  }

  InProcessKeyboard keyboard;
  ShapeDeliveryWindow window;
  test::PanelPeers panel;
  std::unique_ptr<KeyboardLogic> logic;
  std::unique_ptr<HotplugWorker> hotplug;
  std::unique_ptr<Settled> settled;
};

void report(const char* scenario, int latencyMs, Stall stall, double extraMs = -1,
            const char* extraName = nullptr) {
  std::printf(
      "%-34s %4d ms/transfer   longest UI stall %7.2f ms (%d of %d gaps > 16 ms)   "
      "longest event %6.2f ms",
      scenario, latencyMs, stall.wall, stall.overFrame, stall.gaps, stall.event);
  if (extraName) std::printf("   %s %8.2f ms", extraName, extraMs);
  std::printf("\n");
  std::fflush(stdout);
}

void connectScenario(Rig& rig, int latencyMs) {
  const auto start = Clock::now();
  rig.plugIn();
  const Stall stall = rig.settle();
  report("connect", latencyMs, stall, Ms(Clock::now() - start).count(), "sequence");
}

// 100 moves a second on the UI thread; then the time from the last move until the
// keyboard holds it.
void sliderScenario(Rig& rig, int latencyMs) {
  constexpr int kMoves = 100;
  int moves = 0;
  std::uint8_t position = rig.heldBrightness();
  std::atomic<int> last{-1};  // the last position, once released
  Clock::time_point released;
  Clock::time_point held;
  std::atomic<bool> holding{false};
  // Started before the drag, so that the release costs the UI thread nothing.
  std::thread watcher([&] {
    while (last < 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
    while (rig.heldBrightness() != last) std::this_thread::sleep_for(std::chrono::microseconds(50));
    held = Clock::now();
    holding = true;
  });
  QTimer drag;
  drag.setTimerType(Qt::PreciseTimer);
  drag.setInterval(10);
  QObject::connect(&drag, &QTimer::timeout, [&] {
    _reg_mode_t& reg = rig.panel.keys.selectingKeys.selected();
    reg.foreBrightness = ++position;
    rig.panel.keys.selectingKeys.publishPeers(0, false);
    if (++moves < kMoves) return;
    drag.stop();
    released = Clock::now();
    last = position;
  });
  drag.start();
  Stall stall = runWatched([&] { return holding.load(); });
  watcher.join();
  stall.add(rig.settle());
  report("slider drags (100 moves/s, 1 s)", latencyMs, stall, Ms(held - released).count(),
         "release -> held");
}

// Picks a key every 50 ms: the picture's selection is copied to the peers, and the chosen
// colour goes into the key colour table, which is published.
// Picks a key every 50 ms: the picture's selection is copied to the peers, and the chosen
// colour goes into the key colour table, which is published. With `coalescing`, the panel's
// table lets a later table replace one still queued (ShapeBase::setCoalescing).
void keySelectionScenario(Rig& rig, int latencyMs, bool coalescing) {
  constexpr int kPicks = 20;
  const int shade = coalescing ? 100 : 0;  // every pick changes the table
  rig.panel.keyColours.setCoalescing(coalescing);
  int picks = 0;
  Clock::time_point lastPick;
  QTimer pick;
  pick.setInterval(50);
  QObject::connect(&pick, &QTimer::timeout, [&] {
    CoordButtonInfo key;
    key.id = picks;
    key.position = picks;
    key.checked = true;
    const std::vector<CoordButtonInfo> selection{key};
    rig.panel.keys.ledSelection.write(&selection, 0, ShapeFlagCopy);
    std::vector<rgba_t> colours(rig.panel.keyColours.data(),
                                rig.panel.keyColours.data() + rig.panel.keyColours.count());
    colours[static_cast<std::size_t>(picks)] =
        rgba_t{0x20, 0x40, static_cast<std::uint8_t>(picks + shade), 0};
    rig.panel.keyColours.assign(colours.data(), static_cast<int>(colours.size()), false);
    rig.panel.keyColours.publishPeers(0, false);
    if (++picks < kPicks) return;
    pick.stop();
    lastPick = Clock::now();
  });
  pick.start();
  Stall stall = runWatched([&] { return picks == kPicks; });
  stall.add(rig.settle());
  report(coalescing ? "key selection, table coalescing" : "key selection (20 picks)", latencyMs,
         stall, Ms(Clock::now() - lastPick).count(), "last pick -> all sent");
  rig.panel.keyColours.setCoalescing(false);
}

void unplugScenario(Rig& rig, int latencyMs) {
  rig.unplug();
  report("unplug", latencyMs, rig.settle());
}

// Plugs in and unplugs once a quarter of the connect sequence's transfers went by.
void midConnectScenario(Rig& rig, int latencyMs, bool onUiThread) {
  rig.keyboard.emulator.clearLog();
  const std::size_t start = rig.keyboard.emulator.transferCount();
  bool unplugged = false;
  rig.plugIn();
  const Stall stall = rig.settle([&] {
    if (unplugged || rig.keyboard.emulator.transferCount() - start < 25) return;
    unplugged = true;
    if (onUiThread)
      rig.unplugOnUiThread();
    else
      rig.unplug();
  });
  report(onUiThread ? "replug, unplug mid-connect (old)" : "replug, unplug mid-connect", latencyMs,
         stall);
}

void runAll(int latencyMs) {
  Rig rig{std::chrono::milliseconds(latencyMs)};
  rig.settle();  // the start-up without a keyboard
  connectScenario(rig, latencyMs);
  sliderScenario(rig, latencyMs);
  keySelectionScenario(rig, latencyMs, false);
  keySelectionScenario(rig, latencyMs, true);
  unplugScenario(rig, latencyMs);
  midConnectScenario(rig, latencyMs, false);
  midConnectScenario(rig, latencyMs, true);
}

}  // namespace
}  // namespace kb

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  kb::TimedApp app(argc, argv);
  std::vector<int> latencies;
  for (int i = 1; i < argc; ++i) latencies.push_back(std::atoi(argv[i]));
  if (latencies.empty()) latencies = {1, 200};
  for (const int latency : latencies) kb::runAll(latency);
  return 0;
}
