/*
 * Checks the exchange of macro groups through files. writeMacroGroupFile writes groups in the
 * macro.xml layout under a record without settings. readMacroGroupFile takes the groups from such
 * a file or from a full macro.xml, and refuses files without groups, giving the reason.
 * fitImportedGroups places imported groups in free ids and renames any that clash through
 * distinctGroupName.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/MacroGroupExchange.h"
#include "files/XmlFile.h"
#include "support/TempFolder.h"

namespace kb {
namespace {

// Every group made here has repeat 3 and the same press and release pair; only id and name vary.
MacroGroupContents group(std::int32_t id, std::string name) {
  return {{id, 3, std::move(name)}, {{0x1D, 1, 40, "CtrlLeft"}, {0x1D, 0, 0, "CtrlLeft"}}};
}

TEST(MacroGroupExchange, WritesGroupsAsMacroXmlHoldsThemAndReadsThemBack) {
  test::TempFolder folder;
  const std::vector<MacroGroupContents> groups = {group(4, "Copy & <paste>"), group(7, "Zwei")};
  ASSERT_TRUE(writeMacroGroupFile(folder / "groups.xml", groups).ok());
  // In attribute values & and < are escaped, while > is left as it is.
  EXPECT_EQ(folder.read("groups.xml"),
            "<?xml version=\"1.0\"?>\n"
            "<record>\n"
            "\t<group id=\"4\" repeat=\"3\" name=\"Copy &amp; &lt;paste>\">\n"
            "\t\t<item name=\"CtrlLeft\" code=\"29\" delay=\"40\" state=\"1\" />\n"
            "\t\t<item name=\"CtrlLeft\" code=\"29\" delay=\"0\" state=\"0\" />\n"
            "\t</group>\n"
            "\t<group id=\"7\" repeat=\"3\" name=\"Zwei\">\n"
            "\t\t<item name=\"CtrlLeft\" code=\"29\" delay=\"40\" state=\"1\" />\n"
            "\t\t<item name=\"CtrlLeft\" code=\"29\" delay=\"0\" state=\"0\" />\n"
            "\t</group>\n"
            "</record>\n");
  const MacroGroupFile read = readMacroGroupFile(folder / "groups.xml");
  ASSERT_TRUE(read.result.ok()) << read.result.detail;
  EXPECT_EQ(read.groups, groups);
}

TEST(MacroGroupExchange, AMacroXmlImportsItsGroups) {
  test::TempFolder folder;
  folder.write("macro.xml",
               "<record page=\"1\" gpsel=\"0\"><group id=\"0\" repeat=\"1\" name=\"G\">"
               "<item name=\"A\" code=\"30\" delay=\"5\" state=\"1\"/></group></record>");
  const MacroGroupFile read = readMacroGroupFile(folder / "macro.xml");
  ASSERT_TRUE(read.result.ok()) << read.result.detail;
  ASSERT_EQ(read.groups.size(), 1u);
  // A full macro.xml, settings included, reads like a group file.
  EXPECT_EQ(read.groups[0].items, (std::vector<MacroRecordGpItem>{{30, 1, 5, "A"}}));
}

TEST(MacroGroupExchange, FilesThatHoldNoGroupsAreRefusedWithTheReason) {
  struct Case {
    const char* text;
    FileStatus status;
    const char* reason;
  };
  // Unlike readMacroDocument, which takes any child as a group, the import refuses a record child
  // that is not group and a group child that is not item. The empty reason given for the truncated
  // file matches any detail.
  const Case cases[] = {
      {"<record><group name=\"x\"", FileStatus::Malformed, ""},
      {"<config><group/></config>", FileStatus::Malformed, "no \"record\" element"},
      {"<record></record>", FileStatus::Malformed, "holds no macro group"},
      {"<record><group/><colour/></record>", FileStatus::Malformed, "\"colour\" element"},
      {"<record><group><key/></group></record>", FileStatus::Malformed, "\"key\" element"},
      {"too large", FileStatus::TooLarge, "too large"},
  };
  test::TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Padding of kMaxReadFileSize spaces after valid text puts the file over the read limit.
    const std::string huge = "<record><group/></record>" + std::string(kMaxReadFileSize, ' ');
    folder.write("in.xml", c.status == FileStatus::TooLarge ? huge : c.text);
    const MacroGroupFile read = readMacroGroupFile(folder / "in.xml");
    EXPECT_EQ(read.result.status, c.status);
    EXPECT_NE(read.result.detail.find(c.reason), std::string::npos) << read.result.detail;
    EXPECT_TRUE(read.groups.empty());
  }
  EXPECT_EQ(readMacroGroupFile(folder / "none.xml").result.status, FileStatus::Missing);
}

TEST(MacroGroupExchange, ImportedGroupsTakeTheFirstFreeIdsUpToTenGroups) {
  struct Case {
    std::vector<std::int32_t> existing;
    std::size_t incoming;
    std::vector<std::int32_t> addedIds;
    std::size_t left;
  };
  // Incoming ids, all 7, are ignored: each added group takes the lowest unused id, so existing 0,
  // 1, 3 plus three incoming gives 2, 4, 5. At most ten groups fit, so eight existing and four
  // incoming add 8 and 9 and leave two, with their info unchanged, in left.
  const Case cases[] = {
      {{}, 2, {0, 1}, 0},
      {{0, 1, 3}, 3, {2, 4, 5}, 0},
      {{0, 1, 2, 3, 4, 5, 6, 7}, 4, {8, 9}, 2},
      // Ids the keyboard left unassigned (-1) still count as groups.
      {{-1, -1, -1, -1, -1, -1, -1, -1, -1}, 2, {0}, 1},
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 1, {}, 1},
  };
  for (const Case& c : cases) {
    std::vector<MacroRecordGpInfo> existing;
    for (const std::int32_t id : c.existing) existing.push_back({id, 0, "had"});
    std::vector<MacroGroupContents> incoming;
    for (std::size_t i = 0; i < c.incoming; ++i)
      incoming.push_back(group(7, "in " + std::to_string(i)));
    const MacroGroupImport fit = fitImportedGroups(existing, incoming);
    std::vector<std::int32_t> ids;
    for (std::size_t i = 0; i < fit.added.size(); ++i) {
      ids.push_back(fit.added[i].info.id);
      EXPECT_EQ(fit.added[i].info.name, "in " + std::to_string(i));
      EXPECT_EQ(fit.added[i].items, incoming[i].items);
    }
    EXPECT_EQ(ids, c.addedIds);
    ASSERT_EQ(fit.left.size(), c.left);
    if (c.left > 0) {
      EXPECT_EQ(fit.left.back().info, incoming.back().info);
    }
  }
}

TEST(MacroGroupExchange, AnImportedNameThatExistsIsNumbered) {
  const struct {
    const char* name;
    std::vector<std::string> taken;
    const char* expected;
  } cases[] = {
      {"Paste", {}, "Paste"},
      {"Paste", {"Hello"}, "Paste"},
      {"Paste", {"Paste"}, "Paste (2)"},
      {"Paste", {"Paste", "Paste (2)"}, "Paste (3)"},
      {"Paste", {"Paste", "Paste (3)"}, "Paste (2)"},
      {"Paste (2)", {"Paste", "Paste (2)"}, "Paste (3)"},
      {"Paste (2)", {"Paste"}, "Paste (2)"},
      {"Paste (1)", {"Paste (1)"}, "Paste (1) (2)"},
      {"Paste (02)", {"Paste (02)"}, "Paste (02) (2)"},
      {"Take (x)", {"Take (x)"}, "Take (x) (2)"},
      {"(5)", {"(5)"}, "(5) (2)"},
      {"", {""}, " (2)"},
      {"paste", {"Paste"}, "paste"},
  };
  // A name in use gets " (n)" with the lowest free n from 2. As the cases show, "Paste (2)" is
  // numbered on from "Paste", while "(1)", "(02)", "(x)" and a bare "(5)" stay part of the name
  // and get their own suffix. An empty name becomes " (2)", and names compare case-sensitively.
  for (const auto& c : cases)
    EXPECT_EQ(distinctGroupName(c.name, c.taken), c.expected) << '"' << c.name << '"';
}

TEST(MacroGroupExchange, ImportedGroupsGetNamesThatNoGroupHas) {
  const std::vector<MacroRecordGpInfo> existing = {{0, 1, "Hello macro"}, {1, 1, "Paste"}};
  // Each added name counts as taken for the groups after it, so the second "Paste" skips the
  // "Paste (2)" given to the first and becomes "Paste (3)".
  const MacroGroupImport fit = fitImportedGroups(
      existing, {group(0, "Paste"), group(1, "Paste"), group(2, "New"), group(3, "Hello macro")});
  std::vector<std::string> names;
  for (const MacroGroupContents& added : fit.added) names.push_back(added.info.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Paste (2)", "Paste (3)", "New", "Hello macro (2)"}));
}

TEST(MacroGroupExchange, ExportIntoAFolderThatDoesNotExistFailsAndCreatesNothing) {
  test::TempFolder folder;
  // The export does not create missing folders; the detail names the folder and says it does not
  // exist.
  const FileResult result = writeMacroGroupFile(folder / "absent/groups.xml", {group(0, "G")});
  EXPECT_EQ(result.status, FileStatus::WriteFailed);
  EXPECT_NE(result.detail.find((folder / "absent").string()), std::string::npos) << result.detail;
  EXPECT_NE(result.detail.find("no such folder"), std::string::npos) << result.detail;
  EXPECT_FALSE(std::filesystem::exists(folder / "absent"));
}

}  // namespace
}  // namespace kb
