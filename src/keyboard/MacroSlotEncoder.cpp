/*
 * Builds key-assignment requests in the keyboard's format. Single and media keys only set a type
 * and value through startRequest. Macros and combinations first become a vector of slot events,
 * are trimmed by fitToSlot so the slot never ends with a key held, and are written by fillRecord
 * into the record, which is cleared first. startRequest always runs after fillRecord, so the
 * record's clearing cannot touch the type, key index or value.
 */
#include "keyboard/MacroSlotEncoder.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "records/KeyTable.h"

namespace kb {
namespace {

// The pause given to every event of a key combination, including the releases fitToSlot adds.
constexpr std::uint16_t kCombinationDelayMs = 100;
// Releases added after a recorded macro follow with no pause.
constexpr std::uint32_t kAddedReleaseDelayMs = 0;

void startRequest(macrokey_pack_t& request, std::int32_t keyPosition, std::uint16_t type,
                  std::uint16_t value) {
  request.type = type;
  request.keyIndex = static_cast<std::uint16_t>(keyPosition);
  request.value = value;
}

macro_event_t eventOf(std::uint8_t usage, std::uint32_t delay, bool pressed) {
  macro_event_t event{};
  event.usage = usage;
  event.setDelay(delay);
  event.setPressed(pressed);
  return event;
}

// The usages held down after the events, in the order they went down.
std::vector<std::uint8_t> heldAfter(const std::vector<macro_event_t>& events, std::size_t count) {
  std::vector<std::uint8_t> held;
  for (std::size_t i = 0; i < count; ++i) {
    // A usage that goes up, or goes down again, is dropped first, so a re-press moves it to the
    // end and the order stays the order of the latest press.
    const auto found = std::find(held.begin(), held.end(), events[i].usage);
    if (found != held.end()) held.erase(found);
    if (events[i].pressed()) held.push_back(events[i].usage);
  }
  return held;
}

// The events a slot receives: as many of the given ones as fit together with a release of
// every key they leave held down, then those releases, last pressed first.
std::vector<macro_event_t> fitToSlot(const std::vector<macro_event_t>& events,
                                     std::uint32_t releaseDelay) {
  std::size_t taken = std::min(events.size(), MacroSlotRecord::kMaxEvents);
  std::vector<std::uint8_t> held = heldAfter(events, taken);
  while (taken + held.size() > MacroSlotRecord::kMaxEvents) held = heldAfter(events, --taken);
  std::vector<macro_event_t> fitted(events.begin(),
                                    events.begin() + static_cast<std::ptrdiff_t>(taken));
  // Walking held in reverse releases the last pressed key first.
  for (auto usage = held.rbegin(); usage != held.rend(); ++usage)
    fitted.push_back(eventOf(*usage, releaseDelay, false));
  return fitted;
}

// Clears the slot record and stores the name, the repeat count and the events.
void fillRecord(MacroSlotRecord& record, std::string_view name, std::int32_t repeat,
                const std::vector<macro_event_t>& events) {
  // Zeroing the whole record removes the name and events of an earlier request in the same object.
  std::memset(&record, 0, sizeof record);
  record.setName(name);
  record.repeat = static_cast<std::uint8_t>(repeat);
  record.eventCount = static_cast<std::uint8_t>(events.size());
  std::copy(events.begin(), events.end(), record.events);
}

std::uint8_t usageOfCode(std::int32_t code) {
  // Only the usage's low byte is kept, because a slot event stores a one-byte usage.
  return static_cast<std::uint8_t>(keyByCode(code).hidUsage & 0xFF);
}

std::uint16_t macroType(std::int32_t playmode) {
  if (playmode == 0) return MacroCodeMacroFirstPlayMode;
  if (playmode == 1) return MacroCodeSlotBase;
  return static_cast<std::uint16_t>(playmode + 2);
}

}  // namespace

bool fitsInSlot(std::size_t eventCount) { return eventCount <= MacroSlotRecord::kMaxEvents; }

std::size_t combinationEventCount(const MacroCombKey& combination) {
  return combination.codes.size() * 2;
}

void buildRestoreRequest(macrokey_pack_t& request, std::int32_t keyPosition) {
  startRequest(request, keyPosition, MacroCodeOwnFunction, 0);
}

void buildMacroRequest(macrokey_pack_t& request, std::int32_t keyPosition, std::string_view name,
                       std::int32_t repeat, const std::list<MacroRecordGpItem>& items,
                       std::int32_t playmode) {
  std::vector<macro_event_t> events;
  events.reserve(items.size());
  for (const MacroRecordGpItem& item : items) {
    events.push_back(
        eventOf(usageOfCode(item.code), static_cast<std::uint32_t>(item.delay), item.state & 1));
  }
  fillRecord(request.record, name, repeat, fitToSlot(events, kAddedReleaseDelayMs));
  startRequest(request, keyPosition, macroType(playmode), 0);
  // fillRecord already stored the caller's repeat, so for play modes 2 and up it is overwritten
  // with 0 here.
  if (playmode != 0 && playmode != 1) request.record.repeat = 0;
}

void buildSingleKeyRequest(macrokey_pack_t& request, std::int32_t keyPosition,
                           std::int32_t keyCode) {
  startRequest(request, keyPosition, MacroCodeKey, keyByCode(keyCode).hidUsage);
}

void buildMediaKeyRequest(macrokey_pack_t& request, std::int32_t keyPosition,
                          const MacroFuncKey& mediaKey) {
  startRequest(request, keyPosition, MacroCodeKey, static_cast<std::uint16_t>(mediaKey.code));
}

void buildFunctionKeyRequest(macrokey_pack_t& request, std::int32_t keyPosition,
                             const MacroCombKey& combination) {
  const std::size_t keys = combination.codes.size();
  // For keys A and B, the loop fills [A down, B down, B up, A up]. i = 0 writes A at 0 and 3, and
  // i = 1 writes B at 1 and 2.
  std::vector<macro_event_t> events(keys * 2);
  for (std::size_t i = 0; i < keys; ++i) {
    const auto usage = static_cast<std::uint8_t>(combination.codes[i].first);
    events[i] = eventOf(usage, kCombinationDelayMs, true);
    events[keys * 2 - 1 - i] = eventOf(usage, kCombinationDelayMs, false);
  }
  // The repeat count is always 1. Keys that trimming leaves held are released 100 ms apart, like
  // the rest.
  fillRecord(request.record, combination.name, 1, fitToSlot(events, kCombinationDelayMs));
  startRequest(request, keyPosition, MacroCodeSlotBase, 0);
}

}  // namespace kb
