// Start-up of kbconf against a minimal Qt Widgets window, side by side in one run: the time
// from just before the process starts to its first shown window, the processor time it took
// (user and system) and its peak resident memory.
// Needs a display (run it under xvfb-run):
//   xvfb-run -a startup_bench [runs]

#include <dirent.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

struct Sample {
  double ms;
  double cpuMs;
  long rssKb;
};

double toMs(const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; }

long long nowUs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// Removes the files a run left in the runtime folder (a lock the program's _exit left behind
// would make the next run clear a stale lock, which a real start does not do).
void emptyFolder(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") unlink((folder + "/" + name).c_str());
  }
  closedir(dir);
}

// Starts the program with its output on a pipe, reads its "shown <µs>" line, reaps it.
bool runOnce(const std::string& program, Sample& sample) {
  int out[2];
  if (pipe(out) != 0) return false;
  const long long started = nowUs();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const auto at = text.find("shown ");
  if (at == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  sample.ms = (std::atoll(text.c_str() + at + 6) - started) / 1000.0;
  sample.cpuMs = toMs(usage.ru_utime) + toMs(usage.ru_stime);
  sample.rssKb = usage.ru_maxrss;
  return true;
}

template <class T>
T median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  const std::string folder = [&] {
    std::string self = argv[0];
    return self.substr(0, self.rfind('/') + 1);
  }();
  // A private runtime folder, so that the program's single-instance lock meets no other copy.
  // In memory, as a session's runtime folder is: on a disk, writing the lock waits for a sync.
  std::string runtime =
      std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/kbconf-startup-XXXXXX";
  if (!mkdtemp(runtime.data())) return 1;
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);

  const std::string programs[2] = {folder + "startup_minimal", folder + "startup_kbconf"};
  std::vector<double> ms[2];
  std::vector<double> cpuMs[2];
  std::vector<long> rss[2];
  for (int run = 0; run < runs; ++run) {
    for (int p = 0; p < 2; ++p) {  // interleaved, so both see the same machine
      Sample sample{};
      if (!runOnce(programs[p], sample)) {
        std::fprintf(stderr, "startup_bench: %s did not show a window\n", programs[p].c_str());
        return 1;
      }
      emptyFolder(runtime);
      ms[p].push_back(sample.ms);
      cpuMs[p].push_back(sample.cpuMs);
      rss[p].push_back(sample.rssKb);
    }
  }
  rmdir(runtime.c_str());
  const double minimalMs = median(ms[0]), kbconfMs = median(ms[1]);
  const double minimalCpu = median(cpuMs[0]), kbconfCpu = median(cpuMs[1]);
  const long minimalRss = median(rss[0]), kbconfRss = median(rss[1]);
  std::printf("%-16s %14s %14s %14s\n", "", "to shown (ms)", "CPU time (ms)", "peak RSS (MiB)");
  std::printf("%-16s %14.1f %14.1f %14.1f\n", "minimal window", minimalMs, minimalCpu,
              minimalRss / 1024.0);
  std::printf("%-16s %14.1f %14.1f %14.1f\n", "kbconf", kbconfMs, kbconfCpu, kbconfRss / 1024.0);
  std::printf("%-16s %14.2f %14.2f %14.2f\n", "ratio", kbconfMs / minimalMs, kbconfCpu / minimalCpu,
              static_cast<double>(kbconfRss) / minimalRss);
  std::printf("(median of %d runs each)\n", runs);
  return 0;
}
