// Runs kbconf on an emulated keyboard: creates a faked hidraw node (umockdev) answered by the
// keyboard emulator, starts the ordinary kbconf program as a child, and lets the user unplug
// and plug the keyboard in again from a small control window or with signals (SIGUSR1
// unplugs, SIGUSR2 plugs in). The emulated keyboard keeps what was written to it across
// plug-ins. Run it under the umockdev preload:
//   umockdev-wrapper kbconf-demo <path to kbconf>

#include "emulator/KeyboardEmulator.h"
#include "emulator/testbed/HidTestbed.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSocketNotifier>
#include <QVBoxLayout>
#include <QWidget>

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace kb {
namespace {

class DemoKeyboard {
 public:
  explicit DemoKeyboard(HidTestbed& testbed) : testbed_(testbed) {
    emulator_.setLatency(std::chrono::milliseconds(1));  // about a USB control transfer
  }

  bool plugged() const { return node_.has_value(); }
  void plug() {
    if (!node_) node_ = testbed_.plug({.emulator = &emulator_}).node;
  }
  void unplug() {
    if (node_) testbed_.unplug(*node_);
    node_.reset();
  }

 private:
  HidTestbed& testbed_;
  KeyboardEmulator emulator_;
  std::optional<std::string> node_;
};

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
  const int signalFd = plugSignals();  // before any thread starts, so that all inherit the mask
  HidTestbed testbed;                  // before the QApplication and before kbconf starts
  DemoKeyboard keyboard(testbed);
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
