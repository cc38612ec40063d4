/*
 * Checks MacroStore, which loads macro.xml when it is constructed and then saves it each time a
 * peer MacroSettingsValue or MacroGroupList publishes a change. Tests make peers, change them, and
 * call test::settle() so that pending saves run before the file is checked. They cover loading
 * without saving, every kind of change, equal publications that are skipped, failed saves reported
 * once per run of failures, unloadable files moved aside under a free ".broken" name at the first
 * save, links kept as links, and destroying the store while saves are still pending.
 */
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "files/MacroStore.h"
#include "files/XmlFile.h"
#include "state/ShapeDispatcher.h"
#include "support/Settle.h"
#include "support/TempFolder.h"

namespace kb {
namespace {

namespace fs = std::filesystem;

// Laid out differently from writeMacroDocument's output, with two-space indents and items closed
// without a space, so any save changes the bytes and a byte comparison shows whether the file was
// rewritten.
constexpr const char* kTwoGroups = R"(<?xml version="1.0"?>
<record page="2" gpsel="1" dlmode="1" period="50" playmode="3">
  <group id="0" repeat="1" name="Group 0">
    <item name="A" code="30" delay="50" state="1"/>
    <item name="A" code="30" delay="0" state="0"/>
  </group>
  <group id="1" repeat="2" name="Copy &amp; paste"><item name="CtrlLeft" code="29" delay="10" state="1"/></group>
</record>
)";

MacroRecordGroup makeGroup(std::int32_t id, std::string name,
                           std::initializer_list<MacroRecordGpItem> items) {
  MacroRecordGroup group;
  group.setId(id);
  group.setName(std::move(name));
  group.setItems(MacroRecordGroup::Items(items));
  return group;
}

class MacroStoreTest : public ::testing::Test {
 protected:
  // Lets outstanding saves finish before the temporary folder is removed.
  void TearDown() override { test::settle(); }

  // What the file must hold after a save of these values.
  static std::string expectedText(MacroSettingsValue& settings, MacroGroupList& groups) {
    // Uses writeMacroDocument on the peer's selected settings and group list, so the comparison is
    // byte for byte.
    return writeMacroDocument(macroFileContents(settings.selected(), *groups.container()));
  }

  MacroFileContents readMacroFile() const {
    pugi::xml_document document;
    // ASSERT cannot be used in a function that returns a value, so a failed load is only reported
    // and the read goes on with the document as it is.
    EXPECT_TRUE(loadXmlFile(file, document).ok());
    return readMacroDocument(document);
  }

  test::TempFolder folder;
  fs::path file = folder / "macro.xml";
};

TEST_F(MacroStoreTest, NoFileGivesZeroSettingsAndNoGroupsAndWritesNothing) {
  MacroStore store(file);
  test::settle();
  EXPECT_EQ(store.loadResult().status, FileStatus::Missing);
  EXPECT_EQ(store.contents(), MacroFileContents{});
  EXPECT_EQ(store.groups().count(), 1u) << "one empty list";
  EXPECT_TRUE(store.asidePath().empty());
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(MacroStoreTest, LoadFillsTheValuesWithoutSavingAndLaterPeersCopyThem) {
  folder.write("macro.xml", kTwoGroups);
  MacroStore store(file);
  ASSERT_TRUE(store.loadResult().ok()) << store.loadResult().detail;
  const MacroFileContents contents = store.contents();
  // Settings in aggregate order: page 2, gpsel 1, dlmode 1, period 50, playmode 3; the attributes
  // that are absent read as 0.
  EXPECT_EQ(contents.settings, (MacroRecordParam{2, 1, 0, 0, 0, 0, 1, 50, 3}));
  ASSERT_EQ(contents.groups.size(), 2u);
  EXPECT_EQ(contents.groups[1].info, (MacroRecordGpInfo{1, 2, "Copy & paste"}));
  EXPECT_EQ(contents.groups[0].items[0], (MacroRecordGpItem{30, 1, 50, "A"}));

  MacroSettingsValue panelSettings;
  MacroGroupList panelGroups;
  EXPECT_EQ(panelSettings.selected(), contents.settings);
  EXPECT_EQ(macroFileContents(panelSettings.selected(), *panelGroups.container()), contents);
  test::settle();
  EXPECT_EQ(folder.read("macro.xml"), kTwoGroups) << "loading must not save";
}

TEST_F(MacroStoreTest, EveryKindOfChangeFromAPeerRewritesTheFile) {
  folder.write("macro.xml", kTwoGroups);
  MacroStore store(file);
  MacroSettingsValue dialogSettings;
  MacroGroupList dialogGroups;

  const struct {
    const char* what;
    std::function<void()> change;
  } changes[] = {
      {"a setting",
       [&] {
         MacroRecordParam settings = dialogSettings.selected();
         settings.dlmode = 2;
         dialogSettings.writeValue(settings, 0, false, false);
       }},
      {"a group added",
       [&] {
         dialogGroups.pushBack(
             makeGroup(2, "new", {{0x11D, 1, 0, "CtrlRight"}, {-1, -2, -3, "odd"}}));
       }},
      {"a group moved", [&] { dialogGroups.moveUp(2); }},
      {"an item edited in place",
       [&] {
         // writeItem takes a whole list, so the item is edited in a copy and the copy is written
         // back.
         std::list<MacroRecordGroup> groups = *dialogGroups.container();
         MacroRecordGroup::Items items = groups.front().items();
         items.front().delay = 75;
         groups.front().setItems(items);
         dialogGroups.writeItem(&groups, 0, false, false);
       }},
      {"a group renamed in place, then the list published to the peers",
       [&] {
         // The rename goes through itemAt in place, and publishPeers then sends the list to the
         // store.
         dialogGroups.itemAt(0).setName("renamed & <kept>");
         dialogGroups.publishPeers(0, false);
       }},
      {"a group erased", [&] { dialogGroups.eraseAt(0); }},
      {"a forced publication without change", [&] { dialogSettings.publishPeers(0, true); }},
      {"the selection of groups published with the own hook",
       [&] { dialogGroups.publishAll(0, true); }},
  };
  // The changes run in sequence on the same two peers, so their effects add up: three groups after
  // the add, and two again after the erase. Removing the file first makes its existence proof of a
  // new save, and its text must match what the peers now hold.
  for (const auto& c : changes) {
    fs::remove(file);
    c.change();
    test::settle();
    ASSERT_TRUE(fs::exists(file)) << c.what;
    EXPECT_EQ(folder.read("macro.xml"), expectedText(dialogSettings, dialogGroups)) << c.what;
    EXPECT_TRUE(store.lastSaveResult().ok()) << c.what;
  }
  EXPECT_EQ(store.contents().groups.size(), 2u);
}

TEST_F(MacroStoreTest, AnEqualPublicationDoesNotSave) {
  folder.write("macro.xml", kTwoGroups);
  MacroStore store(file);
  MacroSettingsValue dialogSettings;
  // Publishing values equal to the loaded ones, without forcing, must leave the file untouched;
  // the forced publication above, by contrast, saves.
  dialogSettings.publishPeers(0, false);
  test::settle();
  EXPECT_EQ(folder.read("macro.xml"), kTwoGroups);
}

TEST_F(MacroStoreTest, NegativeValuesSurviveASaveAndALoad) {
  MacroRecordParam settings;
  settings.gpsel = -1;
  // The items hold code -1, state -2, and the two int32 extremes as delays, all values that the
  // file stores as unsigned.
  const MacroRecordGroup group =
      makeGroup(-1, "n", {{-1, -2, -2147483647 - 1, "x"}, {0x1FF, 1, 2147483647, "y"}});
  {
    // The store lives only in this block, so the reload below starts from the file alone.
    MacroStore store(file);
    MacroSettingsValue dialogSettings;
    MacroGroupList dialogGroups;
    dialogSettings.writeValue(settings, 0, false, false);
    dialogGroups.pushBack(group);
    test::settle();
  }
  EXPECT_NE(folder.read("macro.xml").find("code=\"4294967295\""), std::string::npos);
  MacroStore reloaded(file);
  ASSERT_TRUE(reloaded.loadResult().ok());
  EXPECT_EQ(reloaded.contents(), macroFileContents(settings, {group}));
}

TEST_F(MacroStoreTest, AFailedSaveKeepsThePreviousFileAndIsReported) {
  folder.write("macro.xml", kTwoGroups);
  MacroStore store(file);
  std::vector<FileStatus> told;
  store.setSaveFailureListener([&told](const FileResult& r) { told.push_back(r.status); });
  MacroGroupList dialogGroups;
  MacroSettingsValue dialogSettings;
  // A non-empty folder named macro.xml.tmp takes the path the store needs for its save, so every
  // save fails while it exists.
  const auto block = [this] {
    fs::create_directory(folder / "macro.xml.tmp");
    folder.write("macro.xml.tmp/blocker", "");
  };
  const auto changeSettings = [&dialogSettings](std::int32_t period) {
    MacroRecordParam settings;
    settings.period = period;
    dialogSettings.writeValue(settings, 0, false, false);
    test::settle();
  };
  block();

  dialogGroups.eraseAt(0);
  test::settle();
  EXPECT_EQ(folder.read("macro.xml"), kTwoGroups);
  EXPECT_EQ(store.lastSaveResult().status, FileStatus::WriteFailed);
  EXPECT_EQ(store.contents().groups.size(), 1u) << "the values in memory keep the change";
  changeSettings(5);
  EXPECT_EQ(told, std::vector<FileStatus>{FileStatus::WriteFailed}) << "once per run of failures";

  fs::remove_all(folder / "macro.xml.tmp");
  // With the blocker gone the next change saves, and because it erases the last group, the file
  // and memory both end with no groups.
  dialogGroups.eraseAt(0);
  test::settle();
  EXPECT_TRUE(store.lastSaveResult().ok()) << store.lastSaveResult().detail;
  EXPECT_EQ(readMacroFile(), store.contents());
  EXPECT_TRUE(store.contents().groups.empty());

  block();
  changeSettings(6);
  EXPECT_EQ(told.size(), 2u) << "a new run of failures is told again";
}

TEST_F(MacroStoreTest, AFileThatCouldNotBeLoadedIsKeptAsideBeforeTheFirstSave) {
  // The first 200 characters cut the document short, so it loads as Malformed.
  const std::string broken = std::string(kTwoGroups).substr(0, 200);
  folder.write("macro.xml", broken);
  MacroStore store(file);
  EXPECT_EQ(store.loadResult().status, FileStatus::Malformed);
  EXPECT_EQ(store.contents(), MacroFileContents{});

  MacroGroupList dialogGroups;
  dialogGroups.pushBack(makeGroup(0, "fresh", {}));
  test::settle();
  // The first save moves the unloaded text to macro.xml.broken before writing the new file.
  EXPECT_EQ(folder.read("macro.xml.broken"), broken);
  EXPECT_EQ(readMacroFile().groups.size(), 1u);

  dialogGroups.pushBack(makeGroup(1, "second", {}));
  test::settle();
  EXPECT_EQ(folder.read("macro.xml.broken"), broken) << "only the unloaded file is kept aside";
  EXPECT_EQ(readMacroFile().groups.size(), 2u);
}

TEST_F(MacroStoreTest, AFileKeptAsideEarlierIsNotOverwritten) {
  // Aside names already taken are skipped, so the unloaded file goes to the first free numbered
  // suffix, .broken.2.
  folder.write("macro.xml.broken", "kept from an earlier run");
  folder.write("macro.xml.broken.1", "kept from the run after");
  folder.write("macro.xml", "<record><group name=\"cut");
  MacroStore store(file);
  MacroGroupList dialogGroups;
  dialogGroups.pushBack(makeGroup(0, "fresh", {}));
  test::settle();
  EXPECT_TRUE(store.lastSaveResult().ok()) << store.lastSaveResult().detail;
  EXPECT_EQ(folder.read("macro.xml.broken"), "kept from an earlier run");
  EXPECT_EQ(folder.read("macro.xml.broken.1"), "kept from the run after");
  EXPECT_EQ(folder.read("macro.xml.broken.2"), "<record><group name=\"cut");
  EXPECT_EQ(readMacroFile().groups.size(), 1u);
}

// Where an unloaded file goes is known from the start, so that the user can be told; the file
// itself stays as it is until the first save, and a link stays a link.
TEST_F(MacroStoreTest, AnUnloadedFileIsToldWhereItGoesAndMovedOnlyBySaving) {
  // Valid text padded by kMaxReadFileSize spaces exceeds the read limit and loads as TooLarge.
  const std::string huge = kTwoGroups + std::string(kMaxReadFileSize, ' ');
  struct Case {
    const char* what;
    std::function<void()> make;
    FileStatus status;
    const char* unloaded;  // the file moved aside, relative to the folder
    const char* written;   // the file the save writes
  };
  // Behind a link, both the aside path and the save follow the target in repo, and the link stays.
  // A link to itself cannot be read, so that link itself is moved aside and the save writes a
  // plain macro.xml.
  const Case cases[] = {
      {"too large", [&] { folder.write("macro.xml", huge); }, FileStatus::TooLarge, "macro.xml",
       "macro.xml"},
      {"too large, behind a link",
       [&] {
         fs::create_directory(folder / "repo");
         folder.write("repo/macro.xml", huge);
         fs::create_symlink("repo/macro.xml", file);
       },
       FileStatus::TooLarge, "repo/macro.xml", "repo/macro.xml"},
      {"a link to itself", [&] { fs::create_symlink("macro.xml", file); }, FileStatus::Unreadable,
       "macro.xml", "macro.xml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder / "repo");
    for (const char* name : {"macro.xml", "macro.xml.broken"}) fs::remove(folder / name);
    c.make();
    // Remembered so the test can check that the same kind of entry, file or link, ends up at the
    // aside path.
    const auto before = fs::symlink_status(folder / c.unloaded).type();
    {
      MacroStore store(file);
      EXPECT_EQ(store.loadResult().status, c.status);
      fs::path aside = folder / c.unloaded;
      aside += ".broken";
      EXPECT_EQ(store.asidePath(), aside);
      test::settle();
      EXPECT_EQ(fs::symlink_status(folder / c.unloaded).type(), before) << "not moved yet";
      EXPECT_FALSE(fs::exists(fs::symlink_status(aside)));

      MacroGroupList dialogGroups;
      dialogGroups.pushBack(makeGroup(0, "fresh", {}));
      test::settle();
      EXPECT_TRUE(store.lastSaveResult().ok()) << store.lastSaveResult().detail;
      EXPECT_EQ(fs::symlink_status(aside).type(), before);
      if (before == fs::file_type::regular) {
        // A link to itself has no content to compare, so only plain files are checked byte for
        // byte.
        EXPECT_EQ(folder.read(fs::relative(aside, folder.path()).string()), huge);
      }
    }
    // Only the case behind a link leaves macro.xml as a link.
    EXPECT_EQ(fs::is_symlink(file), std::string(c.written) != "macro.xml");
    EXPECT_EQ(readMacroFile().groups.size(), 1u);
    EXPECT_EQ(folder.read(c.written), folder.read("macro.xml"));
  }
}

TEST_F(MacroStoreTest, ALinkedFileIsSavedToItsTargetAndStaysALink) {
  fs::create_directory(folder / "repo");
  folder.write("repo/macro.xml", kTwoGroups);
  fs::create_symlink(folder / "repo/macro.xml", file);
  MacroStore store(file);
  ASSERT_TRUE(store.loadResult().ok()) << store.loadResult().detail;
  MacroGroupList dialogGroups;
  dialogGroups.eraseAt(0);
  test::settle();
  EXPECT_TRUE(fs::is_symlink(file));
  EXPECT_EQ(fs::read_symlink(file), folder / "repo/macro.xml");
  EXPECT_EQ(readMacroFile().groups.size(), 1u);
  EXPECT_EQ(folder.read("repo/macro.xml"), folder.read("macro.xml"));
}

TEST_F(MacroStoreTest, DestroyingTheStoreWhileChangesAreOnTheirWayIsSafe) {
  for (int round = 0; round < 20; ++round) {
    // Five groups and five settings are published just before the store is destroyed, so saves can
    // still be pending when it goes.
    auto store = std::make_unique<MacroStore>(file);
    MacroSettingsValue dialogSettings;
    MacroGroupList dialogGroups;
    for (int i = 0; i < 5; ++i) {
      dialogGroups.pushBack(makeGroup(i, "g", {{i, 1, 0, "k"}}));
      MacroRecordParam settings;
      settings.period = round * 10 + i;
      dialogSettings.writeValue(settings, 0, false, false);
    }
    if (round % 2) test::settle();  // let some saves happen, so that a file exists
    store.reset();
    test::settle();
    // No temporary file may be left behind, whether or not saves ran before destruction.
    EXPECT_FALSE(fs::exists(folder / "macro.xml.tmp"));
  }
  // Odd rounds settled before destruction, so a file exists, and it must still load.
  MacroStore last(file);
  EXPECT_TRUE(last.loadResult().ok()) << last.loadResult().detail;
}

}  // namespace
}  // namespace kb
