#include "app/CommandMain.h"

#include "app/BusClient.h"
#include "control/CommandRun.h"
#include "control/KeyboardOwner.h"
#include "platform/OwnerLock.h"
#include "ui/toolkit/DiagnosticsLog.h"

#include <chrono>
#include <iostream>

#ifndef KBCONF_VERSION
#define KBCONF_VERSION ""
#endif

namespace kb {

namespace {

// How long a command waits for a window that is starting, or for another command, to let it
// reach the keyboard.
constexpr std::chrono::seconds kOwnerPatience{10};

}  // namespace

int runCommandLine(const ParsedCommand& parsed) {
  const KeyboardOpener open = [](ControlAnswer& failure) {
    std::string problem;
    const std::string lockPath = OwnerLock::defaultPath("kbconf", problem);
    if (!problem.empty()) qCDebug(kbDiagnostics, "owner lock: %s", problem.c_str());
    return reachKeyboard(lockPath, reachRunningWindow, kOwnerPatience, failure);
  };
  // Standard output carries only what the verb was asked for (the status, a dry run's
  // differences, help, the version), so that scripts can read it; failures go to standard
  // error, and how the command got there to the diagnostics category (QT_LOGGING_RULES=
  // "kbconf.diagnostics.debug=true").
  return runCommand(parsed, open, std::cout, std::cerr, KBCONF_VERSION);
}

}  // namespace kb
