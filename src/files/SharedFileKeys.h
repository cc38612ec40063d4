#pragma once

// The state values of config.xml and macro.xml that their stores share with the keyboard
// logic, the keyboard panel and the key dialog, each declared once with its element type,
// channel and count (see state/SharedKeys.h for the others). All are unnamed: peers by
// channel and element type.

#include "files/MacroRecordGroup.h"
#include "records/ConfigRecords.h"
#include "records/MacroRecords.h"
#include "state/ShapeList.h"
#include "state/ShapeType.h"

namespace kb {

// config.xml: the keyboard's USB identity.
using IdentityValue = ShapeType<UsbInfo, 1, 1, 1>;
// config.xml: the media keys the key dialog offers.
using MediaKeysValue = ShapeType<MacroFuncKey, 1, 1, 1>;
// config.xml: the key combinations the key dialog offers as function keys.
using FunctionKeysValue = ShapeType<MacroCombKey, 1, 1, 0>;

// macro.xml: the key dialog's settings (page, choices, delay mode, selected group).
using MacroSettingsValue = ShapeType<MacroRecordParam, 1, 1, 1>;
// macro.xml: the macro groups, the user's macro library.
using MacroGroupList = ShapeList<MacroRecordGroup, 1>;

// The macro groups read from the keyboard's slots. Only the keyboard logic holds it: it
// publishes to itself, so that the merge into the library runs on the dispatcher thread.
using SlotGroupList = ShapeList<MacroRecordGroup, 3>;

}  // namespace kb
