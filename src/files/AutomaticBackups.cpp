/*
 * Saves a keyboard snapshot as a backup named by its UTC time, then trims the folder to the newest
 * kAutomaticBackupsKept automatic backups. saveAutomaticBackup builds the time name and adds a
 * counter until the name is free. It writes the file through writeBackupFile, which makes the
 * folder when missing. Only after that write succeeds does it list the folder's automatic backups,
 * oldest first, and remove the oldest. Files that lack the "kbconf-" prefix or the ".json" suffix,
 * or that are not regular files, are never listed and so never removed.
 */
#include "files/AutomaticBackups.h"

#include "files/BackupFile.h"
#include "files/FileLocations.h"

#include <algorithm>
#include <ctime>
#include <string>
#include <system_error>
#include <vector>

namespace kb {
namespace {

constexpr std::string_view kPrefix = "kbconf-";
constexpr std::string_view kSuffix = ".json";

std::string timeName(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  // gmtime_r gives UTC, so the names follow the order the backups were made whatever the local
  // time zone or daylight saving.
  std::tm utc{};
  ::gmtime_r(&seconds, &utc);
  char text[32];
  // The result is always 17 characters ("YYYY-MM-DD-HHMMSS"), well within the buffer.
  std::strftime(text, sizeof text, "%Y-%m-%d-%H%M%S", &utc);
  return std::string(kPrefix) + text;
}

bool isAutomaticBackup(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  // The name must be strictly longer than prefix plus suffix, so a bare "kbconf-.json" is not
  // taken for a backup.
  return name.size() > kPrefix.size() + kSuffix.size() && name.starts_with(kPrefix) &&
         name.ends_with(kSuffix);
}

// The automatic backups in folder, oldest first: by name without the suffix, so that a name
// with "-2" follows the one without.
std::vector<std::filesystem::path> automaticBackups(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  // With the error_code form, a missing or unreadable folder gives an empty list instead of
  // throwing.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.is_regular_file(error) && isAutomaticBackup(entry.path()))
      files.push_back(entry.path());
  std::sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return a.stem().string() < b.stem().string(); });
  return files;
}

}  // namespace

std::filesystem::path automaticBackupFolder() { return userDataFolder() / "backups"; }

FileResult saveAutomaticBackup(const std::filesystem::path& folder,
                               const KeyboardSnapshot& snapshot,
                               std::chrono::system_clock::time_point when,
                               std::filesystem::path& saved) {
  const std::string base = timeName(when);
  std::error_code error;
  saved = folder / (base + std::string(kSuffix));
  // When "<base>.json" exists the loop tries "<base>-2.json", then "-3" and so on. An error from
  // exists() counts as a free name.
  for (unsigned n = 2; std::filesystem::exists(saved, error); ++n)
    saved = folder / (base + "-" + std::to_string(n) + std::string(kSuffix));
  const FileResult written = writeBackupFile(saved, snapshot, MissingFolder::Create);
  if (!written.ok()) return written;
  const std::vector<std::filesystem::path> files = automaticBackups(folder);
  // Written as i + kept < size so that with fewer files than kept nothing underflows. With 7 files
  // and 5 kept, i runs 0 and 1 and removes the two oldest.
  for (std::size_t i = 0; i + kAutomaticBackupsKept < files.size(); ++i)
    std::filesystem::remove(files[i], error);
  return {};
}

}  // namespace kb
