/*
 * Tests how ConfigStore loads config.xml. A new store holds an empty language, a default UsbInfo
 * and one empty entry in each key list, and a failed load leaves exactly that. A good load
 * replaces the lists; value objects made afterwards copy them, while earlier ones get nothing.
 * loadWithFallback turns to the shipped file when the user's own file exists but cannot be loaded.
 */
#include <gtest/gtest.h>

#include "files/ConfigStore.h"
#include "files/XmlFile.h"
#include "state/ShapeDispatcher.h"
#include "support/Settle.h"
#include "support/TempFolder.h"

namespace kb {
namespace {

// The state a store has right after construction, checked again after each failed load.
void expectConstructionContents(ConfigStore& store) {
  EXPECT_EQ(store.language(), "");
  EXPECT_EQ(store.usbInfo(), UsbInfo{});
  ASSERT_EQ(store.mediaKeys().count(), 1u);
  EXPECT_EQ(store.mediaKeys().selected(), MacroFuncKey{});
  ASSERT_EQ(store.functionKeys().count(), 1u);
  EXPECT_EQ(store.functionKeys().selected(), MacroCombKey{});
}

TEST(ConfigStore, StartsWithOneEmptyEntryInEachList) {
  ConfigStore store;
  expectConstructionContents(store);
  EXPECT_TRUE(store.languageValue().isPrivate());
  EXPECT_EQ(store.identityValue().channel(), 1);
}

TEST(ConfigStore, AFileThatCannotBeLoadedKeepsTheConstructionContents) {
  test::TempFolder folder;
  std::filesystem::create_directory(folder / "folder.xml");
  const struct {
    std::filesystem::path file;
    FileStatus expected;
  } cases[] = {
      {folder / "absent.xml", FileStatus::Missing},
      {folder.write("cut.xml", R"(<local language="cn"/><funkey><k name="K"/>)"),
       FileStatus::Malformed},
      {folder / "folder.xml", FileStatus::Unreadable},
      {folder.write("huge.xml", "<local language=\"cn\"/>" + std::string(kMaxReadFileSize, ' ')),
       FileStatus::TooLarge},
  };
  for (const auto& c : cases) {
    ConfigStore store;
    const FileResult result = store.load(c.file);
    EXPECT_EQ(result.status, c.expected) << c.file;
    // Failures too must carry a detail.
    EXPECT_FALSE(result.detail.empty());
    expectConstructionContents(store);
  }
}

TEST(ConfigStore, LoadFillsTheValuesAndLaterPeersCopyTheLists) {
  test::TempFolder folder;
  ConfigStore store;
  const FileResult result = store.load(folder.write("config.xml", R"(
<local language="cn"/>
<usb vid="1209" pid="1" interface="3" subdevice="0"/>
<funkey><k name="Mute" code="226"/><k name="Play" code="205"/><k name="Stop" code="183"/></funkey>
<combkey/>)"));
  ASSERT_TRUE(result.ok()) << result.detail;
  EXPECT_EQ(store.language(), "cn");
  EXPECT_EQ(store.usbInfo(), (UsbInfo{0x1209, 1, 3, 0}));
  ASSERT_EQ(store.mediaKeys().count(), 3u);
  // After a load the first entry is selected, and an empty combkey element leaves no function keys
  // rather than the one default entry.
  EXPECT_EQ(store.mediaKeys().index(), 0u);
  EXPECT_EQ(store.mediaKeys().data()[2], (MacroFuncKey{"Stop", 183, "", ""}));
  EXPECT_EQ(store.functionKeys().count(), 0u);

  // Value objects made after the load start from the store's lists: the media keys equal the three
  // loaded entries and the function keys are empty.
  MediaKeysValue dialogMediaKeys;
  FunctionKeysValue dialogFunctionKeys;
  EXPECT_TRUE(dialogMediaKeys.equals(store.mediaKeys().data(), 3));
  EXPECT_EQ(dialogFunctionKeys.count(), 0u);
}

TEST(ConfigStore, LoadPublishesNothing) {
  int hookRuns = 0;
  MediaKeysValue earlierPeer;
  earlierPeer.setHook(nullptr,
                      [&](int, const MacroFuncKey*, int, int, int, int, int) { ++hookRuns; });
  {
    test::TempFolder folder;
    ConfigStore store;
    ASSERT_TRUE(store.load(folder.write("config.xml", R"(<funkey><k name="K"/></funkey>)")).ok());
    test::settle();
    EXPECT_EQ(store.mediaKeys().count(), 1u);
    EXPECT_EQ(store.mediaKeys().selected().name, "K");
  }
  // The peer made before the load never had its hook run and keeps the default selection, even
  // after settling and the store's destruction.
  EXPECT_EQ(hookRuns, 0);
  EXPECT_EQ(earlierPeer.selected(), MacroFuncKey{});
}

// The user's own config.xml that cannot be read leaves the shipped settings in force, and says
// so; a readable one, or a failing shipped one, does not fall back.
TEST(ConfigStore, FallsBackOnTheShippedFileWhenTheOwnOneCannotBeLoaded) {
  test::TempFolder folder;
  const auto shipped = folder.write(
      "shipped.xml", R"(<local language="en"/><funkey><k name="Mute" code="3298"/></funkey>)");
  std::filesystem::create_directory(folder / "folder.xml");
  const struct {
    const char* what;
    std::filesystem::path file;
    FileStatus status;
    bool fellBack;
    const char* mediaKey;
  } cases[] = {
      {"own file read", folder.write("own.xml", R"(<funkey><k name="Own"/></funkey>)"),
       FileStatus::Ok, false, "Own"},
      {"own file malformed", folder.write("cut.xml", "<funkey><k name=\"Own\""),
       FileStatus::Malformed, true, "Mute"},
      {"own file unreadable", folder / "folder.xml", FileStatus::Unreadable, true, "Mute"},
      {"own file too large",
       folder.write("huge.xml", "<funkey/>" + std::string(kMaxReadFileSize, ' ')),
       FileStatus::TooLarge, true, "Mute"},
      {"the shipped file itself", shipped, FileStatus::Ok, false, "Mute"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ConfigStore store;
    // result keeps the status of the own file even when the shipped one was used; fallbackResult
    // holds the shipped file's own outcome.
    const ConfigLoad loaded = store.loadWithFallback(c.file, shipped);
    EXPECT_EQ(loaded.result.status, c.status);
    EXPECT_EQ(loaded.fellBack(), c.fellBack);
    if (c.fellBack) {
      EXPECT_EQ(loaded.fallback, shipped);
      EXPECT_TRUE(loaded.fallbackResult.ok()) << loaded.fallbackResult.detail;
    }
    ASSERT_EQ(store.mediaKeys().count(), 1u);
    EXPECT_EQ(store.mediaKeys().selected().name, c.mediaKey);
  }

  ConfigStore store;
  const std::filesystem::path broken = folder / "cut.xml";
  const ConfigLoad loaded = store.loadWithFallback(broken, broken);
  EXPECT_EQ(loaded.result.status, FileStatus::Malformed);
  EXPECT_FALSE(loaded.fellBack()) << "a shipped file that fails has nothing to fall back on";
  // The broken file's funkey entry must not show, so nothing from it was applied.
  expectConstructionContents(store);
}

}  // namespace
}  // namespace kb
