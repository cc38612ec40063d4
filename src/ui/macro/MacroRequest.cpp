/*
 * Fills the macrokey_pack_t sent for a key assignment: a header of type, key position and value,
 * plus, for macros and combinations, a slot record of name, repeat count and events. Each event
 * carries a one-byte HID usage, a delay and a press flag; item codes go through the key table,
 * while combination codes are taken as usages directly.
 */
#include "ui/macro/MacroRequest.h"

#include <algorithm>
#include <cstring>

#include "files/KeyTable.h"

namespace kb {
namespace {

constexpr std::uint16_t kCombinationDelayMs = 100;
// Half the slot's events, so that each key's press and release both fit.
constexpr std::size_t kMaxCombinationKeys = MacroSlotRecord::kMaxEvents / 2;

void startRequest(macrokey_pack_t& request, std::int32_t keyPosition, std::uint16_t type,
                  std::uint16_t value) {
  request.type = type;
  request.keyIndex = static_cast<std::uint16_t>(keyPosition);
  request.value = value;
}

// Clears the slot record and stores the name, the repeat count and the number of events.
void startRecord(MacroSlotRecord& record, std::string_view name, std::int32_t repeat,
                 std::size_t eventCount) {
  std::memset(&record, 0, sizeof record);
  record.setName(name);
  // Both are narrowed to one byte; the callers pass at most the slot's event count.
  record.repeat = static_cast<std::uint8_t>(repeat);
  record.eventCount = static_cast<std::uint8_t>(eventCount);
}

macro_event_t eventOf(std::uint8_t usage, std::uint32_t delay, bool pressed) {
  macro_event_t event{};
  event.usage = usage;
  event.setDelay(delay);
  event.setPressed(pressed);
  return event;
}

std::uint8_t usageOfCode(std::int32_t code) {
  // Only the low byte of the key's HID usage fits in an event.
  return static_cast<std::uint8_t>(keyByCode(code).hidUsage & 0xFF);
}

std::uint16_t macroType(std::int32_t playmode) {
  if (playmode == 0) return MacroCodeMacroFirstPlayMode;
  if (playmode == 1) return MacroCodeSlotBase;
  // Example: play mode 2 gives type 4, and play mode 5 gives type 7.
  return static_cast<std::uint16_t>(playmode + 2);
}

}  // namespace

void buildRestoreRequest(macrokey_pack_t& request, std::int32_t keyPosition) {
  startRequest(request, keyPosition, MacroCodeOwnFunction, 0);
}

void buildMacroRequest(macrokey_pack_t& request, std::int32_t keyPosition, std::string_view name,
                       std::int32_t repeat, const std::list<MacroRecordGpItem>& items,
                       std::int32_t playmode) {
  const std::size_t written = std::min(items.size(), MacroSlotRecord::kMaxEvents);
  startRecord(request.record, name, repeat, written);
  std::size_t i = 0;
  for (auto item = items.begin(); i < written; ++item, ++i) {
    request.record.events[i] =
        eventOf(usageOfCode(item->code), static_cast<std::uint32_t>(item->delay), item->state & 1);
  }
  startRequest(request, keyPosition, macroType(playmode), 0);
  // The repeat count written by startRecord is kept only for play modes 0 and 1.
  if (playmode != 0 && playmode != 1) request.record.repeat = 0;
}

void buildSingleKeyRequest(macrokey_pack_t& request, std::int32_t keyPosition,
                           std::int32_t keyCode) {
  // The full 16-bit HID usage travels in the header value; no slot record is written.
  startRequest(request, keyPosition, MacroCodeKey, keyByCode(keyCode).hidUsage);
}

void buildMediaKeyRequest(macrokey_pack_t& request, std::int32_t keyPosition,
                          const MacroFuncKey& mediaKey) {
  startRequest(request, keyPosition, MacroCodeKey, static_cast<std::uint16_t>(mediaKey.code));
}

void buildFunctionKeyRequest(macrokey_pack_t& request, std::int32_t keyPosition,
                             const MacroCombKey& combination) {
  const std::size_t keys = std::min(combination.codes.size(), kMaxCombinationKeys);
  startRecord(request.record, combination.name, 1, keys * 2);
  for (std::size_t i = 0; i < keys; ++i) {
    const auto usage = static_cast<std::uint8_t>(combination.codes[i].first);
    request.record.events[i] = eventOf(usage, kCombinationDelayMs, true);
    // Example with three keys: the presses of keys 0, 1 and 2 fill events 0-2, and their releases
    // fill events 5, 4 and 3, so key 2 is released first.
    request.record.events[keys * 2 - 1 - i] = eventOf(usage, kCombinationDelayMs, false);
  }
  startRequest(request, keyPosition, MacroCodeSlotBase, 0);
}

}  // namespace kb
