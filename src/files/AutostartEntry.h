#pragma once

// "Start with the desktop": an XDG autostart entry that starts kbconf hidden in the tray at
// login. Whether it is on is whether the entry is there.

#include "files/FileResult.h"

#include <filesystem>

namespace kb {

// "<config home>/autostart/<app id>.desktop", the config home as userConfigFolder() finds it.
std::filesystem::path autostartEntryPath();

bool autostartEnabled(const std::filesystem::path& entry);

// Writes the entry (on) or removes it (off); a missing entry that is to go is no failure.
FileResult setAutostart(const std::filesystem::path& entry, bool on);

}  // namespace kb
