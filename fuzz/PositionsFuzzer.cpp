// A keyboard picture's positions file: any bytes, loaded as the program loads it, then read
// into keys; the same bytes as the text of a key's rect.

#include "FuzzCheck.h"
#include "files/KeyPositionsFile.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kb::parseKeyRect(std::string(reinterpret_cast<const char*>(data), size));
  pugi::xml_document document;
  if (!document.load_buffer(data, size)) return 0;
  const std::vector<kb::CoordButtonInfo> keys = kb::readKeyPositions(document);
  for (std::size_t i = 0; i < keys.size(); ++i)
    kb::fuzz::check(keys[i].position == static_cast<int>(i), "keys out of document order");
  return 0;
}
