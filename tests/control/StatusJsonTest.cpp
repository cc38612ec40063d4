#include "control/KeyboardStatus.h"

#include <gtest/gtest.h>

#include <string>

namespace kb {
namespace {

// The JSON document is what scripts read: its fields, their order and their spelling stay.
TEST(StatusJson, HasTheStableFieldsAndSurvivesNamesThatAreNotUtf8) {
  KeyboardStatus status;
  status.link = LinkState::Connected;
  status.vendorId = 0x1209;
  status.productId = 0x0001;
  status.macroSlotCount = 10;
  status.profiles = {"P0", "P1"};
  status.currentProfile = 1;
  status.modes = {{"Static", ModeForeColour | ModeForeBrightness}, {"bad \xff name", 0}};
  status.currentMode = 0;
  status.settings.foreBrightness = 200;
  status.settings.setForeColourValue(0x332211);  // red lowest: RRGGBB 112233
  status.colourSet = 2;
  status.keyCodes = {macro_code_t::make(1, 4)};
  const std::string expected = R"({
  "version": 1,
  "connection": "connected",
  "device": {
    "vendorId": "1209",
    "productId": "0001",
    "macroSlots": 10,
    "keys": 1
  },
  "profiles": [
    "P0",
    "P1"
  ],
  "currentProfile": 1,
  "modes": [
    {
      "name": "Static",
      "flags": [
        "foreground-colour",
        "foreground-brightness"
      ]
    },
    {
      "name": "bad � name",
      "flags": []
    }
  ],
  "currentMode": 0,
  "settings": {
    "foregroundBrightness": 200,
    "backgroundBrightness": 0,
    "speed": 0,
    "direction": 0,
    "automaticColour": false,
    "foregroundColour": "112233",
    "backgroundColour": "000000"
  },
  "colourSet": 2,
  "keys": [
    {
      "type": 1,
      "value": 4
    }
  ]
}
)";
  EXPECT_EQ(statusJson(status), expected);
}

}  // namespace
}  // namespace kb
