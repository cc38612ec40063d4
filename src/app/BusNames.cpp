/*
 * Maps exit codes to bus error names and back through one table, so the window's error replies and
 * the command's reading of them stay in step.
 */
#include "app/BusNames.h"

namespace kb {
namespace {

struct ErrorName {
  ExitCode code;
  const char* name;
};

constexpr ErrorName kErrorNames[] = {
    {ExitCode::Usage, "io.github.kbconf.Kbconf.Error.Refused"},
    {ExitCode::NoKeyboard, "io.github.kbconf.Kbconf.Error.NoKeyboard"},
    {ExitCode::NoPermission, "io.github.kbconf.Kbconf.Error.NoPermission"},
    {ExitCode::NotAnswering, "io.github.kbconf.Kbconf.Error.NotAnswering"},
    {ExitCode::FileRefused, "io.github.kbconf.Kbconf.Error.FileRefused"},
    {ExitCode::ReadBackDiffers, "io.github.kbconf.Kbconf.Error.ReadBackDiffers"},
};

}  // namespace

QString busErrorName(ExitCode code) {
  for (const ErrorName& e : kErrorNames)
    if (e.code == code) return QString::fromLatin1(e.name);
  // An unlisted code gets entry 3's name, NotAnswering, which is also what an unknown name maps
  // back to.
  return QString::fromLatin1(kErrorNames[3].name);
}

ExitCode exitCodeOfBusError(const QString& name) {
  for (const ErrorName& e : kErrorNames)
    if (name == QLatin1String(e.name)) return e.code;
  return ExitCode::NotAnswering;
}

}  // namespace kb
