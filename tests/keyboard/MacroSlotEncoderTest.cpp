// The requests the encoder builds, byte for byte: the key code's type and value, and the slot
// record, where what fits is written as it is and what does not is cut so that no key is left
// held down; and what the decoder reads back from a written slot.

#include "keyboard/MacroSlotDecoder.h"
#include "keyboard/MacroSlotEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "records/KeyTable.h"

namespace kb {
namespace {

// Key codes as macro items carry them, each beside the HID usage the slot record holds for the
// same key; the tests expect item kC to be written as uC, for example.
constexpr std::int32_t kA = 30, kC = 46, kShift = 42, kCtrlRight = 0x11D;
constexpr std::uint8_t uA = 0x04, uC = 0x06, uShift = 0xE1, uCtrlRight = 0xE4;

// One slot event as its three stored bytes, read by eventsOf from usage, delayLow and
// delayHighState, so expected records compare byte for byte.
struct Event {
  std::uint8_t usage, low, high;
  bool operator==(const Event&) const = default;
};

void PrintTo(const Event& e, std::ostream* out) {
  *out << "{0x" << std::hex << int(e.usage) << ", 0x" << int(e.low) << ", 0x" << int(e.high) << "}"
       << std::dec;
}

// Delays here fit in the low byte, and the high byte carries 0x80 for a press. A larger delay
// spreads into the high byte's lower bits: 300 is 0x12C, written as low 0x2C and high 0x01 | 0x80
// = 0x81.
Event down(std::uint8_t usage, std::uint8_t delay = 0) { return {usage, delay, 0x80}; }
Event up(std::uint8_t usage, std::uint8_t delay = 0) { return {usage, delay, 0x00}; }

MacroRecordGpItem item(std::int32_t code, bool pressed, std::int32_t delay = 0) {
  return {code, pressed ? 1 : 0, delay, ""};
}

// Shift down, then `count` presses and releases of A, then Shift up.
std::list<MacroRecordGpItem> shiftedAs(int count) {
  // Gives 2 * count + 2 items, so 53 A give 108 items and 54 A give 110.
  std::list<MacroRecordGpItem> items{item(kShift, true)};
  for (int i = 0; i < count; ++i) {
    items.push_back(item(kA, true));
    items.push_back(item(kA, false));
  }
  items.push_back(item(kShift, false));
  return items;
}

std::vector<Event> shiftedAEvents(int count) {
  std::vector<Event> events{down(uShift)};
  for (int i = 0; i < count; ++i) {
    events.push_back(down(uA));
    events.push_back(up(uA));
  }
  events.push_back(up(uShift));
  return events;
}

// `count` different usages, each of a key of the key table.
std::vector<std::uint8_t> distinctUsages(std::size_t count) {
  std::vector<std::uint8_t> usages;
  // Skips the table's first row, usage 0, duplicates, and any usage whose key, looked up by usage
  // and then back by code, lands on another usage. It may return fewer than count, so callers
  // assert the size.
  for (const KeyTableRow& row : keyTable().subspan(1)) {
    const auto usage = static_cast<std::uint8_t>(row.hidUsage);
    if (usage == 0 || keyByCode(keyByHidUsage(usage).code()).hidUsage != usage) continue;
    if (std::find(usages.begin(), usages.end(), usage) == usages.end()) usages.push_back(usage);
    if (usages.size() == count) break;
  }
  return usages;
}

std::list<MacroRecordGpItem> pressesOf(const std::vector<std::uint8_t>& usages) {
  std::list<MacroRecordGpItem> items;
  for (std::uint8_t u : usages) items.push_back(item(keyByHidUsage(u).code(), true, 1));
  return items;
}

// Presses the first kept usages in order and releases them in reverse: with kept 3 it gives down
// u0, u1, u2, then up u2, u1, u0.
std::vector<Event> pressedAndReleased(const std::vector<std::uint8_t>& usages, std::size_t kept,
                                      std::uint8_t pressDelay, std::uint8_t releaseDelay) {
  std::vector<Event> events;
  for (std::size_t i = 0; i < kept; ++i) events.push_back(down(usages[i], pressDelay));
  for (std::size_t i = kept; i-- > 0;) events.push_back(up(usages[i], releaseDelay));
  return events;
}

std::vector<Event> eventsOf(const MacroSlotRecord& record) {
  std::vector<Event> events;
  for (std::size_t i = 0; i < record.eventCount; ++i)
    events.push_back(
        {record.events[i].usage, record.events[i].delayLow, record.events[i].delayHighState});
  return events;
}

void expectRecord(const macrokey_pack_t& request, const std::vector<Event>& expected) {
  EXPECT_EQ(eventsOf(request.record), expected);
  // No byte of an earlier request is left after the events written.
  for (std::size_t i = request.record.eventCount; i < MacroSlotRecord::kMaxEvents; ++i)
    EXPECT_EQ(request.record.events[i], macro_event_t{}) << i;
}

macrokey_pack_t staleRequest() {
  macrokey_pack_t request{};
  // Every byte of the record starts as 0xAA, including name, repeat and count, so any field the
  // encoder does not write shows up in the checks.
  std::memset(&request.record, 0xAA, sizeof request.record);
  return request;
}

struct MacroCase {
  const char* what;
  std::list<MacroRecordGpItem> items;
  std::vector<Event> expected;
};

// Up to 109 events are written as given, but a cut keeps only what it can close: each cut case
// ends at 108 events with every pressed key released. Shift and 59 A (120 events) keep Shift, 53 A
// pairs and the Shift release; 60 presses keep 54 presses and 54 releases.
TEST(MacroSlotEncoder, AMacroIsWrittenAsItIsWhenItFitsAndNeverLeavesAKeyHeldDown) {
  std::vector<Event> alternating;
  std::list<MacroRecordGpItem> alternatingItems;
  // Even i is a release and odd i a press, so the list starts with a release. The expected first
  // 109 end at i = 108, which is a release, so the cut leaves nothing held.
  for (int i = 0; i < 120; ++i) {
    alternatingItems.push_back(item(kA, i % 2 == 1, 1));
    if (i < 109) alternating.push_back(i % 2 == 1 ? down(uA, 1) : up(uA, 1));
  }
  const std::vector<std::uint8_t> keys = distinctUsages(60);
  ASSERT_EQ(keys.size(), 60u);
  // In the first case, 40000 and the negative release delay both come out as 0x7FFF: 0xFF, 0xFF
  // with the press bit, and 0xFF, 0x7F without it.
  const MacroCase cases[] = {
      {"four events",
       {item(kCtrlRight, true, 40000), item(kC, true, 300), item(kC, false, -5),
        item(kCtrlRight, false)},
       {{uCtrlRight, 0xFF, 0xFF}, {uC, 0x2C, 0x81}, {uC, 0xFF, 0x7F}, up(uCtrlRight)}},
      {"a key pressed and never released gets its release",
       {item(kA, true, 5)},
       {down(uA, 5), up(uA)}},
      {"108 events that leave nothing held", shiftedAs(53), shiftedAEvents(53)},
      {"Shift, 59 A, Shift: cut after 53 A, and Shift released", shiftedAs(59), shiftedAEvents(53)},
      {"Shift, 54 A, Shift (110 events): the last A goes, Shift is released", shiftedAs(54),
       shiftedAEvents(53)},
      {"120 alternating releases and presses: the first 109", alternatingItems, alternating},
      {"60 keys pressed: 54 pressed and released", pressesOf(keys),
       pressedAndReleased(keys, 54, 1, 0)},
  };
  for (const MacroCase& c : cases) {
    SCOPED_TRACE(c.what);
    macrokey_pack_t request = staleRequest();
    // Key index 7, repeat 2 and play mode 1. The checks that follow require type, index, repeat
    // and name to replace the stale bytes, whatever the events.
    buildMacroRequest(request, 7, "name", 2, c.items, 1);
    EXPECT_EQ(request.type, MacroCodeSlotBase);
    EXPECT_EQ(request.keyIndex, 7);
    EXPECT_EQ(request.record.repeat, 2);
    EXPECT_EQ(request.record.getName(), "name");
    expectRecord(request, c.expected);
  }
}

TEST(MacroSlotEncoder, AKeyCombinationPressesInOrderAndReleasesInReverseAndAlwaysReleasesAll) {
  struct Case {
    const char* what;
    std::size_t keys;
    std::size_t kept;
  };
  // Each key takes a press and a release, so n keys need 2n events. Thus 54 keys need 108 events
  // and fit, while 55 need 110 and are cut back to 54 keys.
  for (const Case& c : {Case{"two keys", 2, 2}, Case{"54 keys fit", 54, 54},
                        Case{"55 keys: 54 kept", 55, 54}, Case{"60 keys: 54 kept", 60, 54}}) {
    SCOPED_TRACE(c.what);
    const std::vector<std::uint8_t> usages = distinctUsages(c.keys);
    ASSERT_EQ(usages.size(), c.keys);
    MacroCombKey combination{"Long", {}};
    for (std::uint8_t u : usages) combination.codes.push_back({u, 0});
    EXPECT_EQ(combinationEventCount(combination), c.keys * 2);
    EXPECT_EQ(fitsInSlot(combinationEventCount(combination)), c.keys <= 54);
    macrokey_pack_t request = staleRequest();
    buildFunctionKeyRequest(request, 3, combination);
    EXPECT_EQ(request.type, MacroCodeSlotBase);
    EXPECT_EQ(request.record.repeat, 1);
    expectRecord(request, pressedAndReleased(usages, c.kept, 0x64, 0x64));
  }
}

// Types by case: restore gives 0, single key and media key give 2, and combination gives 3. Macro
// play modes 0, 1, 2 and 4 give 1, 3, 4 and 6. Only the combination and modes 0 and 1 keep a
// repeat count.
TEST(MacroSlotEncoder, EachKindOfAssignmentGivesItsTypeAndValue) {
  const MacroFuncKey media{"Mute", 0x7A00E2, "", ""};
  const MacroCombKey combination{"Copy", {{0xE0, 0}, {0x06, 0}}};
  const std::list<MacroRecordGpItem> items{item(kA, true), item(kA, false)};
  struct Case {
    const char* what;
    std::function<void(macrokey_pack_t&)> build;
    std::uint16_t type, value;
    std::uint8_t repeat;
  };
  const Case cases[] = {
      {"the key's own function", [](auto& r) { buildRestoreRequest(r, 9); }, 0, 0, 0},
      {"another key: its usage", [](auto& r) { buildSingleKeyRequest(r, 9, kCtrlRight); }, 2,
       uCtrlRight, 0},
      {"a key the table lacks: usage 0", [](auto& r) { buildSingleKeyRequest(r, 9, 0x7FF); }, 2, 0,
       0},
      {"a media key: the low 16 bits of its code",
       [&](auto& r) { buildMediaKeyRequest(r, 9, media); }, 2, 0x00E2, 0},
      {"a key combination plays once", [&](auto& r) { buildFunctionKeyRequest(r, 9, combination); },
       3, 0, 1},
      {"play mode 0", [&](auto& r) { buildMacroRequest(r, 9, "m", 5, items, 0); }, 1, 0, 5},
      {"play mode 1", [&](auto& r) { buildMacroRequest(r, 9, "m", 5, items, 1); }, 3, 0, 5},
      {"play mode 2: no repeat count", [&](auto& r) { buildMacroRequest(r, 9, "m", 5, items, 2); },
       4, 0, 0},
      {"play mode 4: no repeat count", [&](auto& r) { buildMacroRequest(r, 9, "m", 5, items, 4); },
       6, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    macrokey_pack_t request{};
    // No builder writes 0x123, so each case shows whether its builder sets value, down to the 0
    // that the restore and macro cases expect.
    request.value = 0x123;
    c.build(request);
    EXPECT_EQ(request.type, c.type);
    EXPECT_EQ(request.keyIndex, 9);
    EXPECT_EQ(request.value, c.value);
    EXPECT_EQ(request.record.repeat, c.repeat);
  }
}

// Decoding a just-built record must give back its name, repeat and items. Delays are clamped to
// 32767, names come from the key table, and a key left down gets a release with delay 0 added.
TEST(MacroSlotEncoder, AWrittenSlotReadsBackAsTheMacroWithEveryKeyReleased) {
  struct Case {
    const char* what;
    std::list<MacroRecordGpItem> items;
    std::vector<MacroRecordGpItem> readBack;
  };
  const Case cases[] = {
      {"keys, an extended one among them, with their delays",
       {item(kCtrlRight, true, 120), item(kC, true, 32767), item(kC, false, 0),
        item(kCtrlRight, false, 7)},
       {{kCtrlRight, 1, 120, "CtrlRight"},
        {kC, 1, 32767, "C"},
        {kC, 0, 0, "C"},
        {kCtrlRight, 0, 7, "CtrlRight"}}},
      {"a key left down is released at the end",
       {item(kShift, true, 3), item(kA, true, 4), item(kA, false, 5)},
       {{kShift, 1, 3, "ShiftLeft"},
        {kA, 1, 4, "A"},
        {kA, 0, 5, "A"},
        {kShift, 0, 0, "ShiftLeft"}}},
      {"a delay beyond the slot's range reads back as its longest",
       {item(kA, true, 40000), item(kA, false)},
       {{kA, 1, 32767, "A"}, {kA, 0, 0, "A"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    macrokey_pack_t request = staleRequest();
    buildMacroRequest(request, 1, "Round trip", 3, c.items, 1);
    const MacroRecordGroup group = decodeMacroSlot(request.record, 4);
    EXPECT_EQ(group.name(), "Round trip");
    EXPECT_EQ(group.repeat(), 3);
    EXPECT_EQ(std::vector<MacroRecordGpItem>(group.items().begin(), group.items().end()),
              c.readBack);
  }
}

}  // namespace
}  // namespace kb
