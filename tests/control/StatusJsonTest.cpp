/*
 * Pins the two renderings of a KeyboardStatus. statusJson must reproduce a fixed document byte for
 * byte, including field order, indentation and the spelling of each field. statusText must list
 * only the reassigned keys, each described in words.
 */
#include "control/KeyboardStatus.h"

#include <gtest/gtest.h>

#include <string>

namespace kb {
namespace {

// The JSON document is what scripts read: its fields, their order and their spelling stay.
TEST(StatusJson, HasTheStableFieldsAndSurvivesNamesThatAreNotUtf8) {
  KeyboardStatus status;
  status.link = LinkState::Connected;
  // IDs are written as four hex digits without a prefix, so 0x0001 keeps its leading zeros as
  // "0001".
  status.vendorId = 0x1209;
  status.productId = 0x0001;
  status.macroSlotCount = 10;
  status.profiles = {"P0", "P1"};
  status.currentProfile = 1;
  // Each flag bit set on a mode becomes one word in "flags". The 0xFF byte is not valid UTF-8 and
  // must come out as the replacement character.
  status.modes = {{"Static", ModeForeColour | ModeForeBrightness}, {"bad \xff name", 0}};
  status.currentMode = 0;
  status.settings.foreBrightness = 200;
  status.settings.setForeColourValue(0x332211);  // red lowest: RRGGBB 112233
  status.colourSet = 2;
  // Fields never set, such as speed and background colour, must still appear, as 0, false or
  // "000000".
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

// The text lists only the keys that do something else, in words.
TEST(StatusText, NamesOnlyTheReassignedKeys) {
  KeyboardStatus status;
  status.link = LinkState::Connected;
  // Keys are numbered from 0 and "keys: 5" counts all five. Key 0 keeps its own function and is
  // not listed. Usage 0x05 gets a name, 0xE9 only its number, 0x1E9 becomes a media key in four
  // hex digits, and slot base 3 becomes the macro in slot 3.
  status.keyCodes = {macro_code_t::make(MacroCodeOwnFunction, 0),
                     macro_code_t::make(MacroCodeKey, 0x05), macro_code_t::make(MacroCodeKey, 0xE9),
                     macro_code_t::make(MacroCodeKey, 0x1E9),
                     macro_code_t::make(MacroCodeSlotBase, 3)};
  const std::string text = statusText(status);
  // Everything from "keys: " onward must match in full, so the key list ends the text.
  const std::string keys = text.substr(text.find("keys: "));
  EXPECT_EQ(keys,
            "keys: 5, reassigned:\n"
            "  key 1: the key B\n"
            "  key 2: the key with usage 0xE9\n"
            "  key 3: the media key 0x01E9\n"
            "  key 4: the macro in slot 3\n");

  // With no reassigned key the list reads "none".
  status.keyCodes = {macro_code_t::make(MacroCodeOwnFunction, 0)};
  EXPECT_NE(statusText(status).find("keys: 1, reassigned:\n  none\n"), std::string::npos);
}

}  // namespace
}  // namespace kb
