#pragma once

// Which of the key dialog's choices stands for what a key does now (KeyAssignment.h tells
// the kinds apart): another key opens the single-key page, a media key the media-key page, a
// key combination the function-key page, a macro the macro page with the group of its slot
// and its play mode. A key with its own function leaves the stored choices as they are.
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
