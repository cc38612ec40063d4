#pragma once

// What tests compare of an emulated keyboard's own state, a change of all of it, and the
// writes it received.

#include "device/FeatureCommand.h"
#include "emulator/KeyboardEmulator.h"
#include "emulator/KeyboardModel.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include <string>
#include <utility>

namespace kb::test {

template <typename Record>
inline std::string bytesOf(const Record* records, std::size_t count) {
  return {reinterpret_cast<const char*>(records), count * sizeof(Record)};
}

template <typename Table>
inline std::string bytesOf(const Table& table) {
  return bytesOf(table.data(), table.size());
}

// The first part of what a restore writes, byte for byte, in which two keyboards differ; empty
// when they hold the same.
inline std::string firstDifference(const KeyboardModel& a, const KeyboardModel& b) {
  using Part = std::string (*)(const KeyboardModel&);
  const std::pair<const char*, Part> parts[] = {
      {"registers", [](const KeyboardModel& m) { return bytesOf(m.registers); }},
      {"current modes", [](const KeyboardModel& m) { return bytesOf(m.currentModes); }},
      {"current profile", [](const KeyboardModel& m) { return bytesOf(&m.currentProfile, 1); }},
      {"colour sets",
       [](const KeyboardModel& m) {
         std::string bytes;
         for (const KeyboardModel::ColourSet& set : m.colourSets) bytes += bytesOf(set);
         return bytes;
       }},
      {"colour set", [](const KeyboardModel& m) { return bytesOf(&m.colourSet, 1); }},
      {"key codes", [](const KeyboardModel& m) { return bytesOf(m.keyCodes); }},
      {"macro slots", [](const KeyboardModel& m) { return bytesOf(m.macroSlots); }},
  };
  for (const auto& [name, bytes] : parts) {
    if (bytes(a) != bytes(b)) return name;
  }
  return {};
}

// Every table changed, as another program or a factory reset would leave them.
inline void changeEverything(KeyboardModel& model) {
  for (_reg_mode_t& reg : model.registers) reg.backBrightness ^= 0x55;
  model.currentModes = {0, 0, 0};
  model.currentProfile = 2;
  for (KeyboardModel::ColourSet& set : model.colourSets) set[5] = {9, 9, 9, 9};
  model.colourSet = 0;
  model.keyCodes.fill(macro_code_t{});
  model.macroSlots.assign(model.macroSlots.size(), MacroSlotRecord{});
}

// The writes in the keyboard's report log.
inline std::size_t writesIn(const KeyboardEmulator& keyboard) {
  const std::vector<FrameHeader> headers = keyboard.receivedHeaders();
  return std::count_if(headers.begin(), headers.end(), [](const FrameHeader& header) {
    return (header.command & kReadRequestBit) == 0;
  });
}

}  // namespace kb::test
