#pragma once

#include "control/CommandLine.h"
#include "control/ExitCode.h"
#include "control/KeyboardAccess.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace kb {

// Reaches the keyboard for a verb that needs it; null, with the reason in `failure`, when it
// cannot be reached.
using KeyboardOpener = std::function<std::unique_ptr<OpenKeyboard>(ControlAnswer& failure)>;

// Carries a parsed command line out (never Verb::Window): results go to out, errors to err.
// The keyboard is reached only for a verb that needs it; the doctor always runs here.
// qtVersion: the Qt the program runs on, for the doctor's report. Returns the exit code.
int runCommand(const ParsedCommand& parsed, const KeyboardOpener& open, std::ostream& out,
               std::ostream& err, const std::string& version, const std::string& qtVersion = {});

}  // namespace kb
