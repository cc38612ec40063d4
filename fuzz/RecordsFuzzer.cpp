// The keyboard's records as they come from a feature report: any bytes as device
// information, mode description, mode register, profile description and macro slot, with
// the device text read in a UTF-8 locale or in a non-UTF-8 one (first byte, bit 0).

#include "FuzzCheck.h"
#include "keyboard/MacroSlotDecoder.h"
#include "records/DeviceText.h"
#include "records/KeyboardRecords.h"

#include <algorithm>
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

using kb::fuzz::check;

// The record as a report's payload would fill it: the bytes given, the rest 0.
template <typename Record>
Record recordOf(const std::uint8_t* data, std::size_t size) {
  Record record{};
  std::memcpy(&record, data, std::min(size, sizeof record));
  return record;
}

void useLocale(bool utf8) {
  static int current = -1;
  if (current == static_cast<int>(utf8)) return;
  std::setlocale(LC_ALL, utf8 ? "C.UTF-8" : "C");
  current = utf8;
}

// A field's text is UTF-8, and stored again and read back it is the same text or a prefix
// of it (cut to the field); text with replaced bytes need not come back.
template <std::size_t Width>
void checkText(const char (&field)[Width]) {
  const std::string text = kb::deviceTextToUtf8(field, Width);
  check(kb::fuzz::isUtf8(text), "device text is not UTF-8");
  char stored[Width];
  kb::utf8ToDeviceText(text, stored, Width);
  check(stored[Width - 1] == 0, "stored device text has no end");
  const std::string again = kb::deviceTextToUtf8(stored, Width);
  if (text.find("\xEF\xBF\xBD") != std::string::npos) return;
  check(text.starts_with(again), "stored device text reads back as other text");
}

void checkMacroSlot(const kb::MacroSlotRecord& record) {
  checkText(record.name);
  const kb::MacroRecordGroup group = kb::decodeMacroSlot(record, 7);
  check(group.id() == 7 && group.repeat() == record.repeat, "slot number or repeat lost");
  check(group.name() == record.getName(), "slot name differs");
  const std::size_t events = std::min<std::size_t>(record.eventCount, record.kMaxEvents);
  check(group.items().size() == events, "wrong number of items");
  for (const kb::MacroRecordGpItem& item : group.items()) {
    check(item.delay >= 0 && item.delay <= 32767, "delay out of range");
    check(item.state == 0 || item.state == 1, "state out of range");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  useLocale((data[0] & 1) != 0);
  ++data;
  --size;

  const auto info = recordOf<kb::KbDeviceInfo>(data, size);
  check(info == recordOf<kb::KbDeviceInfo>(data, size), "device information differs from itself");
  volatile unsigned counts = info.profileCount + info.modeCount + info.macroSlotCount;
  (void)counts;

  const auto mode = recordOf<kb::_mode_attr_t>(data, size);
  checkText(mode.name);
  check(mode.getName() == kb::deviceTextToUtf8(mode.name, sizeof mode.name), "mode name");

  auto reg = recordOf<kb::_reg_mode_t>(data, size);
  const kb::_reg_mode_t before = reg;
  reg.setSpeed(reg.speed());
  reg.setDirection(reg.direction());
  reg.setAutoColour(reg.autoColour());
  reg.setForeColourValue(reg.foreColourValue());
  reg.setBackColourValue(reg.backColourValue());
  check(reg == before, "a register's fields do not store back unchanged");

  checkText(recordOf<kb::_profile_attr_t>(data, size).name);
  checkMacroSlot(recordOf<kb::MacroSlotRecord>(data, size));

  // Device text of any width, without a terminating 0.
  check(kb::fuzz::isUtf8(kb::deviceTextToUtf8(reinterpret_cast<const char*>(data), size)),
        "device text is not UTF-8");
  return 0;
}
