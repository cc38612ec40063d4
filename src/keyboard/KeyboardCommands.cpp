/*
 * Puts each keyboard command onto the feature-report transport. Every read goes through readInto
 * and every write through send, and each checks that the transport moved exactly the requested
 * length. The record helpers take that length from the record's type. The table commands take it
 * from the byte size of the span. Writes aimed at the current profile or colour set pass index 0,
 * and the control block is addressed through the offset argument instead of the index.
 */
#include "keyboard/KeyboardCommands.h"

#include "device/FeatureCommand.h"
#include "device/FeatureTransport.h"

#include <cstring>
#include <vector>

namespace kb {
namespace {

// Reads into a scratch buffer first, so a failed or short read changes nothing.
bool readInto(HidDevice& device, std::uint8_t command, unsigned index, void* destination,
              std::size_t size) {
  std::vector<std::uint8_t> buffer(size);
  const auto length = static_cast<std::uint32_t>(size);
  // Success needs the returned count to equal the requested length. A shorter read, or any other
  // result, leaves the destination as it was.
  if (readFeatureCommand(device, command, index, buffer.data(), length) != length) return false;
  std::memcpy(destination, buffer.data(), size);
  return true;
}

template <typename Record>
bool readRecord(HidDevice& device, std::uint8_t command, unsigned index, Record& record) {
  // The length is the record's own size, so the single-byte records (profile mode, current
  // profile, colour set) move exactly one byte.
  return readInto(device, command, index, &record, sizeof record);
}

bool send(HidDevice& device, std::uint8_t command, unsigned index, std::uint32_t offset,
          const void* payload, std::size_t size) {
  // An empty payload still goes out as one empty frame, and counts as a failure.
  const auto length = static_cast<std::uint32_t>(size);
  // Without the length check, an empty payload would pass, because the transport returns 0 and
  // that equals the length 0.
  return writeFeatureCommand(device, payload, command, index, offset, length) == length &&
         length > 0;
}

template <typename Record>
bool sendRecord(HidDevice& device, std::uint8_t command, unsigned index, const Record& record) {
  return send(device, command, index, 0, &record, sizeof record);
}

}  // namespace

bool readDeviceInfo(HidDevice& device, KbDeviceInfo& info) {
  return readRecord(device, CmdDeviceInfo, 0, info);
}

bool readModeAttributes(HidDevice& device, unsigned mode, _mode_attr_t& attributes) {
  return readRecord(device, CmdModeAttributes, mode, attributes);
}

bool readModeRegister(HidDevice& device, unsigned registerNumber, _reg_mode_t& reg) {
  return readRecord(device, CmdModeRegister, registerNumber, reg);
}

bool readProfileMode(HidDevice& device, unsigned profile, std::uint8_t& mode) {
  return readRecord(device, CmdProfileMode, profile, mode);
}

bool readCurrentProfile(HidDevice& device, std::uint8_t& profile) {
  return readRecord(device, CmdCurrentProfile, 0, profile);
}

bool readColourSet(HidDevice& device, std::uint8_t& set) {
  return readRecord(device, CmdColourSet, 0, set);
}

bool readKeyColours(HidDevice& device, unsigned set, std::span<rgba_t> colours) {
  // An empty span fails at once without a transfer, so a keyboard with no key colours never sends
  // a zero-length read.
  return !colours.empty() &&
         readInto(device, CmdKeyColours, set, colours.data(), colours.size_bytes());
}

bool readKeyCodes(HidDevice& device, std::span<macro_code_t> codes) {
  return !codes.empty() && readInto(device, CmdKeyCodes, 0, codes.data(), codes.size_bytes());
}

bool readMacroSlot(HidDevice& device, unsigned slot, MacroSlotRecord& record) {
  return readRecord(device, CmdMacroSlot, slot, record);
}

bool sendModeRegister(HidDevice& device, unsigned registerNumber, const _reg_mode_t& reg) {
  return sendRecord(device, CmdModeRegister, registerNumber, reg);
}

bool sendProfileMode(HidDevice& device, std::uint8_t mode) {
  return sendRecord(device, CmdProfileMode, 0, mode);
}

bool sendCurrentProfile(HidDevice& device, std::uint8_t profile) {
  return sendRecord(device, CmdCurrentProfile, 0, profile);
}

bool sendColourSet(HidDevice& device, std::uint8_t set) {
  return sendRecord(device, CmdColourSet, 0, set);
}

bool sendKeyColours(HidDevice& device, std::span<const rgba_t> colours) {
  return send(device, CmdKeyColours, 0, 0, colours.data(), colours.size_bytes());
}

bool sendKeyCodes(HidDevice& device, std::span<const macro_code_t> codes) {
  return send(device, CmdKeyCodes, 0, 0, codes.data(), codes.size_bytes());
}

bool sendMacroSlot(HidDevice& device, unsigned slot, const MacroSlotRecord& record) {
  return sendRecord(device, CmdMacroSlot, slot, record);
}

bool sendControlWord(HidDevice& device, ControlWord word, std::uint16_t value) {
  // The value goes low byte first: 0x1234 is sent as 0x34, then 0x12.
  const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value & 0xFF),
                                 static_cast<std::uint8_t>(value >> 8)};
  // The control word's number rides in the offset argument, with index 0 and a two-byte payload.
  return send(device, CmdDeviceControl, 0, word, bytes, sizeof bytes);
}

}  // namespace kb
