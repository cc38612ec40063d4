#pragma once

// What the emulated keyboard is expected to receive: the request frame of a read, the frame
// of a write, the reads of a whole connect sequence, and the payload a report carried.

#include "device/FeatureCommand.h"
#include "device/FeatureReport.h"
#include "emulator/KeyboardModel.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kb::test {

// The request frame of a read.
inline FrameHeader readRequest(std::uint8_t command, std::uint8_t index, std::uint16_t length) {
  return {0, length, static_cast<std::uint8_t>(command | kReadRequestBit), index};
}

inline FrameHeader writeFrame(std::uint8_t command, std::uint8_t index, std::uint16_t length,
                              std::uint32_t offset = 0) {
  return {offset, length, command, index};
}

// The reads of a full connect sequence against the model, in order.
inline std::vector<FrameHeader> connectReads(const KeyboardModel& model) {
  std::vector<FrameHeader> reads{readRequest(CmdDeviceInfo, 0, 90)};
  const unsigned modes = model.deviceInfo.modeCount;
  for (unsigned mode = 0; mode < modes; ++mode)
    reads.push_back(readRequest(CmdModeAttributes, static_cast<std::uint8_t>(mode), 62));
  reads.push_back(readRequest(CmdColourSet, 0, 1));
  for (unsigned profile = 0; profile < model.deviceInfo.profileCount; ++profile) {
    for (unsigned mode = 0; mode < modes; ++mode)
      reads.push_back(
          readRequest(CmdModeRegister, static_cast<std::uint8_t>(profile * modes + mode), 9));
    reads.push_back(readRequest(CmdProfileMode, static_cast<std::uint8_t>(profile), 1));
  }
  reads.push_back(readRequest(CmdCurrentProfile, 0, 1));
  reads.push_back(readRequest(CmdKeyCodes, 0, 218));
  for (const macro_code_t code : model.keyCodes) {
    if (code.playsMacroSlot() && code.value() < model.deviceInfo.macroSlotCount)
      reads.push_back(readRequest(CmdMacroSlot, static_cast<std::uint8_t>(code.value()), 367));
  }
  // The set number read from the keyboard makes the logic read that set's colours.
  reads.push_back(readRequest(CmdKeyColours, model.colourSet, 432));
  return reads;
}

// The payload bytes a report carried (as many as its length field says).
inline std::vector<std::uint8_t> payloadOf(const FeatureReport& report) {
  const auto data = frameData(report);
  const std::size_t length = std::min<std::size_t>(readFrameHeader(report).length, data.size());
  return {data.begin(), data.begin() + static_cast<std::ptrdiff_t>(length)};
}

}  // namespace kb::test
