/*
 * Checks the byte layout and accessors of the records exchanged with the keyboard. fromBytes
 * builds a zeroed record with chosen bytes set at raw offsets, and byteAt reads a single byte
 * back. Together they let each test pin both how a field decodes from its bytes and where a setter
 * writes it. The equality tests flip single bits or bytes to show which parts of a record take
 * part in comparison; text after a terminator, for example, does not.
 */
#include "records/KeyboardRecords.h"

#include "support/LocaleGuard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace kb {
namespace {

// Value-initialises first, so every byte not listed is zero; offsets are not checked, so each must
// be below sizeof(Record).
template <typename Record>
Record fromBytes(std::initializer_list<std::pair<std::size_t, std::uint8_t>> bytes) {
  Record record{};
  for (auto [offset, value] : bytes) reinterpret_cast<std::uint8_t*>(&record)[offset] = value;
  return record;
}

template <typename Record>
std::uint8_t byteAt(const Record& record, std::size_t offset) {
  return reinterpret_cast<const std::uint8_t*>(&record)[offset];
}

// Bytes 78 and 79 (03 01) are read low byte first as profileCount 0x0103, byte 80 alone gives
// modeCount 0x000A, and bytes 84 and 85 give 0x0240; writing 0xBEEF then puts EF at byte 80 and BE
// at byte 81.
TEST(KbDeviceInfo, FieldsAreLittleEndianAtTheirOffsets) {
  auto info = fromBytes<KbDeviceInfo>({{78, 0x03}, {79, 0x01}, {80, 0x0A}, {84, 0x40}, {85, 0x02}});
  EXPECT_EQ(info.profileCount, 0x0103);
  EXPECT_EQ(info.modeCount, 0x000A);
  EXPECT_EQ(info.macroSlotCount, 0x0240);

  info.modeCount = 0xBEEF;
  EXPECT_EQ(byteAt(info, 80), 0xEF);
  EXPECT_EQ(byteAt(info, 81), 0xBE);
}

// Each bit of each byte is flipped in turn on a copy; only byte 2, bit 6 (mask 0x40) leaves the
// records equal, so that bit is kept out of equality and every other bit is compared.
TEST(RegMode, EveryBitButTheKeptOneTakesPartInEquality) {
  const _reg_mode_t base = fromBytes<_reg_mode_t>({{0, 0x11}, {2, 0x25}, {5, 0x7F}});
  for (std::size_t byte = 0; byte < sizeof(_reg_mode_t); ++byte) {
    for (int bit = 0; bit < 8; ++bit) {
      _reg_mode_t other = base;
      reinterpret_cast<std::uint8_t*>(&other)[byte] ^= static_cast<std::uint8_t>(1u << bit);
      const bool kept = byte == 2 && bit == 6;
      EXPECT_EQ(other == base, kept) << "byte " << byte << " bit " << bit;
    }
  }
}

// Byte 2 is control, and starting it at 0x40 shows that the setters keep that bit. Speed 0x1F is
// masked to 0x0F, DirectionBottom gives 0x30 and auto colour gives 0x80, so control becomes 0xFF;
// after that, Left (0x10), speed 2 and auto colour off leave 0x52.
TEST(RegMode, SettersChangeOnlyTheirBits) {
  _reg_mode_t reg = fromBytes<_reg_mode_t>({{2, 0x40}});
  reg.setSpeed(0x1F);  // only four bits exist
  reg.setDirection(DirectionBottom);
  reg.setAutoColour(true);
  EXPECT_EQ(reg.control, 0x40 | 0x80 | 0x30 | 0x0F);
  EXPECT_EQ(reg.speed(), 0x0F);
  EXPECT_EQ(reg.direction(), DirectionBottom);
  EXPECT_TRUE(reg.autoColour());

  reg.setDirection(DirectionLeft);
  reg.setAutoColour(false);
  reg.setSpeed(2);
  EXPECT_EQ(reg.control, 0x40 | 0x10 | 0x02);

  // The fore colour is stored red first: 0xFF332211 puts 0x11, 0x22 and 0x33 at bytes 3 to 5 and
  // drops the alpha byte, so it reads back as 0x00332211; the back colour starts at byte 6, with
  // its high byte at 8.
  reg.setForeColourValue(0xFF332211);  // alpha byte ignored
  EXPECT_EQ(byteAt(reg, 3), 0x11);
  EXPECT_EQ(byteAt(reg, 4), 0x22);
  EXPECT_EQ(byteAt(reg, 5), 0x33);
  EXPECT_EQ(reg.foreColourValue(), 0x00332211u);
  reg.setBackColourValue(0x00665544);
  EXPECT_EQ(byteAt(reg, 6), 0x44);
  EXPECT_EQ(byteAt(reg, 8), 0x66);
}

// Names compare only up to the terminator: bytes after the NUL at index 4 may differ, but a change
// before it, or to flags, breaks equality; ModeSpeed and ModePerKeyColours together put 0x30 in
// byte 0.
TEST(ModeAttr, NamesCompareAsTerminatedStrings) {
  _mode_attr_t a{};
  a.flags = ModeSpeed | ModePerKeyColours;
  std::memcpy(a.name, "Wave\0junk", 9);
  _mode_attr_t b = a;
  std::memcpy(b.name + 5, "other", 5);
  EXPECT_EQ(a, b);

  b.name[2] = 'x';
  EXPECT_NE(a, b);

  b = a;
  b.flags = ModeSpeed;
  EXPECT_NE(a, b);
  EXPECT_TRUE(a.has(ModePerKeyColours));
  EXPECT_FALSE(b.has(ModePerKeyColours));
  EXPECT_EQ(byteAt(a, 0), 0x30);
}

// setName writes "P3" followed by a terminator; a stray byte at index 10 is ignored by equality,
// but a different name is not.
TEST(ProfileAttr, NameRoundTripAndEquality) {
  _profile_attr_t a{};
  a.setName("P3");
  EXPECT_EQ(a.getName(), "P3");
  EXPECT_EQ(std::string(a.name, 3), std::string("P3\0", 3));
  _profile_attr_t b = a;
  b.name[10] = 'z';
  EXPECT_EQ(a, b);
  b.setName("P4");
  EXPECT_NE(a, b);
}

// fromColour splits 0x70FF8001 starting from the low byte (red 0x01, green 0x80, blue 0xFF, alpha
// 0x70), and colour() rebuilds the word; alpha takes part in equality.
TEST(Rgba, ColourLayoutIsRedLowest) {
  const rgba_t colour = rgba_t::fromColour(0x70FF8001);
  EXPECT_EQ(colour.red, 0x01);
  EXPECT_EQ(colour.green, 0x80);
  EXPECT_EQ(colour.blue, 0xFF);
  EXPECT_EQ(colour.alpha, 0x70);
  EXPECT_EQ(colour.colour(), 0x70FF8001u);
  EXPECT_NE(colour, rgba_t::fromColour(0x00FF8001));
}

// make(3, 0xABC) puts the type in the top four bits and the value in the low twelve, giving the
// word 0x3ABC, stored as BC 3A; setValue(0x1FFF) keeps only 0xFFF, so the type stays 3, and
// setType(MacroCodeKey) yields 0x2FFF.
TEST(MacroCode, ValueAndTypeShareOneLittleEndianWord) {
  macro_code_t code = macro_code_t::make(3, 0xABC);
  EXPECT_EQ(code.word, 0x3ABC);
  EXPECT_EQ(byteAt(code, 0), 0xBC);
  EXPECT_EQ(byteAt(code, 1), 0x3A);
  EXPECT_EQ(code.type(), 3);
  EXPECT_EQ(code.value(), 0xABC);

  code.setValue(0x1FFF);  // value has twelve bits
  EXPECT_EQ(code.word, 0x3FFF);
  code.setType(MacroCodeKey);
  EXPECT_EQ(code.word, 0x2FFF);
  EXPECT_NE(code, macro_code_t::make(2, 0xFFE));
}

// The delay is a 15-bit millisecond count split between delayLow and the low seven bits of
// delayHighState, whose top bit is the pressed flag. For example, 300 (0x012C) gives 0x2C and
// 0x01, and any value above 32767 is clamped to 0x7FFF. setPressed runs first, so these cases also
// show that setDelay keeps the pressed bit.
TEST(MacroEvent, DelayEncoding) {
  struct Case {
    std::uint32_t ms;
    std::uint8_t low;
    std::uint8_t high;
  };
  const Case cases[] = {
      {0, 0x00, 0x00},     {300, 0x2C, 0x01},   {32767, 0xFF, 0x7F},
      {32768, 0xFF, 0x7F}, {40000, 0xFF, 0x7F}, {0xFFFFFFFF, 0xFF, 0x7F},
  };
  for (const Case& c : cases) {
    for (bool pressed : {false, true}) {
      macro_event_t event{};
      event.setPressed(pressed);
      event.setDelay(c.ms);
      EXPECT_EQ(event.delayLow, c.low) << c.ms;
      EXPECT_EQ(event.delayHighState, c.high | (pressed ? 0x80 : 0)) << c.ms;
      EXPECT_EQ(event.pressed(), pressed);
      EXPECT_EQ(event.delay(), std::min<std::uint32_t>(c.ms, 32767));
    }
  }
}

// The name fills bytes 0 to 37, repeat is byte 38 and eventCount byte 39. Events start at byte 40,
// three bytes each: usage, delay low, and delay high with the pressed bit (0x81 here). Event 108
// therefore starts at 40 + 108 × 3 = 364.
TEST(MacroSlot, LayoutOfNameRepeatCountAndEvents) {
  MacroSlotRecord slot{};
  slot.repeat = 2;
  slot.eventCount = 1;
  slot.events[0].usage = 0x04;
  slot.events[0].setDelay(300);
  slot.events[0].setPressed(true);
  slot.events[108].usage = 0x05;
  EXPECT_EQ(byteAt(slot, 38), 2);
  EXPECT_EQ(byteAt(slot, 39), 1);
  EXPECT_EQ(byteAt(slot, 40), 0x04);
  EXPECT_EQ(byteAt(slot, 41), 0x2C);
  EXPECT_EQ(byteAt(slot, 42), 0x81);
  EXPECT_EQ(byteAt(slot, 364), 0x05);
}

// Only 37 bytes fit before the terminator. In the 38-byte name the 2-byte character would take
// bytes 36 and 37, so it is dropped whole, leaving 36 'm' and zeros at 36 and 37; fifty plain
// bytes are cut to 37.
TEST(MacroSlot, NameIsCutToThirtySevenBytesOnACharacterBoundary) {
  test::LocaleGuard locale("C.UTF-8");
  ASSERT_TRUE(locale.active());
  MacroSlotRecord slot{};
  std::memset(slot.name, 'x', sizeof slot.name);
  const std::string name = std::string(36, 'm') + "\xC3\xA9";  // 38 bytes, last character 2 bytes
  slot.setName(name);
  EXPECT_EQ(slot.getName(), std::string(36, 'm'));
  EXPECT_EQ(slot.name[36], '\0');
  EXPECT_EQ(slot.name[37], '\0');

  slot.setName(std::string(50, 'n'));
  EXPECT_EQ(slot.getName(), std::string(37, 'n'));
  EXPECT_EQ(slot.name[37], '\0');
}

TEST(MacroSlot, EqualityRules) {
  MacroSlotRecord a{};
  a.setName("macro");
  a.repeat = 1;
  a.eventCount = 2;
  a.events[0].usage = 0x04;
  a.events[1].usage = 0x04;
  a.events[1].setDelay(10);

  MacroSlotRecord b = a;
  b.name[20] = 'q';  // after the terminator
  EXPECT_EQ(a, b);

  const auto differs = [&](auto change) {
    MacroSlotRecord c = a;
    change(c);
    return !(c == a);
  };
  EXPECT_TRUE(differs([](MacroSlotRecord& c) { c.repeat = 2; }));
  EXPECT_TRUE(differs([](MacroSlotRecord& c) { c.eventCount = 3; }));
  // Equality compares the whole events array, including slots beyond eventCount.
  EXPECT_TRUE(differs(
      [](MacroSlotRecord& c) { c.events[108].usage = 1; }));  // beyond eventCount still counts
  EXPECT_TRUE(differs([](MacroSlotRecord& c) { c.events[1].setPressed(true); }));
  EXPECT_TRUE(differs([](MacroSlotRecord& c) { c.name[0] = 'M'; }));

  // storedEventCount caps an eventCount of 200 at kMaxEvents.
  MacroSlotRecord many{};
  many.eventCount = 200;
  EXPECT_EQ(many.storedEventCount(), MacroSlotRecord::kMaxEvents);
}

// code() joins type 2 and value 0x04 into the word 0x2004, as macro_code_t::make does; the pack's
// equality also covers its nested record, as the changed repeat shows.
TEST(MacrokeyPack, CodeCombinesTypeAndValue) {
  macrokey_pack_t pack{};
  pack.type = 2;
  pack.value = 0x04;
  pack.keyIndex = 60;
  EXPECT_EQ(pack.code().word, 0x2004);
  macrokey_pack_t other = pack;
  EXPECT_EQ(pack, other);
  other.record.repeat = 1;
  EXPECT_NE(pack, other);
}

}  // namespace
}  // namespace kb
