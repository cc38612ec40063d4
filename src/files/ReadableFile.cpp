/*
 * Checks a path's type and size before it is read, then reads the whole file as bytes;
 * readSmallFile runs the check first, so a rejected path is never opened.
 */
#include "files/ReadableFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace kb {

FileResult checkReadableFile(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  // Tested before the error code, because status sets an error for a missing path as well; this
  // way a missing file reports Missing, not Unreadable.
  if (status.type() == std::filesystem::file_type::not_found)
    return {FileStatus::Missing, path.string() + ": File was not found"};
  if (error || status.type() != std::filesystem::file_type::regular)
    return {FileStatus::Unreadable, path.string() + ": not a readable regular file"};
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // If file_size itself fails, the check still passes and the read that follows decides.
  if (!error && size > kMaxReadFileSize)
    return {FileStatus::TooLarge, path.string() + ": too large to be read (" +
                                      std::to_string(size) + " bytes; at most " +
                                      std::to_string(kMaxReadFileSize) + " are read)"};
  return {};
}

FileResult readSmallFile(const std::filesystem::path& path, std::string& text) {
  text.clear();
  if (FileResult checked = checkReadableFile(path); !checked.ok()) return checked;
  // Cleared so that strerror reports the failure of this open and not an earlier one.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return {FileStatus::Unreadable,
            path.string() + ": could not be opened: " + std::strerror(errno)};
  std::ostringstream contents;
  contents << in.rdbuf();
  if (in.bad()) return {FileStatus::Unreadable, path.string() + ": could not be read"};
  text = std::move(contents).str();
  return {};
}

}  // namespace kb
