#pragma once

// How macro slots read from the keyboard meet the macro groups of macro.xml: a group's id
// names the keyboard slot it stands for.

#include "files/MacroRecordGroup.h"

#include <list>
#include <optional>

namespace kb {

// Merges a group read from a keyboard slot (its id is the slot) into the library, losing
// nothing of the user's:
// - the group the slot came from is the first group with the same macro (repeat and key
//   events), or else the group that stands for the slot and whose name the slot holds (cut to
//   a slot's name field). It takes the slot's id and keeps its name, its events and its place,
//   so reading the same keyboard again changes nothing;
// - without such a group the slot's group is appended;
// - another group that claimed the slot's id does not stand for it: it gets an id that no
//   group uses, and is otherwise kept as it is.
void replaceMacroSlotGroup(std::list<MacroRecordGroup>& groups, const MacroRecordGroup& group);

// The smallest slot number below slotCount that no group stands for, if any.
std::optional<unsigned> findFreeMacroSlot(const std::list<MacroRecordGroup>& groups,
                                          unsigned slotCount);

}  // namespace kb
