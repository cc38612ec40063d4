#include "ui/controls/KeyNavigation.h"

#include <gtest/gtest.h>

#include <vector>

namespace kb {
namespace {

CoordButtonInfo key(int id, KeyRect rect, bool disabled = false) {
  CoordButtonInfo k;
  k.id = id;
  k.rect = rect;
  k.disabled = disabled;
  return k;
}

// A few rows as a positions file gives them: uneven widths, a gap in the top row, a key a
// pixel off its row, a key without an id and a disabled key in the second row.
const std::vector<CoordButtonInfo>& rows() {
  static const std::vector<CoordButtonInfo> keys = {
      key(1, {0, 0, 20, 20}),           // 0 Esc
      key(2, {32, 0, 52, 20}),          // 1 F1
      key(3, {0, 25, 20, 45}),          // 2 `
      key(4, {20, 25, 40, 45}),         // 3 1
      key(5, {40, 25, 60, 45}),         // 4 2
      key(0, {60, 25, 80, 45}),         // 5 no id
      key(7, {80, 25, 100, 45}, true),  // 6 disabled
      key(8, {100, 25, 130, 45}),       // 7 Backspace
      key(9, {0, 45, 30, 65}),          // 8 Tab
      key(10, {30, 46, 48, 66}),        // 9 Q, a pixel low
      key(11, {52, 45, 72, 65}),        // 10 W
      key(12, {10, 70, 60, 90}),        // 11 Space
  };
  return keys;
}

TEST(KeyNavigation, StepsToTheNearestKeyOfTheRowOrTheNextRow) {
  struct Case {
    int from;
    KeyStep step;
    int expected;
  };
  const Case cases[] = {
      {0, KeyStep::Right, 1},  // across a gap in the row
      {1, KeyStep::Right, 1},  // the row's end: stays
      {0, KeyStep::Left, 0},   // likewise
      {4, KeyStep::Right, 7},  // passes over the key without an id and the disabled key
      {7, KeyStep::Left, 4},   {8, KeyStep::Right, 9},  // the key a pixel low is in the same row
      {0, KeyStep::Up, 0},     {0, KeyStep::Down, 2},
      {1, KeyStep::Down, 4},  // the next row, not the closer-across key a row further
      {4, KeyStep::Down, 9},   {9, KeyStep::Up, 3},
      {8, KeyStep::Up, 2},     {11, KeyStep::Up, 9},    // from a wide key: the key above its centre
      {11, KeyStep::Down, 11}, {-1, KeyStep::Down, 0},  // no key yet: the first
      {99, KeyStep::Left, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stepKey(rows(), c.from, c.step), c.expected)
        << "from " << c.from << " step " << static_cast<int>(c.step);
  }
}

TEST(KeyNavigation, NoReachableKeyAnswersNone) {
  const std::vector<CoordButtonInfo> none = {key(0, {0, 0, 10, 10}), key(3, {10, 0, 20, 10}, true)};
  EXPECT_EQ(firstReachableKey(none), -1);
  EXPECT_EQ(stepKey(none, -1, KeyStep::Right), -1);
  EXPECT_EQ(stepKey({}, 0, KeyStep::Right), -1);
}

}  // namespace
}  // namespace kb
