#pragma once

#include "control/CommandLine.h"

namespace kb {

// A verb of the command line, without a window (a QCoreApplication runs): through the running
// window's bus interface when it runs, otherwise with the keyboard opened here under the owner
// lock. Returns the exit code.
int runCommandLine(const ParsedCommand& parsed);

}  // namespace kb
