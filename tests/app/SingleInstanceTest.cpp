#include "app/SingleInstance.h"
#include "gui/QtTestApp.h"
#include "support/TempFolder.h"

#include <QLockFile>
#include <QSysInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

namespace kb::test {
namespace {

using Outcome = SingleInstance::Outcome;

// Dates a file back, as one left by a copy that ended some time ago.
void age(const std::filesystem::path& file) {
  const timespec times[2] = {{::time(nullptr) - 60, 0}, {::time(nullptr) - 60, 0}};
  ::utimensat(AT_FDCWD, file.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

// What sits at the lock's path (or what the folder is like) before a start, and what the
// start finds.
struct LockCase {
  const char* what;
  std::function<void(const TempFolder&, const std::filesystem::path& lock)> prepare;
  Outcome expected;
};

// A lock file that names no owner is stale once no process holds it; one that a process
// holds is alive, whatever it says; one that cannot be created at all means no copy runs.
TEST(SingleInstance, ALockIsStaleOnlyWhenNoProcessHoldsItAndMissingMeansNoStart) {
  qtApp();
  const auto leftover = [](const char* text) {
    return [=](const TempFolder&, const std::filesystem::path& lock) {
      std::ofstream(lock) << text;
      age(lock);
    };
  };
  rlimit fileSizeLimit{};
  ::getrlimit(RLIMIT_FSIZE, &fileSizeLimit);
  std::optional<QLockFile> liveOwner;  // a copy that runs: this process
  int heldFd = -1;                     // a garbled file that a live process holds
  const LockCase cases[] = {
      {"no lock", [](auto&, auto&) {}, Outcome::Only},
      {"an empty lock file", leftover(""), Outcome::Only},
      {"a garbled lock file", leftover("\x01\x02garbage\n\n\n\n"), Outcome::Only},
      {"a lock file still being written, with nobody holding it",
       [](auto&, const std::filesystem::path& lock) { std::ofstream{lock}; }, Outcome::Only},
      {"an empty folder", [](auto&, auto& lock) { std::filesystem::create_directory(lock); },
       Outcome::Only},
      {"a dangling link",
       [](auto&, auto& lock) { std::filesystem::create_symlink("/nonexistent/kbconf", lock); },
       Outcome::Only},
      {"a lock of a copy that has ended",
       [&](auto&, const std::filesystem::path& lock) {
         std::ofstream(lock) << "999999\nkbconf\n"
                             << QSysInfo::machineHostName().toStdString() << "\n";
       },
       Outcome::Only},
      {"the lock of a running copy",
       [&](auto&, auto& lock) {
         liveOwner.emplace(QString::fromStdString(lock.string()));
         ASSERT_TRUE(liveOwner->tryLock(0));
       },
       Outcome::AnotherCopy},
      {"a garbled lock file that a running process holds",
       [&](auto&, const std::filesystem::path& lock) {
         std::ofstream(lock) << "garbage";
         age(lock);
         heldFd = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC);
         ASSERT_EQ(::flock(heldFd, LOCK_EX | LOCK_NB), 0);
       },
       Outcome::AnotherCopy},
      {"a folder that is not empty",
       [](auto&, const std::filesystem::path& lock) {
         std::filesystem::create_directories(lock / "inside");
       },
       Outcome::Unguarded},
      {"the runtime folder is full",
       [&](auto&, auto&) {
         std::signal(SIGXFSZ, SIG_IGN);
         rlimit full{0, fileSizeLimit.rlim_max};
         ::setrlimit(RLIMIT_FSIZE, &full);
       },
       Outcome::Unguarded},
      {"the runtime folder is a file",
       [](const TempFolder& folder, auto&) {
         std::filesystem::remove(folder.path() / "run");
         folder.write("run", "");
       },
       Outcome::Unguarded},
  };
  for (const LockCase& c : cases) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "run");
    const std::filesystem::path lock = folder / "run" / "kbconf.lock";
    c.prepare(folder, lock);
    SingleInstance guard(QStringLiteral("kbconf"),
                         QString::fromStdString((folder / "run").string()));
    const auto started = std::chrono::steady_clock::now();
    const Outcome outcome = guard.acquire({});
    ::setrlimit(RLIMIT_FSIZE, &fileSizeLimit);
    EXPECT_EQ(outcome, c.expected) << c.what;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2)) << c.what;
    EXPECT_EQ(guard.problem().isEmpty(), c.expected != Outcome::Unguarded)
        << c.what << ": " << guard.problem().toStdString();
    liveOwner.reset();
    if (heldFd >= 0) ::close(heldFd);
    heldFd = -1;
  }
}

}  // namespace
}  // namespace kb::test
