/*
 * Checks replaceFileAtomically, which writes the new contents into a ".tmp" file beside the target
 * and renames it into place. The tests observe the files it leaves behind: no leftover temporary
 * file, a stale one replaced, permissions carried over, a link at the temporary name not followed,
 * the previous file intact on every failure, and links to the target written through.
 * MissingFolder::Fail turns off the creation of missing parent folders. Some cases run without
 * privileges, since root ignores permission bits.
 */
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/AtomicFile.h"
#include "support/TempFolder.h"
#include "support/Unprivileged.h"

namespace kb {
namespace {

namespace fs = std::filesystem;

// The old contents are longer than the new ones, so any leftover tail would show. The folder must
// then hold exactly one entry, with no ".tmp" file beside it.
TEST(AtomicFile, ReplacesTheFileAndLeavesNothingBeside) {
  test::TempFolder folder;
  folder.write("macro.xml", "old contents that are longer than the new ones");
  const FileResult result = replaceFileAtomically(folder / "macro.xml", "new");
  EXPECT_TRUE(result.ok()) << result.detail;
  EXPECT_EQ(folder.read("macro.xml"), "new");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

// A temporary file left by an earlier save is replaced rather than treated as an error. The second
// call shows that absent parent folders are created by default.
TEST(AtomicFile, CreatesMissingFoldersAndReplacesAStaleTemporaryFile) {
  test::TempFolder folder;
  const fs::path target = folder / "user/kbconf/macro.xml";
  fs::create_directories(target.parent_path());
  folder.write("user/kbconf/macro.xml.tmp", "left by an interrupted save");
  EXPECT_TRUE(replaceFileAtomically(target, "a").ok());
  EXPECT_EQ(folder.read("user/kbconf/macro.xml"), "a");
  EXPECT_FALSE(fs::exists(folder / "user/kbconf/macro.xml.tmp"));

  EXPECT_TRUE(replaceFileAtomically(folder / "new/macro.xml", "b").ok());
  EXPECT_EQ(folder.read("new/macro.xml"), "b");
}

// The target is set to 0640 beforehand, and the replacement must carry that mode rather than
// whatever a newly created file would get.
TEST(AtomicFile, KeepsThePermissionsOfTheReplacedFile) {
  test::TempFolder folder;
  const fs::path target = folder.write("macro.xml", "old");
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(replaceFileAtomically(target, "new").ok());
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// The ".tmp" name is a link to another file. The save must replace the link instead of writing
// through it, leaving the other file untouched.
TEST(AtomicFile, DoesNotFollowALinkPlantedAsTheTemporaryFile) {
  test::TempFolder folder;
  const fs::path victim = folder.write("victim", "untouched");
  fs::create_symlink(victim, folder / "macro.xml.tmp");
  EXPECT_TRUE(replaceFileAtomically(folder / "macro.xml", "new").ok());
  EXPECT_EQ(folder.read("victim"), "untouched");
  EXPECT_EQ(folder.read("macro.xml"), "new");
}

// Each failure must be reported, and must leave the previous file exactly as it was.
TEST(AtomicFile, AFailedSaveKeepsThePreviousFile) {
  test::TempFolder folder;
  const fs::path target = folder.write("macro.xml", "previous");

  // A non-empty folder at the ".tmp" name cannot be replaced by a file. The save must fail, name
  // that path in its detail and leave the target as it was.
  fs::create_directory(folder / "macro.xml.tmp");
  folder.write("macro.xml.tmp/keep", "x");
  FileResult result = replaceFileAtomically(target, "new");
  EXPECT_EQ(result.status, FileStatus::WriteFailed);
  EXPECT_NE(result.detail.find("macro.xml.tmp"), std::string::npos) << result.detail;
  EXPECT_EQ(folder.read("macro.xml"), "previous");
  fs::remove_all(folder / "macro.xml.tmp");

  // The target is a non-empty folder, so the final rename fails. The ".tmp" file written just
  // before must then be removed.
  fs::create_directory(folder / "folder.xml");
  folder.write("folder.xml/inside", "x");
  result = replaceFileAtomically(folder / "folder.xml", "new");
  EXPECT_EQ(result.status, FileStatus::WriteFailed) << "rename over a non-empty folder";
  EXPECT_FALSE(fs::exists(folder / "folder.xml.tmp"));
  EXPECT_EQ(folder.read("folder.xml/inside"), "x");

  // The parent of the target is a regular file, so nothing can be created below it.
  result = replaceFileAtomically(folder / "macro.xml/below.xml", "new");
  EXPECT_EQ(result.status, FileStatus::WriteFailed) << "a file where the folder should be";
  EXPECT_EQ(folder.read("macro.xml"), "previous");
}

TEST(AtomicFile, AReadOnlyFolderFailsAndKeepsThePreviousFile) {
  test::TempFolder folder;
  const fs::path target = folder.write("macro.xml", "previous");
  // Under root the folder and file are handed to the unprivileged id, so the write refusal comes
  // from the folder's mode alone.
  if (::geteuid() == 0) {
    // The unprivileged user owns the folder and the file, as a user owns their own.
    ASSERT_EQ(::chown(folder.path().c_str(), test::kUnprivilegedId, test::kUnprivilegedId), 0);
    ASSERT_EQ(::chown(target.c_str(), test::kUnprivilegedId, test::kUnprivilegedId), 0);
  }
  // Owner read and execute only: the folder can be listed and entered, but no ".tmp" file can be
  // created in it.
  fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
  const int status = test::runWithoutPrivileges(
      [&] { return static_cast<int>(replaceFileAtomically(target, "new").status); });
  // The write bit is restored before the checks, so the folder can be read and removed afterwards.
  fs::permissions(folder.path(), fs::perms::owner_all);
  EXPECT_EQ(status, static_cast<int>(FileStatus::WriteFailed));
  EXPECT_EQ(folder.read("macro.xml"), "previous");
  EXPECT_FALSE(fs::exists(folder / "macro.xml.tmp"));
}

// A file kept in another folder (a repository of settings) and linked into place: the save
// replaces the file the links end at, beside it, and every link stays a link.
TEST(AtomicFile, WritesThroughLinksToTheirTarget) {
  // A pointer starting with '@' becomes an absolute path inside the temporary folder. Any other
  // pointer stays relative and resolves from the link's own folder. Example: macro.xml →
  // repo/macro.xml → ../store/macro.xml ends at store/macro.xml.
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> links;  // name, what it points to
    const char* target;                                      // the file that gets the contents
  };
  const Case cases[] = {
      {"absolute link", {{"macro.xml", "@repo/macro.xml"}}, "repo/macro.xml"},
      {"relative link", {{"macro.xml", "repo/macro.xml"}}, "repo/macro.xml"},
      {"relative link from another folder",
       {{"repo/macro.xml", "../store/macro.xml"}, {"macro.xml", "repo/macro.xml"}},
       "store/macro.xml"},
      {"dangling link: the target is created", {{"macro.xml", "repo/new.xml"}}, "repo/new.xml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder folder;
    fs::create_directory(folder / "repo");
    fs::create_directory(folder / "store");
    folder.write("repo/macro.xml", "old");
    folder.write("store/macro.xml", "old");
    fs::permissions(folder / "repo/macro.xml", fs::perms::owner_read | fs::perms::owner_write);
    for (const auto& [name, to] : c.links) {
      // create_symlink fails when the name exists, so the file or link already there is removed
      // first.
      fs::remove(folder / name);
      const std::string pointer = to;
      fs::create_symlink(pointer.front() == '@' ? folder / pointer.substr(1) : fs::path(pointer),
                         folder / name);
    }
    const FileResult result = replaceFileAtomically(folder / "macro.xml", "new");
    ASSERT_TRUE(result.ok()) << result.detail;
    EXPECT_EQ(folder.read(c.target), "new");
    for (const auto& [name, to] : c.links) EXPECT_TRUE(fs::is_symlink(folder / name)) << name;
    EXPECT_EQ(folder.read("macro.xml"), "new");
    // symlink_status also catches a dangling link left at a ".tmp" name, which exists() alone
    // would miss.
    for (const char* left : {"macro.xml.tmp", "repo/macro.xml.tmp", "repo/new.xml.tmp"})
      EXPECT_FALSE(fs::exists(fs::symlink_status(folder / left))) << left;
    // Only repo/macro.xml was set to 0600, so only that case can show that the link's end keeps
    // its mode.
    if (std::string(c.target) == "repo/macro.xml") {
      EXPECT_EQ(fs::status(folder / c.target).permissions() & fs::perms::all,
                fs::perms::owner_read | fs::perms::owner_write);
    }
  }
}

// With MissingFolder::Fail an absent parent makes the save fail and is not created. A save into a
// folder that already exists still succeeds.
TEST(AtomicFile, AMissingFolderThatMustExistFails) {
  test::TempFolder folder;
  const FileResult result =
      replaceFileAtomically(folder / "absent/export.xml", "new", MissingFolder::Fail);
  EXPECT_EQ(result.status, FileStatus::WriteFailed);
  EXPECT_FALSE(fs::exists(folder / "absent"));
  EXPECT_TRUE(replaceFileAtomically(folder / "export.xml", "new", MissingFolder::Fail).ok());
  EXPECT_EQ(folder.read("export.xml"), "new");
}

}  // namespace
}  // namespace kb
