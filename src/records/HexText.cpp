/*
 * Writes bytes as two lower-case hexadecimal digits each, high half first. It reads such text back
 * and checks all of it before writing to the destination.
 */
#include "records/HexText.h"

#include <algorithm>
#include <vector>

namespace kb {
namespace {

constexpr char kDigits[] = "0123456789abcdef";

int digitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string hexText(std::span<const std::uint8_t> bytes) {
  std::string text;
  text.reserve(2 * bytes.size());
  for (const std::uint8_t byte : bytes) {
    // The high nibble comes first: 0xA5 becomes "a5".
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}

bool readHexText(std::string_view text, std::span<std::uint8_t> bytes) {
  if (text.size() != 2 * bytes.size()) return false;
  // The text is decoded into a scratch vector, so a bad digit late in the text leaves bytes
  // unchanged.
  std::vector<std::uint8_t> read(bytes.size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    const int high = digitValue(text[2 * i]);
    const int low = digitValue(text[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    read[i] = static_cast<std::uint8_t>(high << 4 | low);
  }
  std::copy(read.begin(), read.end(), bytes.begin());
  return true;
}

std::string hexWord(std::uint16_t value) {
  // The most significant byte comes first, whatever the host's byte order: 0x1A2B gives "1a2b".
  const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value >> 8),
                                 static_cast<std::uint8_t>(value & 0xFF)};
  return hexText(bytes);
}

}  // namespace kb
