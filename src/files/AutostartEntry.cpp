/*
 * Turns "start with the desktop" on and off by writing or removing an XDG autostart desktop entry.
 * entryText builds the entry's contents and setAutostart writes them atomically or removes the
 * file.
 */
#include "files/AutostartEntry.h"

#include "files/AtomicFile.h"
#include "files/FileLocations.h"
#include "records/AppIdentity.h"

#include <string>
#include <system_error>

namespace kb {
namespace {

// The icon is installed under the application's id.
std::string entryText() {
  return std::string(
             "[Desktop Entry]\n"
             "Type=Application\n"
             "Name=kbconf\n"
             "Comment=Applies the keyboard's settings at login\n"
             "Exec=kbconf --minimized\n"
             "Icon=") +
         kAppId +
         "\n"
         "Terminal=false\n"
         "X-GNOME-Autostart-enabled=true\n";
}

}  // namespace

std::filesystem::path autostartEntryPath() {
  // userConfigFolder() ends in "kbconf", so its parent is the config home itself.
  return userConfigFolder().parent_path() / "autostart" / (std::string(kAppId) + ".desktop");
}

bool autostartEnabled(const std::filesystem::path& entry) {
  std::error_code error;
  // Any error counts as not enabled, and only a regular file counts as enabled.
  return std::filesystem::is_regular_file(entry, error);
}

FileResult setAutostart(const std::filesystem::path& entry, bool on) {
  // The default MissingFolder::Create makes a missing autostart folder.
  if (on) return replaceFileAtomically(entry, entryText());
  std::error_code error;
  // remove() returns false without setting an error when the entry is already missing, so turning
  // off an absent entry succeeds.
  std::filesystem::remove(entry, error);
  if (error) return {FileStatus::WriteFailed, entry.string() + ": " + error.message()};
  return {};
}

}  // namespace kb
