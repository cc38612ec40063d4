// The named keys: both sides' records are peers; keepOwn decides what a late record starts with.

#include <gtest/gtest.h>

#include "state/ShapeDispatcher.h"
#include "state/SharedKeys.h"
#include "support/Settle.h"

namespace kb {
namespace {

// Gives every member of a record contents that differ from its construction contents.
void fillRecord(SharedKeys& keys) {
  // Each value set here differs from what a keepOwn-true record shows when it is built. Scalars
  // there are 0, foreBrightness is 0, there are no modes or profiles, and the selection list is
  // empty. A later peer can therefore tell copied contents from construction contents.
  keys.recordEnable.selected() = 1;
  keys.factoryReset.selected() = -1;
  keys.notifyMask.selected() = -1;
  keys.selectingKeys.selected().foreBrightness = 3;
  _mode_attr_t modes[2]{};
  modes[1].setName("wave");
  // assign with count 2 replaces the elements. setIndex then moves the index to 1, which the
  // copying peer below is expected to leave at 0.
  keys.modeAttr.assign(modes, 2, false);
  keys.modeAttr.setIndex(1);
  _profile_attr_t profile{};
  profile.setName("game");
  keys.profileIndex.assign(&profile, 1, false);
  CoordButtonInfo key;
  key.id = 7;
  // The item is pushed into the container in place, so the record's contents change while its
  // count stays 1.
  keys.ledSelection.container()->push_back(key);
}

TEST(SharedKeys, KeepOwnKeepsConstructionContentsOtherwisePeersAreCopied) {
  // No record has been filled yet, so this keepOwn-false instance shows construction contents: one
  // selecting-keys element, no modes or profiles, and a single empty led selection.
  SharedKeys ui(false);
  EXPECT_EQ(ui.recordEnable.selected(), 0);
  EXPECT_EQ(ui.selectingKeys.count(), 1u);
  EXPECT_EQ(ui.selectingKeys.selected().foreBrightness, 0);
  EXPECT_EQ(ui.modeAttr.count(), 0u);
  EXPECT_EQ(ui.profileIndex.count(), 0u);
  ASSERT_EQ(ui.ledSelection.count(), 1u);
  EXPECT_TRUE(ui.ledSelection.container()->empty());
  fillRecord(ui);

  // keepOwn true starts from construction contents even though ui already holds filled ones.
  SharedKeys logic(true);
  EXPECT_EQ(logic.recordEnable.selected(), 0);
  EXPECT_EQ(logic.factoryReset.selected(), 0);
  EXPECT_EQ(logic.notifyMask.selected(), 0);
  EXPECT_EQ(logic.selectingKeys.selected().foreBrightness, 0);
  EXPECT_EQ(logic.modeAttr.count(), 0u);
  EXPECT_EQ(logic.profileIndex.count(), 0u);
  EXPECT_TRUE(logic.ledSelection.container()->empty());

  // A later keepOwn-false instance takes over the peers' contents, so every member fillRecord set
  // is visible here.
  SharedKeys copying(false);
  EXPECT_EQ(copying.recordEnable.selected(), 1);
  EXPECT_EQ(copying.factoryReset.selected(), -1);
  EXPECT_EQ(copying.notifyMask.selected(), -1);
  EXPECT_EQ(copying.selectingKeys.selected().foreBrightness, 3);
  ASSERT_EQ(copying.modeAttr.count(), 2u);
  EXPECT_EQ(copying.modeAttr.data()[1].getName(), "wave");
  EXPECT_EQ(copying.modeAttr.index(), 0u);  // joining copies elements and count, not the index
  ASSERT_EQ(copying.profileIndex.count(), 1u);
  EXPECT_EQ(copying.profileIndex.data()[0].getName(), "game");
  ASSERT_EQ(copying.ledSelection.container()->size(), 1u);
  EXPECT_EQ(copying.ledSelection.container()->front().id, 7);
}

TEST(SharedKeys, EachKeyLinksOnlyTheSameKey) {
  SharedKeys ui(false);
  SharedKeys logic(true);
  // settle waits until the dispatcher has delivered this write to logic's record.
  ui.recordEnable.writeValue(1, 0, true, false);
  test::settle();
  // Only recordEnable moved on logic; the other keys kept 0.
  EXPECT_EQ(logic.recordEnable.selected(), 1);
  EXPECT_EQ(logic.factoryReset.selected(), 0);
  EXPECT_EQ(logic.notifyMask.selected(), 0);
  EXPECT_EQ(logic.recordEnable.channel(), 0);
  // Writing 0 back and settling leaves no delivery pending when both instances are destroyed.
  ui.recordEnable.writeValue(0, 0, true, false);
  test::settle();
}

}  // namespace
}  // namespace kb
