/*
 * Finds where the config and macro files live. The application's folder is used when it is
 * writable, otherwise the user's folder. In either folder the config file there is used when
 * present, else the shipped one in the data folder. The macro file's path is always in the chosen
 * folder, whether or not the file exists.
 */
#include "files/FileLocations.h"

#include <cstdlib>

#include <unistd.h>

namespace kb {
namespace {

bool isWritableFolder(const std::filesystem::path& folder) {
  // Both write and search permission are needed to create files inside the folder.
  return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string_view environment(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable gives empty text, which is not absolute, so xdgFolder falls back to home.
  return value ? value : "";
}

// "<xdg>/kbconf" when the XDG variable's value is absolute, else "<home>/<fallback>/kbconf".
std::filesystem::path xdgFolder(std::string_view xdg, std::string_view home, const char* fallback) {
  const std::filesystem::path base(xdg);
  // A relative XDG value is ignored. With XDG_CONFIG_HOME unset and HOME "/home/u", the result is
  // "/home/u/.config/kbconf".
  if (base.is_absolute()) return base / "kbconf";
  return std::filesystem::path(home) / fallback / "kbconf";
}

}  // namespace

FileLocations locateFiles(const std::filesystem::path& appFolder,
                          const std::filesystem::path& userFolder,
                          const std::filesystem::path& dataFolder) {
  std::error_code error;
  const auto present = [&error](const std::filesystem::path& file) {
    // An error from exists() counts as absent, so the shipped file is used.
    return std::filesystem::exists(file, error);
  };
  const std::filesystem::path shipped = dataFolder / kConfigFileName;
  if (isWritableFolder(appFolder)) {
    const std::filesystem::path beside = appFolder / kConfigFileName;
    // The fields in order: the config file to read, the macro file, and the shipped config.
    return {present(beside) ? beside : shipped, appFolder / kMacroFileName, shipped};
  }
  const std::filesystem::path own = userFolder / kConfigFileName;
  return {present(own) ? own : shipped, userFolder / kMacroFileName, shipped};
}

std::filesystem::path userConfigFolder(std::string_view xdgConfigHome, std::string_view home) {
  return xdgFolder(xdgConfigHome, home, ".config");
}

std::filesystem::path userConfigFolder() {
  return userConfigFolder(environment("XDG_CONFIG_HOME"), environment("HOME"));
}

std::filesystem::path userDataFolder(std::string_view xdgDataHome, std::string_view home) {
  return xdgFolder(xdgDataHome, home, ".local/share");
}

std::filesystem::path userDataFolder() {
  return userDataFolder(environment("XDG_DATA_HOME"), environment("HOME"));
}

}  // namespace kb
