// What the key picture of the Keys page says of each key: the second label and the tool tip
// made from a key's entry of the key code table and the names of the settings' lists and of
// the macro groups.

#include "keyboard/MacroSlotDecoder.h"
#include "keyboard/MacroSlotEncoder.h"
#include "ui/panel/KeyMapText.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace kb {
namespace {

MacroRecordGroup group(std::int32_t slot, std::string name) {
  MacroRecordGroup g;
  g.setId(slot);
  g.setName(std::move(name));
  g.appendItem({0x1E, 1, 20, "A"});
  g.appendItem({0x1E, 0, 20, "A"});
  return g;
}

// A combination's slot as a connect reads it back into the library.
MacroRecordGroup combinationGroup(std::int32_t slot, const MacroCombKey& combination) {
  macrokey_pack_t request{};
  buildFunctionKeyRequest(request, 0, combination);
  return decodeMacroSlot(request.record, slot);
}

class KeyMapTextTest : public testing::Test {
 protected:
  KeyMapTextTest() {
    groups.push_back(group(2, "Hello"));
    groups.push_back(combinationGroup(4, combinations[0]));
    groups.push_back(group(5, ""));
    groups.push_back(combinationGroup(6, combinations[1]));
  }

  std::vector<MacroFuncKey> mediaKeys{{"Play/Pause", 3277, {}, {}}, {"Mute", 3298, {}, {}}};
  std::vector<MacroCombKey> combinations{{"Copy", {{224, 0}, {6, 0}}},
                                         {"Switch window", {{226, 0}, {227, 0}, {43, 0}}}};
  std::list<MacroRecordGroup> groups;
  KeyMapText text{groups, mediaKeys, combinations};
};

TEST_F(KeyMapTextTest, EachKindOfAssignmentHasItsLabelAndTip) {
  struct Case {
    const char* key;
    macro_code_t code;
    const char* label;
    const char* tip;
  };
  const Case cases[] = {
      {"A", macro_code_t::make(MacroCodeOwnFunction, 0), "", "A"},
      {"A", macro_code_t::make(MacroCodeKey, 0x05), "B", "A → B"},
      {"Caps Lock", macro_code_t::make(MacroCodeKey, 0x29), "Esc", "Caps Lock → Esc"},
      {"A", macro_code_t::make(MacroCodeKey, 0xE5), "Shift", "A → Right Shift"},
      {"A", macro_code_t::make(MacroCodeKey, 0x52), "↑", "A → Up"},
      {"A", macro_code_t::make(MacroCodeKey, 0x4B), "PgUp", "A → Page Up"},
      {"A", macro_code_t::make(MacroCodeKey, 0x34), "'", "A → '"},
      {"A", macro_code_t::make(MacroCodeKey, 0xA5), "LMB", "A → Left mouse button"},
      // A usage the key table does not know, and a media key that the list does not name.
      {"A", macro_code_t::make(MacroCodeKey, 0x68), "0x68", "A → 0x68"},
      {"A", macro_code_t::make(MacroCodeKey, 0xCE9), "Media", "A → media key 0xce9"},
      {"F2", macro_code_t::make(MacroCodeKey, 3298), "Mute", "F2 → Mute (media key)"},
      {"C", macro_code_t::make(MacroCodeSlotBase, 4), "Ctrl+C", "C → Copy (Ctrl+C)"},
      {"Tab", macro_code_t::make(MacroCodeSlotBase, 6), "Alt+Win+Tab",
       "Tab → Switch window (Alt+Win+Tab)"},
      // The same events under another play mode are a macro.
      {"C", macro_code_t::make(MacroCodeMacroFirstPlayMode, 4), "Copy",
       "C → macro 'Copy' · play the set count"},
      {"J", macro_code_t::make(MacroCodeSlotBase, 2), "Hello",
       "J → macro 'Hello' · repeat while held"},
      {"J", macro_code_t::make(MacroCodeMacroFirstPlayMode, 2), "Hello",
       "J → macro 'Hello' · play the set count"},
      {"J", macro_code_t::make(MacroCodeSlotBase + 1, 2), "Hello",
       "J → macro 'Hello' · toggle on and off"},
      {"J", macro_code_t::make(MacroCodeSlotBase + 4, 2), "Hello",
       "J → macro 'Hello' · play mode 5"},
      // A slot that no group stands for, and a group without a name.
      {"J", macro_code_t::make(MacroCodeSlotBase, 3), "Macro",
       "J → macro in slot 3 · repeat while held"},
      {"J", macro_code_t::make(MacroCodeSlotBase, 5), "Macro",
       "J → macro in slot 5 · repeat while held"},
  };
  for (const Case& c : cases) {
    const KeyMapEntry entry = text.describe(QString::fromUtf8(c.key), c.code);
    EXPECT_EQ(entry.label.toStdString(), c.label) << c.tip;
    EXPECT_EQ(entry.tip.toStdString(), c.tip);
  }
}

TEST_F(KeyMapTextTest, AGroupNameIsTakenAsItIsInTheTip) {
  groups.front().setName("50% %1");
  const KeyMapEntry entry = text.describe(QStringLiteral("J"), macro_code_t::make(3, 2));
  EXPECT_EQ(entry.tip.toStdString(), "J → macro '50% %1' · repeat while held");
}

TEST_F(KeyMapTextTest, KeysAreMarkedLabelledAndTippedFromTheTable) {
  std::vector<CoordButtonInfo> keys(4);
  const char* names[] = {"Esc", "F1", "F2", "F3"};
  for (std::size_t i = 0; i < keys.size(); ++i) {
    keys[i].name = names[i];
    keys[i].label = "old";
    keys[i].tip = "old";
  }
  // The table is shorter than the picture: the last key has its own function.
  const std::vector<macro_code_t> codes = {macro_code_t::make(MacroCodeOwnFunction, 0),
                                           macro_code_t::make(MacroCodeKey, 0x05),
                                           macro_code_t::make(MacroCodeSlotBase, 2)};
  showKeyMap(keys, codes, text);
  const std::vector<std::string> labels = {keys[0].label, keys[1].label, keys[2].label,
                                           keys[3].label};
  const std::vector<std::string> tips = {keys[0].tip, keys[1].tip, keys[2].tip, keys[3].tip};
  EXPECT_EQ(labels, (std::vector<std::string>{"", "B", "Hello", ""}));
  // An empty tip shows the key's name.
  EXPECT_EQ(tips,
            (std::vector<std::string>{"", "F1 → B", "F2 → macro 'Hello' · repeat while held", ""}));
  EXPECT_EQ((std::vector<bool>{keys[0].marked, keys[1].marked, keys[2].marked, keys[3].marked}),
            (std::vector<bool>{false, true, true, false}));
}

}  // namespace
}  // namespace kb
