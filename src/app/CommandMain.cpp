#include "app/CommandMain.h"

#include "app/BusClient.h"
#include "control/CommandRun.h"
#include "control/KeyboardOwner.h"
#include "platform/OwnerLock.h"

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
    return reachKeyboard(OwnerLock::defaultPath("kbconf", problem), reachRunningWindow,
                         kOwnerPatience, failure);
  };
  return runCommand(parsed, open, std::cout, std::cerr, KBCONF_VERSION);
}

}  // namespace kb
