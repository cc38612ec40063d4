#pragma once

// The backups kbconf saves on its own, before a factory reset: in the user's data folder,
// named by the time they were made (UTC, so that names sort in the order they were made), the
// last kAutomaticBackupsKept kept.

#include "files/FileResult.h"
#include "records/KeyboardSnapshot.h"

#include <chrono>
#include <filesystem>

namespace kb {

inline constexpr unsigned kAutomaticBackupsKept = 5;

// "backups" in the user's data folder (userDataFolder()).
std::filesystem::path automaticBackupFolder();

// Saves the snapshot in folder (made when missing) as "kbconf-YYYY-MM-DD-HHMMSS.json" for
// `when` ("-2", "-3", … added when that name is taken), then removes the oldest automatic
// backups beyond the kept number; other files in the folder stay. `saved` gets the new file.
FileResult saveAutomaticBackup(const std::filesystem::path& folder,
                               const KeyboardSnapshot& snapshot,
                               std::chrono::system_clock::time_point when,
                               std::filesystem::path& saved);

}  // namespace kb
