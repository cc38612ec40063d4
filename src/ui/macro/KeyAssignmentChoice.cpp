/*
 * Turns what a key does now into the key dialog's stored choices. The key is resolved through
 * resolveKeyAssignment; the page is set, and so are the fields that page reads, while every other
 * stored field keeps its given value. A key with its own function gives nullopt, so the caller
 * keeps its choices unchanged.
 */
#include "ui/macro/KeyAssignmentChoice.h"

#include "keyboard/KeyAssignment.h"

namespace kb {

std::optional<MacroRecordParam> choicesForAssignment(macro_code_t code, MacroRecordParam stored,
                                                     const std::list<MacroRecordGroup>& groups,
                                                     std::span<const MacroFuncKey> mediaKeys,
                                                     std::span<const MacroCombKey> combinations) {
  const KeyAssignment assignment = resolveKeyAssignment(code, groups, mediaKeys, combinations);
  switch (assignment.kind) {
    case KeyAssignment::Kind::OwnFunction:
      return std::nullopt;
    case KeyAssignment::Kind::Key:
      stored.page = MacroPageSingleKey;
      stored.singlekey = assignment.key->code();
      break;
    case KeyAssignment::Kind::MediaKey:
      stored.page = MacroPageMediaKey;
      stored.funcsel = static_cast<std::int32_t>(assignment.mediaKey);
      break;
    case KeyAssignment::Kind::Combination:
      stored.page = MacroPageFunctionKey;
      stored.cmbsel = static_cast<std::int32_t>(assignment.combination);
      break;
    case KeyAssignment::Kind::Macro:
      stored.page = MacroPageRecord;
      stored.playmode = assignment.playMode;
      // The macro page needs the row of the slot's group as well as the play mode.
      stored.gpsel = assignment.groupRow;
      break;
  }
  return stored;
}

}  // namespace kb
