#pragma once

// An emulated keyboard's contents for the system tests.

#include "emulator/KeyboardModel.h"

namespace kb {

// A keyboard whose every table differs from zero, so that a table written without having been
// read shows in what the keyboard ends up holding.
inline KeyboardModel saneKeyboard() {
  KeyboardModel model = KeyboardModel::factoryDefaults();
  for (std::size_t key = 0; key < model.keyCodes.size(); ++key)
    model.keyCodes[key] = macro_code_t::make(MacroCodeKey, 0x04 + key % 40);
  for (std::size_t set = 0; set < model.colourSets.size(); ++set) {
    for (std::size_t key = 0; key < model.colourSets[set].size(); ++key)
      model.colourSets[set][key] = {static_cast<std::uint8_t>(key), static_cast<std::uint8_t>(set),
                                    7, 255};
  }
  for (std::size_t r = 0; r < model.registers.size(); ++r) {
    model.registers[r].foreBrightness = static_cast<std::uint8_t>(10 + r);
    model.registers[r].foreColour[0] = static_cast<std::uint8_t>(r);
  }
  model.currentProfile = 1;
  model.currentModes[1] = 3;
  model.colourSet = 2;
  MacroSlotRecord record{};
  record.setName("Paste");
  record.repeat = 1;
  record.eventCount = 2;
  record.events[0].usage = 0x19;
  record.events[0].setPressed(true);
  record.events[1].usage = 0x19;
  model.macroSlots[2] = record;
  model.keyCodes[12] = macro_code_t::make(MacroCodeSlotBase, 2);
  return model;
}

}  // namespace kb
