#pragma once

// Encodes key-assignment requests in the keyboard's format: the key code's type and value,
// and for a macro the slot record with its events (MacroSlotDecoder.h reads slots back). The
// macro dialog builds them from the page the user closes it on. Each builder writes into a
// request that may hold an earlier one; the slot record is cleared first, so no event of an
// earlier request travels again.
//
//   macrokey_pack_t request{};
//   buildMacroRequest(request, key.position, group.name(), repeat, group.items(), playmode);
//
// Only plain records: no state value is touched here.

#include <cstddef>
#include <cstdint>
#include <list>
#include <string_view>

#include "records/ConfigRecords.h"
#include "records/KeyboardRecords.h"
#include "records/MacroRecords.h"

namespace kb {

// Whether a sequence of that many events fits into a macro slot.
bool fitsInSlot(std::size_t eventCount);

// The events a key combination takes: a press and a release per key.
std::size_t combinationEventCount(const MacroCombKey& combination);

// Events beyond what a slot holds (109) are cut; so that the slot never leaves a key held
// down, the cut is made early enough that a release of every key still held fits after it.

// The key gets its own function back.
void buildRestoreRequest(macrokey_pack_t& request, std::int32_t keyPosition);

// A recorded macro, an event per item; a key the items leave held down is released at the
// end. eventCount is the number written.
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
void buildFunctionKeyRequest(macrokey_pack_t& request, std::int32_t keyPosition,
                             const MacroCombKey& combination);

}  // namespace kb
