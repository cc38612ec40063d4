#include "keyboard/MacroSlotGroups.h"

#include "records/KeyboardRecords.h"

#include <algorithm>
#include <set>
#include <string>

namespace kb {
namespace {

bool sameMacro(const MacroRecordGroup& a, const MacroRecordGroup& b) {
  return a.repeat() == b.repeat() && a.items() == b.items();
}

// Whether a slot's name is what the keyboard keeps of the group's name: the name cut to a
// slot's name field (in the locale's character set), or the whole name when it fits.
bool isSlotNameOf(const std::string& slotName, const std::string& groupName) {
  MacroSlotRecord record{};
  record.setName(groupName);
  return record.getName() == slotName;
}

}  // namespace

void forgetMacroSlots(std::list<MacroRecordGroup>& groups) {
  for (MacroRecordGroup& group : groups) group.setId(-1);
}

void replaceMacroSlotGroup(std::list<MacroRecordGroup>& groups, const MacroRecordGroup& group) {
  const auto match =
      std::find_if(groups.begin(), groups.end(), [&](const MacroRecordGroup& existing) {
        return existing.id() == group.id() || sameMacro(existing, group);
      });
  if (match == groups.end()) {
    groups.push_back(group);
  } else if (isSlotNameOf(group.name(), match->name())) {
    // The slot holds the group under its own name, cut short: the group keeps its full name
    // and its place.
    const std::string name = match->name();
    *match = group;
    match->setName(name);
  } else {
    groups.erase(match);
    groups.push_back(group);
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
