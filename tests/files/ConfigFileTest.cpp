/*
 * Tests reading config.xml into ConfigContents: the language, the USB identity read as
 * hexadecimal, and the media-key and function-key lists. It covers a table of edge cases, a UTF-16
 * file, and loadXmlFile's status for each way a file can fail. Each case writes its text through
 * test::loadXmlText and compares the whole result, so any field read wrongly fails the case. The
 * last test runs the load as an unprivileged user to tell a locked file from an absent one.
 */
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "files/ConfigFile.h"
#include "files/XmlFile.h"
#include "support/TempFolder.h"
#include "support/Unprivileged.h"
#include "support/XmlText.h"

namespace kb {
namespace {

// Each call writes the text as config.xml in the given folder and reads the loaded document.
ConfigContents readFile(const test::TempFolder& folder, std::string_view text) {
  return readConfigDocument(test::loadXmlText(folder, "config.xml", text));
}

TEST(ConfigFile, ReadsEveryPartOfTheExample) {
  test::TempFolder folder;
  const ConfigContents contents = readFile(folder, R"(<?xml version="1.0" encoding="utf-8"?>
<local language="cn"/>
<usb vid="0x1209" pid="0001" interface="3" subdevice="0"/>
<funkey>
	<key name="Mute" code="226" path="p" argm="a"/>
	<key name="Volume+" code="233"/>
</funkey>
<combkey>
	<key name="Copy" code="224:0, 6:0"/>
</combkey>
)");
  // vid 0x1209 and pid 0001 are both read as hexadecimal, so pid becomes 1. A key without path or
  // argm gets empty strings, and the pair list allows a space after each comma.
  const ConfigContents expected{
      "cn",
      {0x1209, 1, 3, 0},
      {{"Mute", 226, "p", "a"}, {"Volume+", 233, "", ""}},
      {{"Copy", {{224, 0}, {6, 0}}}},
  };
  EXPECT_EQ(contents, expected);
}

struct ConfigCase {
  const char* what;
  std::string_view text;
  ConfigContents expected;
};

TEST(ConfigFile, EdgeCases) {
  // Every usb attribute is hexadecimal, with or without 0x or a leading space; a sign is kept, and
  // text that is not hex gives 0. In a pair list an empty item is skipped and a missing second
  // number is 0. Only top-level elements count, and the first of each name wins.
  const ConfigCase cases[] = {
      {"language is taken as written", R"(<local language="CN"/>)", {"CN", {}, {}, {}}},
      {"a trailing space stays", R"(<local language="cn "/>)", {"cn ", {}, {}, {}}},
      {"hex forms",
       R"(<usb vid="1f" pid="0x1f" interface=" 1F" subdevice="zz"/>)",
       {"", {31, 31, 31, 0}, {}, {}}},
      {"missing usb attributes are 0", R"(<usb vid="-0x10"/>)", {"", {-16, 0, 0, 0}, {}, {}}},
      {"media keys without a name are skipped, a missing code is 0",
       R"(<funkey><a code="1"/><b name="" code="2"/><c name="C"/><d name="D" code="-1"/></funkey>)",
       {"", {}, {{"C", 0, "", ""}, {"D", -1, "", ""}}, {}}},
      {"every function key is listed, also without name or code",
       R"(<combkey><x name="X"/><y code="1:2,,3"/></combkey>)",
       {"", {}, {}, {{"X", {}}, {"", {{1, 2}, {3, 0}}}}}},
      {"only top-level elements are found",
       R"(<config><local language="cn"/><usb vid="1"/><funkey><k name="K"/></funkey>)"
       R"(<combkey><k name="K"/></combkey></config>)",
       {"", {}, {}, {}}},
      {"the first element of each name wins",
       R"(<funkey><k name="first"/></funkey><funkey><k name="second"/></funkey>)"
       R"(<local language="cn"/><local language="en"/>)",
       {"cn", {}, {{"first", 0, "", ""}}, {}}},
      {"children in document order whatever their names; text and comments are not children",
       R"(<combkey>text<!-- c --><one name="1"/><![CDATA[x]]><two name="2"/></combkey>)",
       {"", {}, {}, {{"1", {}}, {"2", {}}}}},
      {"an empty list element gives an empty list", R"(<funkey/><combkey/>)", {"", {}, {}, {}}},
      {"entities and UTF-8 text",
       R"(<funkey><k name="Vol &amp; Mute &#x266B;" path="音量"/></funkey>)",
       {"", {}, {{"Vol & Mute \u266B", 0, "\u97F3\u91CF", ""}}, {}}},
      {"line breaks inside a pair list",
       "<combkey><k code=\"1:2,\n3:4\"/></combkey>",
       {"", {}, {}, {{"", {{1, 2}, {3, 4}}}}}},
  };
  test::TempFolder folder;
  // One folder serves all cases because each one writes config.xml again.
  for (const ConfigCase& c : cases) EXPECT_EQ(readFile(folder, c.text), c.expected) << c.what;
}

TEST(ConfigFile, DetectsAUtf16File) {
  test::TempFolder folder;
  const std::u16string text =
      u"\uFEFF<local language=\"cn\"/><funkey><k name=\"\u00E9\"/></funkey>";
  // Little-endian UTF-16 with a byte order mark, low byte first for each unit; the é check shows
  // the reader detects the encoding and hands back UTF-8.
  std::string bytes;
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  const ConfigContents contents = readFile(folder, bytes);
  EXPECT_EQ(contents.language, "cn");
  ASSERT_EQ(contents.mediaKeys.size(), 1u);
  EXPECT_EQ(contents.mediaKeys[0].name, "\u00E9");
}

TEST(XmlFile, TellsWhyAFileCouldNotBeLoaded) {
  test::TempFolder folder;
  std::filesystem::create_directory(folder / "folder.xml");
  ASSERT_EQ(::mkfifo((folder / "pipe.xml").c_str(), 0600), 0);
  std::filesystem::create_symlink("loop.xml", folder / "loop.xml");
  // A directory, a named pipe, an endless device and a symlink to itself all exist yet give no
  // file content, so each is Unreadable. The huge file is the root element plus kMaxReadFileSize
  // spaces, nine bytes over the limit.
  const struct {
    std::filesystem::path path;
    FileStatus expected;
  } cases[] = {
      {folder / "absent.xml", FileStatus::Missing},
      {folder.write("cut.xml", R"(<local language="cn")"), FileStatus::Malformed},
      {folder.write("empty.xml", ""), FileStatus::Malformed},
      {folder.write("mismatch.xml", "<a></b>"), FileStatus::Malformed},
      {folder / "folder.xml", FileStatus::Unreadable},
      {folder / "pipe.xml", FileStatus::Unreadable},
      {"/dev/zero", FileStatus::Unreadable},
      {folder / "loop.xml", FileStatus::Unreadable},
      {folder.write("huge.xml", "<record/>" + std::string(kMaxReadFileSize, ' ')),
       FileStatus::TooLarge},
  };
  for (const auto& c : cases) {
    pugi::xml_document document;
    // The stale child shows that a failed load leaves the document empty rather than holding
    // earlier content.
    document.append_child("stale");
    const FileResult result = loadXmlFile(c.path, document);
    EXPECT_EQ(result.status, c.expected) << c.path;
    // Every failing status must name the path in its detail.
    EXPECT_NE(result.detail.find(c.path.string()), std::string::npos) << result.detail;
    EXPECT_TRUE(document.first_child().empty()) << c.path;
  }
}

TEST(XmlFile, ReadsAFileUpToTheSizeLimit) {
  test::TempFolder folder;
  const std::string root = "<record/>";
  // Exactly kMaxReadFileSize bytes is accepted, so the limit is inclusive.
  const auto file =
      folder.write("limit.xml", root + std::string(kMaxReadFileSize - root.size(), ' '));
  pugi::xml_document document;
  const FileResult result = loadXmlFile(file, document);
  EXPECT_TRUE(result.ok()) << result.detail;
  EXPECT_TRUE(document.child("record"));
}

// The status loadXmlFile gives for path, as seen by a user without special rights.
FileStatus loadStatusWithoutPrivileges(const std::filesystem::path& path) {
  // The status passes through int because that is what the unprivileged runner returns.
  return static_cast<FileStatus>(test::runWithoutPrivileges([&] {
    pugi::xml_document document;
    return static_cast<int>(loadXmlFile(path, document).status);
  }));
}

TEST(XmlFile, AnExistingFileThatCannotBeOpenedIsUnreadableNotMissing) {
  // Missing would let the next save replace a file whose macros were never read.
  test::TempFolder folder;
  // The folder is opened to everyone so the unprivileged user can reach the file; only the file's
  // own permissions then stop it.
  std::filesystem::permissions(folder.path(), std::filesystem::perms::all);
  const std::filesystem::path locked = folder.write("locked.xml", "<record/>");
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  EXPECT_EQ(loadStatusWithoutPrivileges(locked), FileStatus::Unreadable);
  // An absent file in the same folder still reads as Missing, so the difference comes from the
  // file existing.
  EXPECT_EQ(loadStatusWithoutPrivileges(folder / "absent.xml"), FileStatus::Missing);
}

}  // namespace
}  // namespace kb
