/*
 * Classifies one entry of the key code table by its type. Own-function entries are left as they
 * are. Key entries are matched against the media keys before the key table. Slot entries are
 * matched to the group whose id equals the value, and then to a key combination whose encoded
 * record equals that group's.
 */
#include "keyboard/KeyAssignment.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "keyboard/MacroSlotEncoder.h"

namespace kb {
namespace {

constexpr std::uint16_t kCodeValueMask = 0x0FFF;

void resolveKey(KeyAssignment& assignment, std::span<const MacroFuncKey> mediaKeys) {
  for (std::size_t i = 0; i < mediaKeys.size(); ++i) {
    // Only the low 12 bits of a media key's code are compared with the value; the first media key
    // that matches wins.
    if ((static_cast<std::uint16_t>(mediaKeys[i].code) & kCodeValueMask) == assignment.value) {
      assignment.kind = KeyAssignment::Kind::MediaKey;
      assignment.mediaKey = i;
      return;
    }
  }
  assignment.kind = KeyAssignment::Kind::Key;
  // A value at or above kKeyPageUsageEnd that no media key matched falls back to the key table's
  // first row.
  assignment.key = assignment.value < kKeyPageUsageEnd
                       ? &keyByHidUsage(static_cast<std::uint8_t>(assignment.value))
                       : &keyTable()[0];
}

// The combination whose slot record equals the one the group gives, if any.
std::optional<std::size_t> combinationOf(const MacroRecordGroup& group,
                                         std::span<const MacroCombKey> combinations) {
  // Both sides are built as requests for slot 0 and only their records are compared, so the slot
  // number never makes them differ.
  macrokey_pack_t fromGroup{};
  buildMacroRequest(fromGroup, 0, group.name(), group.repeat(), group.items(), 1);
  for (std::size_t i = 0; i < combinations.size(); ++i) {
    macrokey_pack_t fromCombination{};
    buildFunctionKeyRequest(fromCombination, 0, combinations[i]);
    if (fromCombination.record == fromGroup.record) return i;
  }
  return std::nullopt;
}

void resolveSlot(KeyAssignment& assignment, std::uint8_t type,
                 const std::list<MacroRecordGroup>& groups,
                 std::span<const MacroCombKey> combinations) {
  const auto group =
      std::find_if(groups.begin(), groups.end(), [&](const MacroRecordGroup& candidate) {
        return candidate.id() == static_cast<std::int32_t>(assignment.value);
      });
  // When no group has the id, group stays null and groupRow stays -1, and the entry resolves as
  // Macro.
  if (group != groups.end()) {
    assignment.group = &*group;
    assignment.groupRow = static_cast<std::int32_t>(std::distance(groups.begin(), group));
  }
  // A combination is written with the second play mode only.
  if (assignment.group && type == MacroCodeSlotBase) {
    if (const auto combination = combinationOf(*assignment.group, combinations)) {
      assignment.kind = KeyAssignment::Kind::Combination;
      assignment.combination = *combination;
      return;
    }
  }
  assignment.kind = KeyAssignment::Kind::Macro;
  // The first play-mode type gives 0; any other slot type gives its type minus 2.
  assignment.playMode = type == MacroCodeMacroFirstPlayMode ? 0 : type - 2;
}

}  // namespace

KeyAssignment resolveKeyAssignment(macro_code_t code, const std::list<MacroRecordGroup>& groups,
                                   std::span<const MacroFuncKey> mediaKeys,
                                   std::span<const MacroCombKey> combinations) {
  KeyAssignment assignment;
  assignment.value = code.value();
  switch (code.type()) {
    case MacroCodeOwnFunction:
      break;
    case MacroCodeKey:
      resolveKey(assignment, mediaKeys);
      break;
    default:
      resolveSlot(assignment, code.type(), groups, combinations);
      break;
  }
  return assignment;
}

}  // namespace kb
