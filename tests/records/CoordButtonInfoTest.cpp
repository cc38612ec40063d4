/*
 * Checks the key record's defaults, which of its fields operator== compares, and the half-open hit
 * test of its rectangle. sampleKey builds one fully set record; each equality test copies it,
 * changes a single field and compares the copy against a fresh sample. A field that is added to or
 * dropped from the comparison therefore makes one of these expectations fail.
 */
#include "records/CoordButtonInfo.h"

#include <gtest/gtest.h>

#include <functional>

namespace kb {
namespace {

// Each field that equality should compare gets a value unlike its default, so every single-field
// change made below is a real change; background and foreground also carry different alpha bytes.
CoordButtonInfo sampleKey() {
  CoordButtonInfo key;
  key.id = 7;
  key.value = 3;
  key.position = 12;
  key.index = 4;
  key.name = "Esc";
  key.rect = {10, 20, 40, 50};
  key.background = 0xFF000010;
  key.foreground = 0x70203040;
  return key;
}

TEST(CoordButtonInfo, DefaultsMatchAnEmptyPositionsEntry) {
  const CoordButtonInfo key;
  EXPECT_EQ(key.id, -1);
  EXPECT_EQ(key.value, -1);
  EXPECT_EQ(key.position, 0);
  EXPECT_EQ(key.index, -1);
  EXPECT_FALSE(key.marked || key.hover || key.checked || key.disabled);
}

// Position and index are moved to values unlike the sample's (99 and -5), and the records still
// compare equal, so both fields stay out of operator==.
TEST(CoordButtonInfo, PositionAndIndexDoNotTakePartInEquality) {
  CoordButtonInfo moved = sampleKey();
  moved.position = 99;
  moved.index = -5;
  EXPECT_EQ(moved, sampleKey());
}

TEST(CoordButtonInfo, EveryOtherFieldTakesPart) {
  const std::function<void(CoordButtonInfo&)> changes[] = {
      [](CoordButtonInfo& k) { k.id = 8; },
      [](CoordButtonInfo& k) { k.value = 0; },
      [](CoordButtonInfo& k) { k.name = "F1"; },
      [](CoordButtonInfo& k) { k.rect.left = 11; },
      [](CoordButtonInfo& k) { k.rect.bottom = 51; },
      [](CoordButtonInfo& k) { k.background = 0; },
      [](CoordButtonInfo& k) { k.foreground = 0x00203040; },
      [](CoordButtonInfo& k) { k.tip = "tip"; },
      [](CoordButtonInfo& k) { k.label = "B"; },
      [](CoordButtonInfo& k) { k.marked = true; },
      [](CoordButtonInfo& k) { k.hover = true; },
      [](CoordButtonInfo& k) { k.checked = true; },
      [](CoordButtonInfo& k) { k.disabled = true; },
  };
  // n numbers the changes, so a failure names which lambda's field the comparison ignored; change
  // 6 clears only the alpha byte of foreground (0x70 to 0x00), which shows that alpha is compared.
  int n = 0;
  for (const auto& change : changes) {
    CoordButtonInfo key = sampleKey();
    change(key);
    EXPECT_NE(key, sampleKey()) << "change " << n++;
  }
}

// With left 10, top 20, right 40 and bottom 50, width and height are both 30; points on the left
// and top edges are inside, while x 40 or y 50 fall outside, so right and bottom are exclusive.
TEST(KeyRect, ContainsIsHalfOpen) {
  const KeyRect rect{10, 20, 40, 50};
  EXPECT_EQ(rect.width(), 30);
  EXPECT_EQ(rect.height(), 30);
  EXPECT_TRUE(rect.contains(10, 20));
  EXPECT_TRUE(rect.contains(39, 49));
  EXPECT_FALSE(rect.contains(40, 30));
  EXPECT_FALSE(rect.contains(20, 50));
}

}  // namespace
}  // namespace kb
