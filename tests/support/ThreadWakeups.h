#pragma once

// Counts how often the process's threads went to sleep and woke again: the sum of the
// voluntary context switches in /proc/self/task/*/status, leaving out the calling thread
// (which sleeps while it measures).

#include <dirent.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <string>

namespace kb::test {

// Voluntary context switches per thread id, the calling thread left out.
inline std::map<long, std::uint64_t> threadSwitches() {
  std::map<long, std::uint64_t> switches;
  const long self = static_cast<long>(gettid());
  DIR* tasks = opendir("/proc/self/task");
  if (!tasks) return switches;
  while (const dirent* entry = readdir(tasks)) {
    if (entry->d_name[0] == '.') continue;
    const long tid = std::stol(entry->d_name);
    if (tid == self) continue;
    std::ifstream status(std::string("/proc/self/task/") + entry->d_name + "/status");
    for (std::string line; std::getline(status, line);) {
      static const std::string kKey = "voluntary_ctxt_switches:";
      if (line.rfind(kKey, 0) == 0) switches[tid] = std::stoull(line.substr(kKey.size()));
    }
  }
  closedir(tasks);
  return switches;
}

// Wake-ups between two snapshots: a thread present in both counts its difference, a thread
// that appeared counts all of its switches.
inline std::uint64_t wakeupsBetween(const std::map<long, std::uint64_t>& before,
                                    const std::map<long, std::uint64_t>& after) {
  std::uint64_t total = 0;
  for (const auto& [tid, count] : after) {
    const auto found = before.find(tid);
    total += found == before.end() ? count : count - found->second;
  }
  return total;
}

}  // namespace kb::test
