#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kb {

// The folder for a program's single-instance lock and socket: one that only the user can
// write to. $XDG_RUNTIME_DIR when it is such a folder; otherwise `name` in the user's cache
// folder ($XDG_CACHE_HOME when absolute, else $HOME/.cache), created with mode 0700 (an
// existing one of the user's own is set to 0700). Never a folder shared with other users such
// as /tmp. Empty, with the reason in error, when neither can be had.
std::filesystem::path privateRuntimeFolder(std::string_view name, std::string_view xdgRuntimeDir,
                                           std::string_view xdgCacheHome, std::string_view home,
                                           std::string& error);

// The same from the process environment.
std::filesystem::path privateRuntimeFolder(std::string_view name, std::string& error);

}  // namespace kb
