/*
 * Resolves a chain of symbolic links, one hop per loop turn, to the path a write through the first
 * link would change.
 */
#include "files/LinkTarget.h"

#include <cerrno>

namespace kb {
namespace {

// As many links as the kernel follows in one path before it gives up.
constexpr int kMaxLinks = 40;

}  // namespace

std::filesystem::path linkTarget(const std::filesystem::path& path, std::error_code& error) {
  error.clear();
  std::filesystem::path current = path;
  for (int links = 0; links <= kMaxLinks; ++links) {
    const std::filesystem::file_status status = std::filesystem::symlink_status(current, error);
    // Not-found is tested before the error, because looking up a missing file may also set error,
    // and a missing file is a result here, not a failure.
    if (status.type() == std::filesystem::file_type::not_found) {
      error.clear();
      return current;
    }
    if (error) return {};
    if (status.type() != std::filesystem::file_type::symlink) return current;
    const std::filesystem::path next = std::filesystem::read_symlink(current, error);
    if (error) return {};
    // A relative target is joined to the link's folder without normalising: a link /a/b/cfg to
    // ../x gives /a/b/../x.
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  return {};
}

}  // namespace kb
