#pragma once

// Bytes as lower-case hexadecimal text, two digits a byte, and back: how a backup file and the
// differences of a restore show records that people rarely need to read field by field.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kb {

std::string hexText(std::span<const std::uint8_t> bytes);

// The bytes of a record, as hexText shows them.
template <typename Record>
std::string recordHex(const Record& record) {
  return hexText({reinterpret_cast<const std::uint8_t*>(&record), sizeof record});
}

// Fills bytes from text of exactly two hexadecimal digits (either case) per byte. False, with
// bytes left as they were, when the text has another length or any other character.
bool readHexText(std::string_view text, std::span<std::uint8_t> bytes);

// The four digits of a 16-bit number, as USB ids and key codes are written.
std::string hexWord(std::uint16_t value);

}  // namespace kb
