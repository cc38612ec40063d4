#pragma once

// Which of the key dialog's choices stands for what a key does now, read from its entry of
// the keyboard's key code table:
//
//   own function      -> nothing: the dialog opens on the stored choices
//   another key       -> single-key page, that key
//   a media key       -> media-key page, the media key with that code
//   a macro slot      -> the key combination whose events the slot's group holds (function-key
//                        page), else the macro page with the group that stands for the slot
//                        and the play mode of the entry's type
//
// Only plain records: no state value is touched here.

#include <list>
#include <optional>
#include <span>

#include "files/MacroRecordGroup.h"
#include "records/ConfigRecords.h"
#include "records/KeyboardRecords.h"
#include "records/MacroRecords.h"

namespace kb {

// The stored choices changed to show `code`; nothing when the key has its own function.
std::optional<MacroRecordParam> choicesForAssignment(macro_code_t code, MacroRecordParam stored,
                                                     const std::list<MacroRecordGroup>& groups,
                                                     std::span<const MacroFuncKey> mediaKeys,
                                                     std::span<const MacroCombKey> combinations);

}  // namespace kb
