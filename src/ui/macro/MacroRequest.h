#pragma once

// The key-assignment requests that the macro dialog sends to the keyboard logic, built from
// the page the user closes it on. Each builder writes into a request that may hold an earlier
// one; the slot record is cleared first, so no event of an earlier request travels again.
//
//   macrokey_pack_t request{};
//   buildMacroRequest(request, key.position, group.name(), repeat, group.items(), playmode);
//
// Only plain records: no state value is touched here.

#include <cstdint>
#include <list>
#include <string_view>

#include "records/ConfigRecords.h"
#include "records/KeyboardRecords.h"
#include "records/MacroRecords.h"

namespace kb {

// The key gets its own function back.
void buildRestoreRequest(macrokey_pack_t& request, std::int32_t keyPosition);

// A recorded macro. The events are the first 109 items; eventCount is the number written.
// Play mode 0 gives type 1, 1 gives type 3, n gives n + 2 with a repeat count of 0.
void buildMacroRequest(macrokey_pack_t& request, std::int32_t keyPosition, std::string_view name,
                       std::int32_t repeat, const std::list<MacroRecordGpItem>& items,
                       std::int32_t playmode);

// Another key: its macro code (scan code, 0x100 when extended) becomes its HID usage.
void buildSingleKeyRequest(macrokey_pack_t& request, std::int32_t keyPosition,
                           std::int32_t keyCode);

// A media key: its code's low 16 bits.
void buildMediaKeyRequest(macrokey_pack_t& request, std::int32_t keyPosition,
                          const MacroFuncKey& mediaKey);

// A key combination: all presses in order, then all releases in reverse order, 100 ms apart.
// At most 54 keys are taken, so that every key pressed is released again within the 109
// events a slot holds.
void buildFunctionKeyRequest(macrokey_pack_t& request, std::int32_t keyPosition,
                             const MacroCombKey& combination);

}  // namespace kb
