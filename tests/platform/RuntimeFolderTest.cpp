#include "platform/RuntimeFolder.h"
#include "support/TempFolder.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace kb::test {
namespace {

mode_t modeOf(const std::filesystem::path& folder) {
  struct stat info {};
  ::stat(folder.c_str(), &info);
  return info.st_mode & 07777;
}

// The lock and the socket go where only the user can write: the runtime folder when it is
// such a one, else a folder of the program's own in the user's cache folder; never a folder
// shared with other users.
TEST(PrivateRuntimeFolder, IsTheRuntimeFolderOrOneOfTheUsersOwnNeverASharedOne) {
  struct Case {
    const char* what;
    std::function<void(const TempFolder&)> prepare;
    const char* runtime;   // XDG_RUNTIME_DIR, relative to the test's folder ("" unset)
    const char* cache;     // XDG_CACHE_HOME, the same
    const char* home;      // HOME, the same
    const char* expected;  // relative to the test's folder; "" none
  };
  const auto folderWithMode = [](const char* name, mode_t mode) {
    return [=](const TempFolder& root) {
      std::filesystem::create_directories(root / name);
      ::chmod((root / name).c_str(), mode);
    };
  };
  const auto nothing = [](const TempFolder&) {};
  const Case cases[] = {
      {"a private runtime folder", folderWithMode("run", 0700), "run", "cache", "home", "run"},
      {"no runtime folder set", nothing, "", "cache", "home", "cache/kbconf"},
      {"the runtime folder is missing", nothing, "run", "cache", "home", "cache/kbconf"},
      {"the runtime folder is shared, as /tmp is", folderWithMode("run", 01777), "run", "cache",
       "home", "cache/kbconf"},
      {"the runtime folder is a file", [](const TempFolder& root) { root.write("run", ""); }, "run",
       "cache", "home", "cache/kbconf"},
      {"no cache folder set", nothing, "", "", "home", "home/.cache/kbconf"},
      {"an existing program folder others could write to", folderWithMode("cache/kbconf", 0777), "",
       "cache", "home", "cache/kbconf"},
      {"neither a cache folder nor a home", nothing, "", "", "", ""},
      {"the program folder cannot be made", [](const TempFolder& root) { root.write("cache", ""); },
       "", "cache", "home", ""},
  };
  for (const Case& c : cases) {
    TempFolder root;
    c.prepare(root);
    const auto absolute = [&](const char* name) {
      return *name ? (root / name).string() : std::string();
    };
    std::string error;
    const std::filesystem::path folder = privateRuntimeFolder(
        "kbconf", absolute(c.runtime), absolute(c.cache), absolute(c.home), error);
    if (!*c.expected) {
      EXPECT_TRUE(folder.empty()) << c.what << ": " << folder;
      EXPECT_FALSE(error.empty()) << c.what;
      continue;
    }
    EXPECT_EQ(folder, root / c.expected) << c.what << ": " << error;
    EXPECT_EQ(modeOf(folder) & 077, 0u) << c.what;
  }
}

}  // namespace
}  // namespace kb::test
