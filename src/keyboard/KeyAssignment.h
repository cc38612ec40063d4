#pragma once

// What one entry of the keyboard's key code table makes a key do, told apart with the lists
// that give its parts a meaning:
//
//   own function      -> OwnFunction
//   another key       -> Key, the key table's row for the usage (row 0 when none has it)
//   a media key       -> MediaKey, the media key with that code
//   a macro slot      -> Combination, when the slot's group holds exactly a key combination's
//                        events; else Macro, with the group that stands for the slot (if any)
//                        and the play mode of the entry's type
//
// The key dialog opens on the choice this names; the key picture labels the key with it.
// Only plain records: no state value is touched here.

#include <cstddef>
#include <cstdint>
#include <list>
#include <span>

#include "files/MacroRecordGroup.h"
#include "records/ConfigRecords.h"
#include "records/KeyTable.h"
#include "records/KeyboardRecords.h"

namespace kb {

struct KeyAssignment {
  enum class Kind { OwnFunction, Key, MediaKey, Combination, Macro };

  Kind kind = Kind::OwnFunction;
  std::uint16_t value = 0;                  // the entry's value: a usage, a media key code, a slot
  const KeyTableRow* key = nullptr;         // Key: the row of the usage
  std::size_t mediaKey = 0;                 // MediaKey: index in the media keys
  std::size_t combination = 0;              // Combination: index in the combinations
  const MacroRecordGroup* group = nullptr;  // Macro, Combination: the group of the slot
  std::int32_t groupRow = -1;               // its row in the group list, -1 when there is none
  std::int32_t playMode = 0;                // Macro: the key dialog's play mode
};

// Usages of the keyboard page lie below this; a key entry's value at or above it is a media
// key's code.
inline constexpr std::uint16_t kKeyPageUsageEnd = 0x100;

KeyAssignment resolveKeyAssignment(macro_code_t code, const std::list<MacroRecordGroup>& groups,
                                   std::span<const MacroFuncKey> mediaKeys,
                                   std::span<const MacroCombKey> combinations);

}  // namespace kb
