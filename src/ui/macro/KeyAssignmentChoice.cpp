#include "ui/macro/KeyAssignmentChoice.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "keyboard/MacroSlotEncoder.h"
#include "records/KeyTable.h"

namespace kb {
namespace {

constexpr std::uint16_t kCodeValueMask = 0x0FFF;
constexpr std::uint16_t kKeyPageUsages = 0x100;

void chooseKey(MacroRecordParam& choices, std::uint16_t value,
               std::span<const MacroFuncKey> mediaKeys) {
  for (std::size_t i = 0; i < mediaKeys.size(); ++i) {
    if ((static_cast<std::uint16_t>(mediaKeys[i].code) & kCodeValueMask) == value) {
      choices.page = MacroPageMediaKey;
      choices.funcsel = static_cast<std::int32_t>(i);
      return;
    }
  }
  choices.page = MacroPageSingleKey;
  choices.singlekey =
      value < kKeyPageUsages ? keyByHidUsage(static_cast<std::uint8_t>(value)).code() : 0;
}

// The combination whose slot record equals the one the group gives, if any.
std::optional<std::size_t> combinationOf(const MacroRecordGroup& group,
                                         std::span<const MacroCombKey> combinations) {
  macrokey_pack_t fromGroup{};
  buildMacroRequest(fromGroup, 0, group.name(), group.repeat(), group.items(), 1);
  for (std::size_t i = 0; i < combinations.size(); ++i) {
    macrokey_pack_t fromCombination{};
    buildFunctionKeyRequest(fromCombination, 0, combinations[i]);
    if (fromCombination.record == fromGroup.record) return i;
  }
  return std::nullopt;
}

void chooseSlot(MacroRecordParam& choices, macro_code_t code,
                const std::list<MacroRecordGroup>& groups,
                std::span<const MacroCombKey> combinations) {
  const auto group =
      std::find_if(groups.begin(), groups.end(), [&](const MacroRecordGroup& candidate) {
        return candidate.id() == static_cast<std::int32_t>(code.value());
      });
  if (group != groups.end() && code.type() == MacroCodeSlotBase) {
    if (const auto combination = combinationOf(*group, combinations)) {
      choices.page = MacroPageFunctionKey;
      choices.cmbsel = static_cast<std::int32_t>(*combination);
      return;
    }
  }
  choices.page = MacroPageRecord;
  choices.playmode = code.type() == MacroCodeMacroFirstPlayMode ? 0 : code.type() - 2;
  choices.gpsel =
      group == groups.end() ? -1 : static_cast<std::int32_t>(std::distance(groups.begin(), group));
}

}  // namespace

std::optional<MacroRecordParam> choicesForAssignment(macro_code_t code, MacroRecordParam stored,
                                                     const std::list<MacroRecordGroup>& groups,
                                                     std::span<const MacroFuncKey> mediaKeys,
                                                     std::span<const MacroCombKey> combinations) {
  switch (code.type()) {
    case MacroCodeOwnFunction:
      return std::nullopt;
    case MacroCodeKey:
      chooseKey(stored, code.value(), mediaKeys);
      return stored;
    default:
      chooseSlot(stored, code, groups, combinations);
      return stored;
  }
}

}  // namespace kb
