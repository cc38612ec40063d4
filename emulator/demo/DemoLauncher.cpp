// Runs kbconf on an emulated keyboard: creates a faked hidraw node (umockdev) answered by the
// keyboard emulator, starts the ordinary kbconf program as a child, and lets the user unplug
// and plug the keyboard in again from a small control window or with signals (SIGUSR1
// unplugs, SIGUSR2 plugs in). The emulated keyboard keeps what was written to it across
// plug-ins. Run it under the umockdev preload:
//   umockdev-wrapper kbconf-demo <path to kbconf>
// Two environment variables make the emulated keyboard slow or failing, to see what the window
// shows then: KBCONF_DEMO_LATENCY_MS (milliseconds per transfer, 1 by default) and
// KBCONF_DEMO_FAIL_TRANSFERS (that many transfers, counted from the first, fail with an I/O
// error; the keyboard answers again after them). KBCONF_DEMO_SAMPLE=1 starts the keyboard
// with a few keys reassigned (another key, a media key, a macro, a key combination) and an
// automatic-colour lighting mode, as the README's pictures show it. KBCONF_DEMO_REFUSE=1
// plugs in a node that kbconf may not open, as without the udev rule: the node has no
// permission bits, and kbconf runs without the capabilities that let root open it anyway.
// KBCONF_DEMO_MODE=N puts the first profile in the keyboard's lighting mode N (0 the first),
// after the sample settings.

#include "emulator/KeyboardEmulator.h"
#include "emulator/testbed/HidTestbed.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSocketNotifier>
#include <QVBoxLayout>
#include <QWidget>

#include <linux/capability.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <utility>

namespace kb {
namespace {

// How the emulated keyboard misbehaves, from the environment.
struct Misbehaviour {
  std::chrono::milliseconds latency{1};  // about a USB control transfer
  std::size_t failedTransfers = 0;
  bool sample = false;               // not misbehaviour: the sample settings
  bool refused = false;              // the node may not be opened
  std::optional<std::uint8_t> mode;  // the first profile's lighting mode
};

// A macro slot of key presses and releases (usage, pressed), 100 ms apart.
MacroSlotRecord slotOf(const char* name, std::initializer_list<std::pair<int, bool>> events) {
  MacroSlotRecord slot{};
  slot.setName(name);
  slot.repeat = 1;
  for (const auto& [usage, pressed] : events) {
    macro_event_t& event = slot.events[slot.eventCount++];
    event.usage = static_cast<std::uint8_t>(usage);
    event.setDelay(100);
    event.setPressed(pressed);
  }
  return slot;
}

// Keys of the picture by position: F2 2, Caps Lock 62, J 69, C 81.
void reassignSampleKeys(KeyboardModel& model) {
  model.keyCodes[62] = macro_code_t::make(MacroCodeKey, 0x29);  // Esc
  model.keyCodes[2] = macro_code_t::make(MacroCodeKey, 3298);   // Mute
  model.macroSlots[0] = slotOf("Hello", {{0x0B, true}, {0x0B, false}, {0x0C, true}, {0x0C, false}});
  model.keyCodes[69] = macro_code_t::make(MacroCodeSlotBase, 0);
  model.macroSlots[1] = slotOf("Copy", {{0xE0, true}, {0x06, true}, {0x06, false}, {0xE0, false}});
  model.keyCodes[81] = macro_code_t::make(MacroCodeSlotBase, 1);
  // The first profile's mode: a wave of automatic colours.
  constexpr std::uint8_t kWave = 2;
  model.currentModes[0] = kWave;
  model.registers[kWave].setAutoColour(true);
}

// The number in environment variable name, or fallback when it is not set; nullopt when it is
// not a whole number from 0 to limit.
std::optional<std::size_t> environmentNumber(const char* name, std::size_t fallback,
                                             std::size_t limit) {
  const char* text = std::getenv(name);
  if (!text) return fallback;
  std::size_t value = 0;
  const char* end = text + std::strlen(text);
  const auto [next, error] = std::from_chars(text, end, value);
  if (error != std::errc() || next != end || next == text || value > limit) {
    std::fprintf(stderr, "kbconf-demo: %s must be a whole number from 0 to %zu\n", name, limit);
    return std::nullopt;
  }
  return value;
}

std::optional<Misbehaviour> misbehaviourFromEnvironment() {
  const auto latency = environmentNumber("KBCONF_DEMO_LATENCY_MS", 1, 10000);
  const auto failed = environmentNumber("KBCONF_DEMO_FAIL_TRANSFERS", 0, 1000000);
  const auto sample = environmentNumber("KBCONF_DEMO_SAMPLE", 0, 1);
  const auto refused = environmentNumber("KBCONF_DEMO_REFUSE", 0, 1);
  const std::size_t modes = KeyboardModel::factoryDefaults().modes.size();
  // Not set: the number past the last mode, which leaves the keyboard its own.
  const auto mode = environmentNumber("KBCONF_DEMO_MODE", modes, modes - 1);
  if (!latency || !failed || !sample || !refused || !mode) return std::nullopt;
  Misbehaviour chosen{
      std::chrono::milliseconds(*latency), *failed, *sample == 1, *refused == 1, {}};
  if (*mode < modes) chosen.mode = static_cast<std::uint8_t>(*mode);
  return chosen;
}

class DemoKeyboard {
 public:
  DemoKeyboard(HidTestbed& testbed, const Misbehaviour& misbehaviour)
      : testbed_(testbed), refused_(misbehaviour.refused) {
    emulator_.setLatency(misbehaviour.latency);
    if (misbehaviour.failedTransfers > 0) emulator_.failTransfers(0, misbehaviour.failedTransfers);
    if (misbehaviour.sample) emulator_.updateModel(reassignSampleKeys);
    if (const auto mode = misbehaviour.mode)
      emulator_.updateModel([mode](KeyboardModel& model) { model.currentModes[0] = *mode; });
  }

  bool plugged() const { return node_.has_value(); }
  void plug() {
    if (node_) return;
    node_ = testbed_.plug({.emulator = &emulator_}).node;
    // The preload keeps the faked /dev below the testbed's folder.
    if (refused_) ::chmod((std::string(std::getenv("UMOCKDEV_DIR")) + *node_).c_str(), 0);
  }
  void unplug() {
    if (node_) testbed_.unplug(*node_);
    node_.reset();
  }

 private:
  HidTestbed& testbed_;
  KeyboardEmulator emulator_;
  std::optional<std::string> node_;
  bool refused_;
};

// Run in kbconf's process before it starts: without the capabilities that open any file, so
// that a node without permission bits refuses root too.
void dropFileCapabilities() {
  ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
  ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
}

// SIGUSR1 and SIGUSR2 as readable events of a signalfd.
int plugSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGUSR1);
  sigaddset(&set, SIGUSR2);
  sigprocmask(SIG_BLOCK, &set, nullptr);
  return signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
}

int run(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: umockdev-wrapper kbconf-demo <path to kbconf>\n");
    return 2;
  }
  if (!HidTestbed::available()) {
    std::fprintf(stderr, "kbconf-demo: run me under umockdev-wrapper\n");
    return 2;
  }
  const std::optional<Misbehaviour> misbehaviour = misbehaviourFromEnvironment();
  if (!misbehaviour) return 2;
  const int signalFd = plugSignals();  // before any thread starts, so that all inherit the mask
  HidTestbed testbed;                  // before the QApplication and before kbconf starts
  DemoKeyboard keyboard(testbed, *misbehaviour);
  keyboard.plug();

  QApplication app(argc, argv);
  QWidget panel;
  const QString title = QStringLiteral("Emulated keyboard");
  panel.setWindowTitle(title);
  auto* layout = new QVBoxLayout(&panel);
  // Never smaller than its texts: its layout keeps it at least as large as they need.
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  auto* state = new QLabel(&panel);
  auto* toggle = new QPushButton(&panel);
  const QString pluggedText = QStringLiteral("The emulated keyboard is plugged in.");
  const QString unpluggedText = QStringLiteral("The emulated keyboard is unplugged.");
  // Wide enough for either text, and for the whole title in a window manager's title bar
  // beside its buttons.
  const QFontMetrics metrics = state->fontMetrics();
  state->setMinimumWidth(
      std::max({metrics.horizontalAdvance(pluggedText), metrics.horizontalAdvance(unpluggedText),
                metrics.horizontalAdvance(title) * 2 + 160}));
  layout->addWidget(state);
  layout->addWidget(toggle);
  const auto show = [&] {
    state->setText(keyboard.plugged() ? pluggedText : unpluggedText);
    toggle->setText(keyboard.plugged() ? QStringLiteral("Unplug") : QStringLiteral("Plug in"));
  };
  const auto setPlugged = [&](bool on) {
    on ? keyboard.plug() : keyboard.unplug();
    show();
  };
  QObject::connect(toggle, &QPushButton::clicked, [&] { setPlugged(!keyboard.plugged()); });
  show();

  QSocketNotifier signalNotifier(signalFd, QSocketNotifier::Read);
  QObject::connect(&signalNotifier, &QSocketNotifier::activated, [&] {
    signalfd_siginfo info;
    while (read(signalFd, &info, sizeof info) == sizeof info) setPlugged(info.ssi_signo == SIGUSR2);
  });

  QProcess kbconf;
  kbconf.setProcessChannelMode(QProcess::ForwardedChannels);
  if (misbehaviour->refused) kbconf.setChildProcessModifier(dropFileCapabilities);
  QObject::connect(&kbconf, &QProcess::finished, &app, [&](int code) { app.exit(code); });
  kbconf.start(QString::fromLocal8Bit(argv[1]), {});
  if (!kbconf.waitForStarted()) {
    std::fprintf(stderr, "kbconf-demo: cannot start %s\n", argv[1]);
    return 1;
  }
  std::printf(
      "kbconf-demo: kbconf runs on the emulated keyboard; SIGUSR1 to pid %d unplugs, "
      "SIGUSR2 plugs in\n",
      static_cast<int>(getpid()));
  std::fflush(stdout);
  panel.show();
  const int result = app.exec();
  if (kbconf.state() != QProcess::NotRunning) {
    kbconf.terminate();
    kbconf.waitForFinished(3000);
  }
  return result;
}

}  // namespace
}  // namespace kb

int main(int argc, char** argv) { return kb::run(argc, argv); }
