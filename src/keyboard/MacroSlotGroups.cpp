#include "keyboard/MacroSlotGroups.h"

#include "records/KeyboardRecords.h"

#include <algorithm>
#include <set>
#include <string>

namespace kb {
namespace {

// The same key events in the same order. Delays and item names are left out: the keyboard
// stores the delays the play mode gave, and names its keys by the key table.
bool sameEvents(const MacroRecordGroup::Items& a, const MacroRecordGroup::Items& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const MacroRecordGpItem& x, const MacroRecordGpItem& y) {
                      return x.code == y.code && x.state == y.state;
                    });
}

bool sameMacro(const MacroRecordGroup& a, const MacroRecordGroup& b) {
  return a.repeat() == b.repeat() && sameEvents(a.items(), b.items());
}

// Whether a slot's name is what the keyboard keeps of the group's name: the name cut to a
// slot's name field (in the locale's character set), or the whole name when it fits.
bool isSlotNameOf(const std::string& slotName, const std::string& groupName) {
  MacroSlotRecord record{};
  record.setName(groupName);
  return record.getName() == slotName;
}

using GroupIt = std::list<MacroRecordGroup>::iterator;

GroupIt findSource(std::list<MacroRecordGroup>& groups, const MacroRecordGroup& slot) {
  auto it = std::find_if(groups.begin(), groups.end(),
                         [&](const MacroRecordGroup& g) { return sameMacro(g, slot); });
  if (it != groups.end()) return it;
  return std::find_if(groups.begin(), groups.end(), [&](const MacroRecordGroup& g) {
    return g.id() == slot.id() && isSlotNameOf(slot.name(), g.name());
  });
}

std::int32_t unusedId(const std::list<MacroRecordGroup>& groups) {
  std::set<std::int32_t> taken;
  for (const MacroRecordGroup& group : groups) taken.insert(group.id());
  std::int32_t id = 0;
  while (taken.contains(id)) ++id;
  return id;
}

}  // namespace

void replaceMacroSlotGroup(std::list<MacroRecordGroup>& groups, const MacroRecordGroup& group) {
  const GroupIt source = findSource(groups, group);
  for (auto it = groups.begin(); it != groups.end(); ++it) {
    if (it != source && it->id() == group.id()) it->setId(-1);
  }
  if (source == groups.end())
    groups.push_back(group);
  else
    source->setId(group.id());
  for (MacroRecordGroup& other : groups) {
    if (other.id() < 0) other.setId(unusedId(groups));
  }
}

std::optional<unsigned> findFreeMacroSlot(const std::list<MacroRecordGroup>& groups,
                                          unsigned slotCount) {
  std::set<std::int32_t> taken;
  for (const MacroRecordGroup& group : groups) taken.insert(group.id());
  // At most groups.size() numbers are taken, so the search ends quickly whatever slotCount says.
  for (unsigned slot = 0; slot < slotCount; ++slot) {
    if (!taken.contains(static_cast<std::int32_t>(slot))) return slot;
  }
  return std::nullopt;
}

}  // namespace kb
