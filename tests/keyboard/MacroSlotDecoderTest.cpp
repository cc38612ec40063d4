#include "keyboard/MacroSlotDecoder.h"
#include "keyboard/MacroSlotGroups.h"
#include "support/LocaleGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <set>
#include <string>
#include <vector>

namespace kb {
namespace {

macro_event_t event(std::uint8_t usage, std::uint32_t delay, bool pressed) {
  macro_event_t e{};
  e.usage = usage;
  e.setDelay(delay);
  e.setPressed(pressed);
  return e;
}

TEST(MacroSlotDecoder, EventsBecomeItemsWithCodeNameStateAndDelay) {
  MacroSlotRecord record{};
  record.eventCount = 4;
  record.events[0] = event(0x04, 300, true);  // A
  record.events[1] = event(0x04, 0, false);
  record.events[2] = event(0x52, 32767, true);  // ArrowUp, an extended key
  record.events[3] = event(0x02, 15, false);    // no key has usage 2
  record.events[4] = event(0x05, 1, true);      // beyond eventCount

  const std::vector<MacroRecordGpItem> expected = {
      {0x1E, 1, 300, "A"},
      {0x1E, 0, 0, "A"},
      {0x148, 1, 32767, "ArrowUp"},
      {0, 0, 15, ""},
  };
  EXPECT_EQ(decodeMacroEvents(record), expected);
}

TEST(MacroSlotDecoder, EventCountIsClampedToTheStoredEvents) {
  MacroSlotRecord record{};
  for (auto& e : record.events) e = event(0xA5, 20, true);  // mouse left
  for (const std::uint8_t count : {0, 1, 109, 110, 255}) {
    record.eventCount = count;
    const auto items = decodeMacroEvents(record);
    ASSERT_EQ(items.size(), std::min<std::size_t>(count, 109)) << int(count);
    if (!items.empty()) {
      EXPECT_EQ(items.back(), (MacroRecordGpItem{0x1FE, 1, 20, "mouse left lick"}));
    }
  }
}

TEST(MacroSlotDecoder, SlotBecomesAGroupWithSlotIdRepeatAndName) {
  MacroSlotRecord record{};
  record.setName("Burst");
  record.repeat = 4;
  record.eventCount = 0;
  record.events[0] = event(0x04, 10, true);  // not counted

  MacroRecordGroup empty = decodeMacroSlot(record, 7);
  EXPECT_EQ(empty.info(), (MacroRecordGpInfo{7, 4, "Burst"}));
  EXPECT_TRUE(empty.items().empty());

  record.eventCount = 2;
  record.events[1] = event(0x04, 0, false);
  const MacroRecordGroup group = decodeMacroSlot(record, 2);
  EXPECT_EQ(group.id(), 2);
  const MacroRecordGroup::Items expected = {{0x1E, 1, 10, "A"}, {0x1E, 0, 0, "A"}};
  EXPECT_EQ(group.items(), expected);
}

// The keyboard keeps a group's name cut to 37 bytes. The group read back from the slot must
// neither shorten a long name (three-byte characters in UTF-8) nor move the group to the end,
// nor take the user's events. A slot that holds another group's name is another group: the
// stored one is kept, under an id of its own.
TEST(MacroSlotGroups, ASlotKeepsTheGroupsFullNameAndPlaceWhenItHoldsTheNameCutShort) {
  test::LocaleGuard locale("C.UTF-8");
  ASSERT_TRUE(locale.active());
  const std::string longName = "连发宏一二三四五六七八九十";  // 13 characters, 39 bytes
  MacroSlotRecord record{};
  record.setName(longName);
  record.repeat = 3;
  record.eventCount = 1;
  record.events[0] = event(0x04, 10, true);
  ASSERT_EQ(record.getName(), "连发宏一二三四五六七八九");

  auto groupNamed = [](std::int32_t id, std::string name) {
    MacroRecordGroup group;
    group.setId(id);
    group.setName(std::move(name));
    return group;
  };
  struct Case {
    const char* what;
    std::string storedName;
    std::string slotName;
    std::vector<std::string> expected;  // the names in list order afterwards
    std::size_t slotItems;              // the events of the group that now stands for slot 4
  };
  const Case cases[] = {
      {"long name cut short", longName, record.getName(), {"first", longName, "last"}, 0},
      {"name that fits", "Burst", "Burst", {"first", "Burst", "last"}, 0},
      {"another name on the keyboard",
       longName,
       "Renamed",
       {"first", longName, "last", "Renamed"},
       1},
      {"a shorter cut is another name",
       longName,
       "连发宏",
       {"first", longName, "last", "连发宏"},
       1},
  };
  for (const Case& c : cases) {
    std::list<MacroRecordGroup> groups{groupNamed(-1, "first"), groupNamed(4, c.storedName),
                                       groupNamed(-1, "last")};
    MacroRecordGroup read = decodeMacroSlot(record, 4);
    read.setName(c.slotName);
    replaceMacroSlotGroup(groups, read);
    std::vector<std::string> names;
    for (const MacroRecordGroup& group : groups) names.push_back(group.name());
    EXPECT_EQ(names, c.expected) << c.what;
    const auto replaced = std::find_if(groups.begin(), groups.end(),
                                       [](const MacroRecordGroup& g) { return g.id() == 4; });
    ASSERT_NE(replaced, groups.end()) << c.what;
    EXPECT_EQ(replaced->items().size(), c.slotItems) << c.what;
    std::set<std::int32_t> ids;
    for (const MacroRecordGroup& group : groups) ids.insert(group.id());
    EXPECT_EQ(ids.size(), groups.size()) << c.what << ": ids are distinct";
    EXPECT_FALSE(ids.contains(-1)) << c.what;
  }
}

}  // namespace
}  // namespace kb
