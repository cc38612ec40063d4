#pragma once

// A Weston compositor of the test's own: started in a private runtime folder with the given
// backend, listening on a socket of its own, and ended (SIGTERM) with the value, or with the
// test process at the latest. It runs without the umockdev preload, so that only the program
// under test sees the emulated keyboard. Its log goes to weston.log in the runtime folder.

#include "support/WaitUntil.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace kb::test {

class Weston {
 public:
  // `runtime` is the private runtime folder (mode 0700); `arguments` choose the backend and
  // its options, e.g. {"--backend=headless-backend.so"}.
  Weston(const std::filesystem::path& runtime, std::vector<std::string> arguments)
      : runtime_(runtime) {
    arguments.insert(arguments.begin(),
                     {"weston", "--socket=" + socket(), "--no-config", "--idle-time=0",
                      "--log=" + (runtime / "weston.log").string()});
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
      const std::string text = *entry;
      if (text.rfind("LD_PRELOAD=", 0) != 0 && text.rfind("XDG_RUNTIME_DIR=", 0) != 0)
        environment.push_back(text);
    }
    environment.push_back("XDG_RUNTIME_DIR=" + runtime.string());
    std::vector<char*> argv, envp;
    for (std::string& a : arguments) argv.push_back(a.data());
    for (std::string& e : environment) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      ::execvpe("weston", argv.data(), envp.data());
      ::_exit(127);
    }
  }
  ~Weston() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  Weston(const Weston&) = delete;
  Weston& operator=(const Weston&) = delete;

  static std::string socket() { return "kbconf-test"; }
  // Whether it listens on its socket within a few seconds.
  bool listening() const {
    return pid_ > 0 && waitUntil([&] { return std::filesystem::exists(runtime_ / socket()); },
                                 std::chrono::seconds(5));
  }
  // What it wrote to its log, for a failure's message.
  std::string log() const {
    std::ostringstream text;
    text << std::ifstream(runtime_ / "weston.log").rdbuf();
    return text.str();
  }

 private:
  std::filesystem::path runtime_;
  pid_t pid_ = -1;
};

}  // namespace kb::test
