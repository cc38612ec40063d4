/*
 * Checks that automatic backups go into the user's data folder, are named by the UTC second they
 * were saved in, keep only the five newest, and report a folder that cannot be created. The
 * pruning test saves seven times at set offsets from one instant and drops the user's own files
 * into the folder after the first save. It then compares the sorted folder listing, so any file
 * that was wrongly removed or named shows up.
 */
#include "files/AutomaticBackups.h"
#include "files/BackupFile.h"
#include "files/FileLocations.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace kb {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Sorted because directory_iterator gives no fixed order; subfolders are listed too, so a removed
// "mine" would show.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(AutomaticBackups, LiveInTheUsersDataFolder) {
  // The first argument is used only when it is an absolute path; empty and relative values both
  // fall back to .local/share under the home folder.
  EXPECT_EQ(userDataFolder("/x/data", "/home/u"), fs::path("/x/data/kbconf"));
  EXPECT_EQ(userDataFolder("", "/home/u"), fs::path("/home/u/.local/share/kbconf"));
  EXPECT_EQ(userDataFolder("relative", "/home/u"), fs::path("/home/u/.local/share/kbconf"));
}

// Named by the time they were made, two in one second both kept, the oldest beyond five
// removed, and nothing else in the folder touched.
TEST(AutomaticBackups, KeepTheLastFiveByTheirTimes) {
  test::TempFolder temporary;
  const fs::path folder = temporary / "data/kbconf/backups";
  KeyboardSnapshot snapshot;
  snapshot.identity = {0x1209, 0x0001};
  // 2026-12-13 03:45:12 UTC.
  const std::chrono::system_clock::time_point first{1797133512s};
  // The two 0s offsets land in the same second, so the second save gets the -2 suffix. The 60s,
  // 3600s and 86400s offsets change the minute, hour and day fields, and the last three differ by
  // one second each. With seven saves and five kept, both saves of the first second are removed.
  const std::chrono::seconds after[] = {0s, 0s, 60s, 3600s, 86400s, 86401s, 86402s};
  std::vector<fs::path> saved;
  for (std::size_t i = 0; i < std::size(after); ++i) {
    fs::path file;
    const FileResult result = saveAutomaticBackup(folder, snapshot, first + after[i], file);
    ASSERT_TRUE(result.ok()) << result.detail;
    saved.push_back(file);
    // The user's folder and a.json are added only after the first save, which has already created
    // the nested backups folder, so every later pruning must pass over them.
    if (i > 0) continue;
    // The user's own files beside them.
    fs::create_directories(folder / "mine");
    temporary.write("data/kbconf/backups/a.json", "x");
  }
  EXPECT_EQ(saved[0], folder / "kbconf-2026-12-13-034512.json");
  EXPECT_EQ(saved[1], folder / "kbconf-2026-12-13-034512-2.json");
  EXPECT_EQ(namesIn(folder),
            (std::vector<std::string>{
                "a.json", "kbconf-2026-12-13-034612.json", "kbconf-2026-12-13-044512.json",
                "kbconf-2026-12-14-034512.json", "kbconf-2026-12-14-034513.json",
                "kbconf-2026-12-14-034514.json", "mine"}));
  // The newest file holds exactly the formatted snapshot text.
  EXPECT_EQ(temporary.read("data/kbconf/backups/kbconf-2026-12-14-034514.json"),
            formatBackup(snapshot));
}

TEST(AutomaticBackups, AFolderThatCannotBeMadeFailsAndSaysWhere) {
  test::TempFolder temporary;
  temporary.write("file", "");
  fs::path file;
  const FileResult result =
      saveAutomaticBackup(temporary / "file/backups", KeyboardSnapshot{}, {}, file);
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.detail.find("backups"), std::string::npos) << result.detail;
}

}  // namespace
}  // namespace kb
