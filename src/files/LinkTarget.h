#pragma once

// The file a path stands for when the path is a symbolic link (or a chain of them): the file
// that writing through the link changes. People keep their settings in a repository and link
// them into place, so a save must replace the link's target and leave the link as it is.

#include <filesystem>
#include <system_error>

namespace kb {

// Follows path while it is a symbolic link; a relative target counts from the link's folder.
// Returns path itself when it is no link or does not exist, and the last link's target when
// that target does not exist (a dangling link: the save creates it). Fails with ELOOP after
// 40 links (a loop), or with the error of a link that cannot be read; the result is then empty.
std::filesystem::path linkTarget(const std::filesystem::path& path, std::error_code& error);

}  // namespace kb
