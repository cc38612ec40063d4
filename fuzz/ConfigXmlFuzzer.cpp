// config.xml: any bytes, loaded as the program loads the file, then read into records.

#include "FuzzCheck.h"
#include "files/ConfigFile.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pugi::xml_document document;
  if (!document.load_buffer(data, size)) return 0;
  const kb::ConfigContents contents = kb::readConfigDocument(document);
  for (const kb::MacroFuncKey& key : contents.mediaKeys)
    kb::fuzz::check(!key.name.empty(), "a media key without a name was kept");
  return 0;
}
