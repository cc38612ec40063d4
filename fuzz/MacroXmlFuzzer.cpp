// macro.xml: any bytes, loaded as the program loads the file and read into records; what was
// read must come back unchanged after it is written and read again.

#include "FuzzCheck.h"
#include "files/MacroFile.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

kb::MacroFileContents readText(const void* data, std::size_t size, bool& parsed) {
  pugi::xml_document document;
  parsed = static_cast<bool>(document.load_buffer(data, size));
  return parsed ? kb::readMacroDocument(document) : kb::MacroFileContents{};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bool parsed = false;
  const kb::MacroFileContents contents = readText(data, size, parsed);
  if (!parsed) return 0;
  const std::string written = kb::writeMacroDocument(contents);
  const kb::MacroFileContents again = readText(written.data(), written.size(), parsed);
  kb::fuzz::check(parsed, "a written macro file does not parse");
  kb::fuzz::check(again == contents, "a written macro file reads back differently");
  return 0;
}
