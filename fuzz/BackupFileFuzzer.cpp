// The backup file: any bytes, read as a restore reads a file. A refusal must say why; what was
// read must come back unchanged after it is written and read again.

#include "FuzzCheck.h"
#include "files/BackupFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const kb::BackupFileRead read = kb::parseBackup(text);
  if (!read.ok()) {
    kb::fuzz::check(!read.message.empty(), "a refused backup file without a reason");
    return 0;
  }
  const std::string written = kb::formatBackup(read.snapshot);
  kb::fuzz::check(kb::fuzz::isUtf8(written), "a written backup file is not UTF-8");
  const kb::BackupFileRead again = kb::parseBackup(written);
  kb::fuzz::check(again.ok(), "a written backup file does not read");
  kb::fuzz::check(again.snapshot == read.snapshot, "a written backup file reads back differently");
  return 0;
}
