#pragma once

// The state values that the keyboard logic, the keyboard panel and the key dialog share,
// each declared once with its element type, channel, count and zero fill. Values are peers
// when channel, name and element type agree, and a mismatch compiles and links nothing, so
// every peer builds its values from these declarations only. The values of the two files'
// stores are declared in files/SharedFileKeys.h.
//
// Unnamed values are peers by channel and element type; each holder default-constructs one.
//
// Named values (channel 0) are peers by name; SharedKeys bundles them, and each side builds
// one record:
//
//   SharedKeys keys(false);  // user interface: copy whatever peers already hold
//   SharedKeys keys(true);   // keyboard logic: keep the construction contents below
//
// Contents at construction: recordEnable, factoryReset, notifyMask, linkState, linkProgress one
// int 0;
// selectingKeys one cleared _reg_mode_t; modeAttr and profileIndex empty; ledSelection one empty
// vector. selectingKeys and linkProgress coalesce (ShapeBase::setCoalescing): while a change of it
// waits behind a keyboard command in progress, the next one replaces it.

#include "records/CoordButtonInfo.h"
#include "records/KeyboardRecords.h"
#include "state/ShapeType.h"
#include "state/ShapeVector.h"

namespace kb {

// The keyboard connection: 0 none, kConnectionRefused, otherwise the handles open.
using ConnectionValue = ShapeType<int, 1000, 1, 1>;
// The colour of every key of the current colour set, by key position.
using KeyColoursValue = ShapeType<rgba_t, 1000, 108, 1>;
// "customIndex": the colour set, that is which of the keyboard's per-key colour sets is current.
using CustomIndexValue = ShapeType<int, 1001, 1, 1>;
// The key dialog's request to give one key a function, a key combination or a macro.
using AssignmentRequestValue = ShapeType<macrokey_pack_t, 10000, 1, 1>;
// What every key does now (its own function, another key, a macro slot), by key position.
using KeyCodesValue = ShapeType<macro_code_t, 2, 109, 1>;
// The keyboard's own description of itself (firmware, counts), as read at connect.
using DeviceInfoValue = ShapeType<KbDeviceInfo, 1002, 1, 1>;

struct SharedKeys {
  static constexpr const char* kRecordEnable = "record.Enable";
  static constexpr const char* kFactoryReset = "kb.factor.reset";
  static constexpr const char* kNotifyMask = "kb.notify.mask";
  static constexpr const char* kSelectingKeys = "custom.selecting.keys";
  static constexpr const char* kModeAttr = "custom.mode.attr";
  static constexpr const char* kProfileIndex = "kb.profile.index";
  static constexpr const char* kLedSelection = "custom.led.sel";
  static constexpr const char* kLinkState = "kb.link.state";
  static constexpr const char* kLinkProgress = "kb.link.progress";

  // Macro recording dialog open (1) or not.
  using RecordEnableValue = ShapeType<int, -1, 1, 0>;
  // A request word: every write asks the keyboard logic for one command.
  using RequestWordValue = ShapeType<int, -1, 1, 0>;
  // "selectingKeys": the mode register (the settings) of the current profile's current mode.
  using SelectingKeysValue = ShapeType<_reg_mode_t, -1, 1, 0>;
  // The lighting modes; the selected index is the current mode.
  using ModeAttrValue = ShapeType<_mode_attr_t, -1, 1, 0>;
  // "profileIndex": the profiles; the selected index is the current profile.
  using ProfileIndexValue = ShapeType<_profile_attr_t, -1, 1, 0>;
  // The keys picked on the lighting picture.
  using LedSelectionValue = ShapeVector<CoordButtonInfo, -1>;
  // A LinkState: what the keyboard logic knows of the keyboard, published by the logic.
  using LinkStateValue = ShapeType<int, -1, 1, 0>;
  // How far the connect sequence in progress has read the keyboard, in percent.
  using LinkProgressValue = ShapeType<int, -1, 1, 0>;

  explicit SharedKeys(bool keepOwn);

  RecordEnableValue recordEnable;
  RequestWordValue factoryReset;  // restore the factory settings
  RequestWordValue notifyMask;    // clear the key masks
  SelectingKeysValue selectingKeys;
  ModeAttrValue modeAttr;
  ProfileIndexValue profileIndex;
  LedSelectionValue ledSelection;
  LinkStateValue linkState;
  LinkProgressValue linkProgress;
};

}  // namespace kb
