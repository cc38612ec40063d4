#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kb {

// Another process that has a device node open, named by its command name only (never its
// command line, which may carry paths and names of the user).
struct NodeHolder {
  int pid = 0;
  std::string command;
};

struct NodeHolderScan {
  std::vector<NodeHolder> holders;
  bool partial = false;  // some processes' open files could not be read (another user's)
};

// The processes under proc (usually /proc), other than ownPid, with node ("/dev/hidraw4") open.
NodeHolderScan findNodeHolders(const std::filesystem::path& proc, const std::string& node,
                               int ownPid);

}  // namespace kb
