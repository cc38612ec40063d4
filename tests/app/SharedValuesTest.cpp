// The peers as the program builds them (the two stores, the keyboard logic, the keyboard
// panel, the key dialog's editor and the command line's control), looked at through the state
// registry: every shared value is held by exactly the peers that exchange it, so a peer that
// declared a value on another channel, name or element type would be missing from its list.

#include "control/KeyboardControl.h"
#include "device/HidDevice.h"
#include "emulator/EmulatorHidBackend.h"
#include "files/ConfigStore.h"
#include "files/MacroStore.h"
#include "files/SharedFileKeys.h"
#include "keyboard/KeyboardLogic.h"
#include "state/ShapeDispatcher.h"
#include "state/ShapeElement.h"
#include "state/SharedKeys.h"
#include "support/Settle.h"
#include "support/TempFolder.h"
#include "ui/macro/MacroEditor.h"
#include "ui/panel/KeyboardUi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace kb {
namespace {

// The key of the values built as Value, with the name given (or none).
template <class Value>
ShapeBase::Key keyOf(const char* name = nullptr) {
  return ShapeBase::keyFor(name, shapeTypeName<typename Value::Element>(), Value::kChannel);
}

class SharedValues : public testing::Test {
 protected:
  ~SharedValues() override { test::settle(); }

  // The peers whose memory holds the values linked under key, sorted; "other" for a value
  // that none of them holds.
  std::vector<std::string> holdersUnder(const ShapeBase::Key& key) const {
    std::vector<std::string> holders;
    for (const ShapeBase* value : ShapeDispatcher::instance().linkedUnder(key))
      holders.push_back(peerHolding(value));
    std::sort(holders.begin(), holders.end());
    return holders;
  }

  test::TempFolder folder;
  ConfigStore config;
  MacroStore macros{folder / "macro.xml"};
  EmulatorHidBackend backend;  // no keyboard plugged
  HidDevice device{backend};
  KeyboardLogic logic{device, std::chrono::milliseconds(1)};
  KeyboardUi panel;
  MacroEditor editor{5};
  KeyboardControl control;

 private:
  template <class Peer>
  static bool holds(const Peer& peer, const ShapeBase* value) {
    const auto* begin = reinterpret_cast<const char*>(&peer);
    const auto* at = reinterpret_cast<const char*>(value);
    return at >= begin && at < begin + sizeof(Peer);
  }

  std::string peerHolding(const ShapeBase* value) const {
    if (holds(config, value)) return "config";
    if (holds(macros, value)) return "macros";
    if (holds(logic, value)) return "logic";
    if (holds(panel, value)) return "panel";
    if (holds(editor, value)) return "editor";
    if (holds(control, value)) return "control";
    return "other";
  }
};

TEST_F(SharedValues, EachValueHasExactlyItsHolders) {
  using Holders = std::vector<std::string>;
  const Holders logicAndPanel = {"logic", "panel"};
  const Holders controlLogicAndPanel = {"control", "logic", "panel"};
  const struct {
    const char* value;
    ShapeBase::Key key;
    Holders holders;
  } cases[] = {
      {"connection", keyOf<ConnectionValue>(), {"logic"}},
      {"device info", keyOf<DeviceInfoValue>(), {"control", "logic"}},
      {"key colours", keyOf<KeyColoursValue>(), logicAndPanel},
      {"customIndex", keyOf<CustomIndexValue>(), controlLogicAndPanel},
      {"assignment request", keyOf<AssignmentRequestValue>(), {"editor", "logic"}},
      {"key codes", keyOf<KeyCodesValue>(), {"control", "editor", "logic", "panel"}},
      {SharedKeys::kRecordEnable, keyOf<SharedKeys::RecordEnableValue>(SharedKeys::kRecordEnable),
       controlLogicAndPanel},
      {SharedKeys::kFactoryReset, keyOf<SharedKeys::RequestWordValue>(SharedKeys::kFactoryReset),
       controlLogicAndPanel},
      {SharedKeys::kNotifyMask, keyOf<SharedKeys::RequestWordValue>(SharedKeys::kNotifyMask),
       controlLogicAndPanel},
      {SharedKeys::kSelectingKeys,
       keyOf<SharedKeys::SelectingKeysValue>(SharedKeys::kSelectingKeys), controlLogicAndPanel},
      {SharedKeys::kModeAttr, keyOf<SharedKeys::ModeAttrValue>(SharedKeys::kModeAttr),
       controlLogicAndPanel},
      {SharedKeys::kProfileIndex, keyOf<SharedKeys::ProfileIndexValue>(SharedKeys::kProfileIndex),
       controlLogicAndPanel},
      {SharedKeys::kLedSelection, keyOf<SharedKeys::LedSelectionValue>(SharedKeys::kLedSelection),
       controlLogicAndPanel},
      {SharedKeys::kLinkState,
       keyOf<SharedKeys::LinkStateValue>(SharedKeys::kLinkState),
       {"control", "editor", "logic", "panel"}},
      {SharedKeys::kLinkProgress, keyOf<SharedKeys::LinkProgressValue>(SharedKeys::kLinkProgress),
       controlLogicAndPanel},
      {"identity", keyOf<IdentityValue>(), {"config"}},
      {"media keys", keyOf<MediaKeysValue>(), {"config", "editor", "panel"}},
      {"function keys", keyOf<FunctionKeysValue>(), {"config", "editor", "panel"}},
      {"macro settings", keyOf<MacroSettingsValue>(), {"editor", "macros", "panel"}},
      {"macro groups", keyOf<MacroGroupList>(), {"editor", "logic", "macros", "panel"}},
      {"slot groups", keyOf<SlotGroupList>(), {"logic"}},
  };
  for (const auto& c : cases) EXPECT_EQ(holdersUnder(c.key), c.holders) << c.value;
}

}  // namespace
}  // namespace kb
