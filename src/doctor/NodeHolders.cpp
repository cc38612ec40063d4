/*
 * Finds which other processes hold a device node open by walking the numeric folders under proc
 * and reading each one's fd links. A link's text is compared with the node path exactly. Only
 * permission errors on an fd folder mark the scan partial; other failures, such as a process that
 * exited, are skipped silently.
 */
#include "doctor/NodeHolders.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace kb {
namespace {

namespace fs = std::filesystem;

bool isProcessFolder(const std::string& name) {
  // At most nine digits, so std::stoi on the name cannot overflow an int; non-numeric entries such
  // as "self" are skipped.
  return !name.empty() && name.size() <= 9 &&
         std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether one of the process's open files is node; sets unreadable when they cannot be listed.
bool holdsNode(const fs::path& process, const std::string& node, bool& unreadable) {
  std::error_code error;
  fs::directory_iterator it(process / "fd", error);
  if (error) {
    // Only permission_denied marks the scan partial; a process that vanished is not counted as
    // unseen.
    unreadable = unreadable || error == std::errc::permission_denied;
    return false;
  }
  for (fs::directory_iterator end; !error && it != end; it.increment(error)) {
    std::error_code linkError;
    // An unreadable link yields an empty path, which never equals node.
    if (fs::read_symlink(it->path(), linkError) == node) return true;
  }
  return false;
}

std::string commandName(const fs::path& process) {
  std::ifstream in(process / "comm");
  std::string name;
  std::getline(in, name);
  // "?" when comm cannot be read, for instance because the process has exited.
  return name.empty() ? "?" : name;
}

}  // namespace

NodeHolderScan findNodeHolders(const fs::path& proc, const std::string& node, int ownPid) {
  NodeHolderScan scan;
  std::error_code error;
  // The walk stops at the first iteration error and keeps whatever was found so far.
  for (fs::directory_iterator it(proc, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (!isProcessFolder(name) || name == std::to_string(ownPid)) continue;
    if (holdsNode(it->path(), node, scan.partial))
      scan.holders.push_back({std::stoi(name), commandName(it->path())});
  }
  // Directory order is unspecified, so holders are sorted by pid to keep the output stable.
  std::sort(scan.holders.begin(), scan.holders.end(),
            [](const NodeHolder& a, const NodeHolder& b) { return a.pid < b.pid; });
  return scan;
}

}  // namespace kb
