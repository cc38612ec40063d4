/*
 * Tests the keyboard backup format: a snapshot written by formatBackup reads back equal through
 * parseBackup, and its JSON holds bytes as lowercase hexadecimal strings. Damaged, foreign or
 * newer files are refused with a status and a message naming the problem. Bad files are made by
 * editing the JSON of one good snapshot in a single place, so each case isolates one fault. The
 * file-level test writes and reads through the filesystem and checks that a backup loads only on a
 * keyboard with the same identity and macro slot count.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "files/BackupFile.h"
#include "support/TempFolder.h"

namespace kb {
namespace {

using Json = nlohmann::json;

// A small keyboard: 2 profiles of 2 modes, 3 keys, 2 colour sets of 2 colours, 2 macro slots.
KeyboardSnapshot smallKeyboard() {
  // Every section gets non-default values, and the list lengths match the geometry (2 modes per
  // profile, 3 key codes, 2 slots), so a round trip that dropped or reordered anything would
  // compare unequal.
  KeyboardSnapshot s;
  s.identity = {0x1209, 0x0001};
  s.geometry = {
      .profiles = 2, .modes = 2, .keys = 3, .colourKeys = 2, .colourSets = 2, .macroSlots = 2};
  // Scattered device information bytes, some with the top bit set, check that the whole block is
  // kept byte for byte.
  s.deviceInfo.head[0] = 'K';
  s.deviceInfo.head[77] = 0xFE;
  s.deviceInfo.profileCount = 2;
  s.deviceInfo.modeCount = 2;
  s.deviceInfo.macroSlotCount = 2;
  s.deviceInfo.tail[3] = 0x80;
  s.modes.resize(2);
  s.modes[0].setName("Static");
  s.modes[1].flags = ModeSpeed | ModeForeColour;
  s.modes[1].setName("Wave");
  s.profiles = {{{_reg_mode_t{1, 2, 0x4F, {3, 4, 5}, {6, 7, 8}}, _reg_mode_t{}}, 1},
                {{_reg_mode_t{}, _reg_mode_t{255, 0, 0x80, {0, 0, 255}, {}}}, 0}};
  // Both current indexes are 1, the last valid value for two entries; a damaged-file case later
  // moves currentProfile to 2, one past it.
  s.currentProfile = 1;
  s.colourSets = {{{1, 2, 3, 255}, {4, 5, 6, 0}}, {{0, 0, 0, 0}, {255, 255, 255, 255}}};
  s.currentColourSet = 1;
  s.keyCodes = {macro_code_t::make(MacroCodeKey, 0x2C), macro_code_t{},
                macro_code_t::make(MacroCodeSlotBase, 1)};
  s.macroSlots.resize(2);
  s.macroSlots[1].setName("Paste");
  s.macroSlots[1].repeat = 3;
  s.macroSlots[1].eventCount = 1;
  s.macroSlots[1].events[0] = {0x19, 0x2C, 0x81};
  return s;
}

// Parsed back into JSON so the cases can edit the written file field by field.
Json fileOf(const KeyboardSnapshot& snapshot) { return Json::parse(formatBackup(snapshot)); }

TEST(BackupFile, HoldsEverythingAndReadsBackTheSame) {
  const KeyboardSnapshot snapshot = smallKeyboard();
  const std::string text = formatBackup(snapshot);
  const BackupFileRead read = parseBackup(text);
  ASSERT_TRUE(read.ok()) << read.message;
  EXPECT_EQ(read.snapshot, snapshot);

  const Json file = Json::parse(text);
  EXPECT_EQ(file["version"], 1);
  EXPECT_EQ(file["keyboard"]["vendorId"], "1209");
  EXPECT_EQ(file["geometry"]["macroSlots"], 2);
  EXPECT_EQ(file["modes"][1]["name"], "Wave");
  // The register's nine bytes 1, 2, 0x4F, 3 to 5 and 6 to 8 become 18 hex digits, two per byte;
  // colour {1, 2, 3, 255} likewise gives 010203ff.
  EXPECT_EQ(file["profiles"][0]["registers"][0], "01024f030405060708");
  EXPECT_EQ(file["colourSets"][0][0], "010203ff");
  EXPECT_EQ(file["keyCodes"][0], "202c");
  EXPECT_EQ(file["macroSlots"][1]["name"], "Paste");
}

struct FileCase {
  const char* what;
  std::function<std::string()> text;
  BackupFileStatus status;
  const char* named;  // part of the message
};

// Each damaged file differs from a good one by this single edit, so the refusal can only come from
// that change.
std::string changed(const std::function<void(Json&)>& change) {
  Json file = fileOf(smallKeyboard());
  change(file);
  return file.dump();
}

TEST(BackupFile, RefusesWhatIsNotAGoodFileAndSaysWhy) {
  const std::string good = formatBackup(smallKeyboard());
  // The version is checked before the layout: a marked file with version 7 and a foreign shape is
  // NewerVersion. Version 0 or the string "1" is Damaged, so only whole numbers above 1 count as
  // newer. JSON without the format marker is "not a kbconf keyboard backup".
  const FileCase cases[] = {
      {"an empty file", [] { return std::string(); }, BackupFileStatus::Damaged, "damaged"},
      {"truncated", [&] { return good.substr(0, good.size() / 2); }, BackupFileStatus::Damaged,
       "damaged"},
      {"garbled",
       [&] {
         std::string text = good;
         // XORing 40 bytes from a third of the way in with 0x5A scrambles the middle of the text
         // so it no longer parses.
         for (std::size_t i = text.size() / 3; i < text.size() / 3 + 40; ++i) text[i] ^= 0x5A;
         return text;
       },
       BackupFileStatus::Damaged, "damaged"},
      {"other JSON", [] { return std::string(R"({"version": 1})"); }, BackupFileStatus::Damaged,
       "not a kbconf keyboard backup"},
      {"a newer version", [] { return changed([](Json& f) { f["version"] = 2; }); },
       BackupFileStatus::NewerVersion, "format version 2"},
      {"a newer version of another layout",
       [] { return R"({"format": "kbconf keyboard backup", "version": 7, "keys": {}})"; },
       BackupFileStatus::NewerVersion, "format version 7"},
      {"version 0", [] { return changed([](Json& f) { f["version"] = 0; }); },
       BackupFileStatus::Damaged, "\"version\""},
      {"a version in words", [] { return changed([](Json& f) { f["version"] = "1"; }); },
       BackupFileStatus::Damaged, "\"version\""},
      {"no identity", [] { return changed([](Json& f) { f["keyboard"].erase("productId"); }); },
       BackupFileStatus::Damaged, "\"keyboard\" has no \"productId\""},
      {"a negative count", [] { return changed([](Json& f) { f["geometry"]["keys"] = -3; }); },
       BackupFileStatus::Damaged, "\"geometry\" \"keys\""},
      {"a register too short",
       [] { return changed([](Json& f) { f["profiles"][1]["registers"][0] = "0102"; }); },
       BackupFileStatus::Damaged, "\"profiles\" [1] \"registers\" [0] is not 18 hexadecimal"},
      {"a colour that is not hexadecimal",
       [] { return changed([](Json& f) { f["colourSets"][1][0] = "0000zz00"; }); },
       BackupFileStatus::Damaged, "\"colourSets\" [1] [0]"},
      {"a colour missing", [] { return changed([](Json& f) { f["colourSets"][0].erase(1); }); },
       BackupFileStatus::Damaged, "colour set 0 has 1 entries instead of 2"},
      {"a profile missing", [] { return changed([](Json& f) { f["profiles"].erase(0); }); },
       BackupFileStatus::Damaged, "profiles has 1 entries instead of 2"},
      {"a key code as a number", [] { return changed([](Json& f) { f["keyCodes"][2] = 12; }); },
       BackupFileStatus::Damaged, "\"keyCodes\" [2] is not a string"},
      {"a current profile beyond the profiles",
       [] { return changed([](Json& f) { f["currentProfile"] = 2; }); }, BackupFileStatus::Damaged,
       "current profile 2"},
      {"counts that disagree with the device information",
       [] {
         return changed([](Json& f) {
           // Geometry and the slot list now agree on one slot, so only the device information's
           // count of 2 is left to disagree.
           f["geometry"]["macroSlots"] = 1;
           f["macroSlots"].erase(0);
         });
       },
       BackupFileStatus::Damaged, "device information counts 2 macro slots"},
  };
  for (const FileCase& c : cases) {
    // SCOPED_TRACE names the case on failure; the message is matched by substring, so only the
    // named part must appear.
    SCOPED_TRACE(c.what);
    const BackupFileRead read = parseBackup(c.text());
    EXPECT_EQ(read.status, c.status);
    EXPECT_NE(read.message.find(c.named), std::string::npos) << read.message;
  }
}

// A file is put back only on a keyboard of its own identity and counts.
TEST(BackupFile, RefusesAFileForAnotherKeyboardAndNamesTheFile) {
  test::TempFolder folder;
  const KeyboardSnapshot keyboard = smallKeyboard();
  const auto path = folder / "backup.json";
  ASSERT_TRUE(writeBackupFile(path, keyboard).ok());
  // Reading compares the file with the keyboard passed in, here the one it was saved from, so it
  // must load unchanged.
  const BackupFileRead same = readBackupFile(path, keyboard);
  ASSERT_TRUE(same.ok()) << same.message;
  EXPECT_EQ(same.snapshot, keyboard);

  KeyboardSnapshot otherModel = keyboard;
  otherModel.identity.productId = 2;
  // Slots are raised in geometry, device information and the list together, so the only difference
  // from the file is the slot count.
  KeyboardSnapshot moreSlots = keyboard;
  moreSlots.geometry.macroSlots = 3;
  moreSlots.deviceInfo.macroSlotCount = 3;
  moreSlots.macroSlots.resize(3);
  const struct {
    const KeyboardSnapshot& other;
    const char* named;
  } cases[] = {{otherModel, "for the keyboard 1209:0001, this keyboard is 1209:0002"},
               {moreSlots, "with 2 macro slots, this keyboard has 3"}};
  for (const auto& c : cases) {
    const BackupFileRead read = readBackupFile(path, c.other);
    EXPECT_EQ(read.status, BackupFileStatus::OtherKeyboard);
    EXPECT_NE(read.message.find(c.named), std::string::npos) << read.message;
    // rfind at position 0 checks that the message starts with the file's path.
    EXPECT_EQ(read.message.rfind(path.string(), 0), 0u) << read.message;
  }

  const BackupFileRead missing = readBackupFile(folder / "none.json", keyboard);
  EXPECT_EQ(missing.status, BackupFileStatus::Unreadable);
  // Unlike saveAutomaticBackup, this write does not create a missing folder, so it must fail.
  EXPECT_FALSE(writeBackupFile(folder / "no" / "such.json", keyboard).ok());
}

}  // namespace
}  // namespace kb
