/*
 * Helpers the keyboard logic tests share: a macro slot record built from a list of usages, the
 * emulator's starting model with two macros stored and six keys given macro codes, a group decoded
 * from a slot, and a readable listing of a group list.
 */
#include "LogicFixture.h"

#include "keyboard/MacroSlotDecoder.h"

namespace kb::test {

MacroSlotRecord macroRecord(const char* name, std::uint8_t repeat,
                            std::initializer_list<std::uint8_t> usages) {
  MacroSlotRecord record{};
  record.setName(name);
  record.repeat = repeat;
  for (const std::uint8_t usage : usages) {
    // The count is used as the index and then raised, so each event's delay and state follow the
    // new count: the first event is pressed after 300, the second released after 600.
    macro_event_t& event = record.events[record.eventCount++];
    event.usage = usage;
    event.setDelay(300u * record.eventCount);
    event.setPressed(record.eventCount % 2 == 1);
  }
  return record;
}

KeyboardModel testKeyboard() {
  KeyboardModel model = KeyboardModel::factoryDefaults();
  model.currentProfile = 1;
  model.currentModes = {0, 4, 7};
  model.colourSet = 2;
  model.macroSlots[3] = macroRecord("Copy", 1, {0x06, 0x06});
  model.macroSlots[4] = macroRecord("Hello", 2, {0x0B, 0x08, 0x0F});
  model.keyCodes[5] = macro_code_t::make(3, 3);
  model.keyCodes[7] = macro_code_t::make(4, 1);
  model.keyCodes[9] = macro_code_t::make(5, 3);
  model.keyCodes[11] = macro_code_t::make(3, 12);
  model.keyCodes[20] = macro_code_t::make(3, 4);
  model.keyCodes[30] = macro_code_t::make(MacroCodeKey, 0x04);
  return model;
}

std::vector<std::string> groupNames(MacroGroupList& groups) {
  std::lock_guard lock(groups.mutex());
  std::vector<std::string> names;
  for (const MacroRecordGroup& group : *groups.container())
    names.push_back(std::to_string(group.id()) + ":" + group.name());
  return names;
}

MacroRecordGroup macroGroup(std::int32_t id, const MacroSlotRecord& record) {
  return decodeMacroSlot(record, id);
}

}  // namespace kb::test
