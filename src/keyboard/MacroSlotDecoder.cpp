/*
 * Turns a macro slot record read from the keyboard into a macro group. decodeMacroSlot copies the
 * slot number, repeat count and name into a new group, then decodeMacroEvents converts each stored
 * event through decodeMacroEvent, which looks the key up by its HID usage.
 */
#include "keyboard/MacroSlotDecoder.h"

#include "records/KeyTable.h"

namespace kb {

MacroRecordGpItem decodeMacroEvent(const macro_event_t& event) {
  const KeyTableRow& key = keyByHidUsage(event.usage);
  MacroRecordGpItem item;
  item.code = key.code();
  item.name = std::string(key.name);
  item.state = event.pressed() ? 1 : 0;
  item.delay = static_cast<std::int32_t>(event.delay());
  return item;
}

std::vector<MacroRecordGpItem> decodeMacroEvents(const MacroSlotRecord& record) {
  std::vector<MacroRecordGpItem> items;
  const std::size_t count = record.storedEventCount();
  items.reserve(count);
  for (std::size_t i = 0; i < count; ++i) items.push_back(decodeMacroEvent(record.events[i]));
  return items;
}

MacroRecordGroup decodeMacroSlot(const MacroSlotRecord& record, std::int32_t slot) {
  MacroRecordGroup group;
  group.setId(slot);
  group.setRepeat(record.repeat);
  group.setName(record.getName());
  const std::vector<MacroRecordGpItem> events = decodeMacroEvents(record);
  // The items are built into the group's own container type from the vector's range.
  group.setItems(MacroRecordGroup::Items(events.begin(), events.end()));
  return group;
}

}  // namespace kb
