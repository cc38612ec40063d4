/*
 * Checks that value-initialised config and macro records equal their all-zero, empty-string forms,
 * and that a key combination compares both its name and its list of code pairs.
 */
#include "records/ConfigRecords.h"
#include "records/MacroRecords.h"

#include <gtest/gtest.h>

namespace kb {
namespace {

TEST(FileRecords, ValueInitialisedRecordsAreZero) {
  // Values created without a source are zero-filled this way.
  EXPECT_EQ(UsbInfo{}, (UsbInfo{0, 0, 0, 0}));
  EXPECT_EQ(MacroFuncKey{}, (MacroFuncKey{"", 0, "", ""}));
  EXPECT_EQ(MacroRecordParam{}, (MacroRecordParam{0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(MacroRecordGpInfo{}, (MacroRecordGpInfo{0, 0, ""}));
  EXPECT_EQ(MacroRecordGpItem{}, (MacroRecordGpItem{0, 0, 0, ""}));
  EXPECT_TRUE(MacroCombKey{}.codes.empty());
}

// Swapping the two pairs, changing one member of a pair, dropping a pair or changing the case of
// the name each makes the combinations unequal.
TEST(FileRecords, CombinationsCompareTheirPairsInOrder) {
  const MacroCombKey copy{"Copy", {{224, 0}, {6, 0}}};
  EXPECT_EQ(copy, (MacroCombKey{"Copy", {{224, 0}, {6, 0}}}));
  EXPECT_NE(copy, (MacroCombKey{"Copy", {{6, 0}, {224, 0}}}));
  EXPECT_NE(copy, (MacroCombKey{"Copy", {{224, 0}, {6, 1}}}));
  EXPECT_NE(copy, (MacroCombKey{"Copy", {{224, 0}}}));
  EXPECT_NE(copy, (MacroCombKey{"copy", {{224, 0}, {6, 0}}}));
}

}  // namespace
}  // namespace kb
