#pragma once

// The checks before one of the program's files is read: it must be a regular file (or a link
// to one) of at most kMaxReadFileSize bytes, so that a folder, a device, a named pipe or a
// stray huge file costs neither a hang nor gigabytes.

#include <cstdint>
#include <filesystem>
#include <string>

#include "files/FileResult.h"

namespace kb {

// The largest file that is read: far above what the program's own files ever hold (ten macro
// groups of a few hundred events take some tens of kilobytes), low enough that a stray huge
// file costs neither seconds nor gigabytes.
inline constexpr std::uintmax_t kMaxReadFileSize = 4 * 1024 * 1024;

// Ok when path may be read; otherwise Missing, Unreadable or TooLarge with the reason.
FileResult checkReadableFile(const std::filesystem::path& path);

// The whole file as bytes, after checkReadableFile; text is left empty on failure.
FileResult readSmallFile(const std::filesystem::path& path, std::string& text);

}  // namespace kb
