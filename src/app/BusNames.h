#pragma once

#include "control/ExitCode.h"

#include <QString>

namespace kb {

// Where the running window's keyboard interface lives on the session bus; the bus name is
// the application's id (kAppId).
inline constexpr const char* kBusObjectPath = "/io/github/kbconf/Kbconf";
inline constexpr const char* kBusInterface = "io.github.kbconf.Kbconf.Keyboard1";

// The bus error that carries a refused request's exit code, and back: an error that is not
// one of these means the window did not answer.
QString busErrorName(ExitCode code);
ExitCode exitCodeOfBusError(const QString& name);

}  // namespace kb
