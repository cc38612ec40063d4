/*
 * Tests where the program finds config.xml and macro.xml. A config.xml beside the program wins.
 * One in the user folder is used in the read-only layout, and otherwise the shipped one applies.
 * Macros go beside a writable program folder and into the user folder otherwise, and the shipped
 * config path is reported in both layouts for falling back on.
 */
#include <filesystem>

#include <gtest/gtest.h>
#include <unistd.h>

#include "files/FileLocations.h"
#include "support/TempFolder.h"

namespace kb {
namespace {

namespace fs = std::filesystem;

TEST(FileLocations, AWritableApplicationFolderHoldsBothFiles) {
  test::TempFolder app;
  test::TempFolder user;
  user.write("config.xml", "<local/>");
  const fs::path data = "/usr/share/kbconf";
  FileLocations files = locateFiles(app.path(), user.path(), data);
  // The user's config.xml is passed over here because the program folder is writable.
  EXPECT_EQ(files.config, data / "config.xml") << "none beside the program: the shipped one";
  EXPECT_EQ(files.macro, app / "macro.xml");
  EXPECT_EQ(files.shippedConfig, data / "config.xml");

  app.write("config.xml", "<local/>");
  files = locateFiles(app.path(), user.path(), data);
  EXPECT_EQ(files.config, app / "config.xml");
}

TEST(FileLocations, AReadOnlyInstallKeepsMacrosInTheUserFolder) {
  const fs::path readOnly = "/proc/self";  // not writable, also for root
  ASSERT_NE(::access(readOnly.c_str(), W_OK), 0);
  test::TempFolder user;
  const fs::path userFolder = user / "kbconf";
  const fs::path data = "/usr/share/kbconf";
  FileLocations files = locateFiles(readOnly, userFolder, data);
  EXPECT_EQ(files.config, data / "config.xml") << "the shipped file without an override";
  // The user folder does not exist yet, so the macro path is given before anything creates it.
  EXPECT_EQ(files.macro, userFolder / "macro.xml");

  fs::create_directory(userFolder);
  user.write("kbconf/config.xml", "<local/>");
  files = locateFiles(readOnly, userFolder, data);
  EXPECT_EQ(files.config, userFolder / "config.xml");
  EXPECT_EQ(files.shippedConfig, data / "config.xml") << "to fall back on";
}

TEST(FileLocations, UserFolderFollowsXdgConfigHome) {
  // Same rule as the data folder: only an absolute first argument is used, otherwise .config under
  // the home folder.
  EXPECT_EQ(userConfigFolder("/x/conf", "/home/u"), fs::path("/x/conf/kbconf"));
  EXPECT_EQ(userConfigFolder("", "/home/u"), fs::path("/home/u/.config/kbconf"));
  EXPECT_EQ(userConfigFolder("relative", "/home/u"), fs::path("/home/u/.config/kbconf"));
}

}  // namespace
}  // namespace kb
