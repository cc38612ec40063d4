#pragma once

// Where config.xml and macro.xml live. Both normally sit in the application's folder. When that
// folder is not writable (an installed copy), macro.xml lives in the user's folder instead (it
// is created by the first save), so a read-only installation never loses the user's macros,
// and a config.xml there is read first. Without a config.xml in the folder looked at first,
// the one shipped in the installation's data folder is read; it is also the one to fall back
// on when the user's own cannot be read.

#include <filesystem>
#include <string_view>

namespace kb {

inline constexpr std::string_view kConfigFileName = "config.xml";
inline constexpr std::string_view kMacroFileName = "macro.xml";

struct FileLocations {
  std::filesystem::path config;
  std::filesystem::path macro;
  std::filesystem::path shippedConfig;
};

// appFolder: the executable's folder; userFolder: the per-user folder (userConfigFolder());
// dataFolder: where an installation keeps its shipped files (the folder that holds uires).
FileLocations locateFiles(const std::filesystem::path& appFolder,
                          const std::filesystem::path& userFolder,
                          const std::filesystem::path& dataFolder);

// The per-user folder, "$XDG_CONFIG_HOME/kbconf", or "$HOME/.config/kbconf" when
// XDG_CONFIG_HOME is unset, empty or not absolute.
std::filesystem::path userConfigFolder(std::string_view xdgConfigHome, std::string_view home);

// The same from the process environment.
std::filesystem::path userConfigFolder();

// The per-user data folder, "$XDG_DATA_HOME/kbconf", or "$HOME/.local/share/kbconf" when
// XDG_DATA_HOME is unset, empty or not absolute; and the same from the process environment.
std::filesystem::path userDataFolder(std::string_view xdgDataHome, std::string_view home);
std::filesystem::path userDataFolder();

}  // namespace kb
