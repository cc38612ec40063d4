// Typed operations of a single value. Private values keep everything on this thread.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/HookLog.h"
#include "state/ShapeType.h"

namespace kb {
namespace {

using test::HookLog;
using Ints = ShapeType<int, -1, 3, 1>;

std::vector<int> contents(const Ints& v) {
  // Copies count() elements, or returns an empty vector when data() is null.
  return v.data() ? std::vector<int>(v.data(), v.data() + v.count()) : std::vector<int>{};
}

TEST(ShapeValue, ConstructionGivesStartContentsAndNames) {
  Ints unnamed;
  // An unnamed value starts with three zeroed elements at index 0, and is private, with its name
  // taken from shapeTypeName<int>.
  EXPECT_EQ(contents(unnamed), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(unnamed.index(), 0u);
  EXPECT_TRUE(unnamed.isPrivate());
  EXPECT_STREQ(unnamed.name(), shapeTypeName<int>());

  // The third argument, true, keeps the start value 42 instead of copying from a peer.
  ShapeType<int, -1, 1, 0> named{"value.test.named", 42, true};
  EXPECT_EQ(named.channel(), 0);  // a name links the value whatever the channel said
  EXPECT_STREQ(named.name(), "value.test.named");
  EXPECT_EQ(named.selected(), 42);

  ShapeType<std::string, -1717986919, 1, 0> text;
  EXPECT_TRUE(text.isPrivate());
  EXPECT_EQ(text.count(), 1u);
}

TEST(ShapeValue, AssignCases) {
  const int src[] = {7, 8, 9, 10};
  struct Case {
    const char* what;
    const int* src;
    int n;
    bool fill;
    std::vector<int> expect;
    unsigned index;
  };
  // Every case starts from {1, 2, 3} at index 2. Trace of the shorter copy: two elements leave
  // index 2 past the end, so it is clamped to 1; a count of zero leaves index 0, and a count of -1
  // changes nothing.
  const Case cases[] = {
      {"copy of the same length keeps the index", src, 3, false, {7, 8, 9}, 2},
      {"longer copy", src, 4, false, {7, 8, 9, 10}, 2},
      {"shorter copy clamps the index", src, 2, false, {7, 8}, 1},
      {"fill repeats the first element", src, 4, true, {7, 7, 7, 7}, 2},
      {"null source makes cleared elements", nullptr, 2, false, {0, 0}, 1},
      {"null source of the same count clears", nullptr, 3, false, {0, 0, 0}, 2},
      {"zero count empties", src, 0, false, {}, 0},
      {"negative count is ignored", src, -1, false, {1, 2, 3}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ints v;
    const int start[] = {1, 2, 3};
    v.assign(start, 3, false);
    ASSERT_TRUE(v.setIndex(2));
    v.assign(c.src, c.n, c.fill);
    EXPECT_EQ(contents(v), c.expect);
    EXPECT_EQ(v.index(), c.index);
  }
}

TEST(ShapeValue, AssignFromOwnElementsIsSafe) {
  Ints v;
  const int start[] = {1, 2, 3};
  v.assign(start, 3, false);
  v.assign(v.data(), 3, false);  // itself: nothing happens
  EXPECT_EQ(contents(v), (std::vector<int>{1, 2, 3}));
  // The source overlaps the destination, yet {2, 3} comes out intact.
  v.assign(v.data() + 1, 2, false);  // overlapping tail
  EXPECT_EQ(contents(v), (std::vector<int>{2, 3}));
  // The fill value 3 is read from an element that is about to be replaced, and every new element
  // still gets 3.
  v.assign(v.data() + 1, 3, true);  // fill from an element about to be replaced
  EXPECT_EQ(contents(v), (std::vector<int>{3, 3, 3}));
}

TEST(ShapeValue, Comparisons) {
  Ints v;
  const int start[] = {4, 4, 4};
  v.assign(start, 3, false);
  const int four = 4, five = 5;
  EXPECT_TRUE(v.equals(start, 3));
  EXPECT_FALSE(v.equals(start, 2));
  EXPECT_FALSE(v.equals(nullptr, 3));
  // allEqual needs the given count to match as well as every element to equal the one value.
  EXPECT_TRUE(v.allEqual(&four, 3));
  EXPECT_FALSE(v.allEqual(&four, 2));
  EXPECT_FALSE(v.allEqual(&five, 3));
  EXPECT_TRUE(v.selectedEquals(&four));

  Ints empty;
  empty.assign(nullptr, 0, false);
  // An empty value equals an empty null source, but allEqual and selectedEquals are false when
  // there is no element.
  EXPECT_TRUE(empty.equals(nullptr, 0));
  EXPECT_FALSE(empty.allEqual(&four, 0));
  EXPECT_FALSE(empty.selectedEquals(&four));
}

TEST(ShapeValue, AppendKeepsExistingElements) {
  Ints v;
  const int one = 1, more[] = {5, 6};
  v.assign(&one, 1, false);
  v.appendCopies(&one, 2);
  v.append(more, 2);
  v.append(nullptr, 1);
  // appendCopies added two more 1s, and appending with a null source added one zeroed element.
  EXPECT_EQ(contents(v), (std::vector<int>{1, 1, 1, 5, 6, 0}));
}

TEST(ShapeValue, SelectedOutOfRangeThrowsWithMessage) {
  Ints v;
  v.assign(nullptr, 0, false);
  try {
    v.selected();
    FAIL() << "no exception";
  } catch (const ShapeException& e) {
    EXPECT_STREQ(e.what(), "Out of range( array length \"0\", access index \"0\"");
  }
  v.assign(nullptr, 2, false);
  // Once elements exist, selected() returns a reference that writes through to element 0.
  v.selected() = 5;
  EXPECT_EQ(v.data()[0], 5);
}

TEST(ShapeValue, WritesOnAnEmptyValueDoNothing) {
  Ints v;
  HookLog<int> log;
  log.attach(v);
  v.assign(nullptr, 0, false);
  const int x = 3;
  // No store and no hook, even with the self and force flags, because there is no element to
  // change.
  v.write(&x, 0, ShapeFlagSelf | ShapeFlagForce);
  v.writeValue(3, 0, true, true);
  v.setSelected(&x);
  EXPECT_EQ(v.count(), 0u);
  EXPECT_EQ(log.size(), 0u);
}

TEST(ShapeValue, PrivateWriteRunsOwnHookAtOnceOnlyWithSelf) {
  Ints v;
  HookLog<int> log;
  log.attach(v);
  v.writeValue(5, 3, false, false);  // stored, but a private value has nobody else to tell
  EXPECT_EQ(v.selected(), 5);
  EXPECT_EQ(log.size(), 0u);

  v.writeValue(6, 3, true, false);
  ASSERT_EQ(log.size(), 1u);
  // Only element 0, the selected one, was written; the other two keep their zeroes.
  EXPECT_EQ(log.at(0).items, (std::vector<int>{6, 0, 0}));
  EXPECT_EQ(log.at(0).tag, 3);
  EXPECT_EQ(log.at(0).thread, std::this_thread::get_id());

  v.writeValue(6, 3, true, false);  // equal: nothing stored, no hook
  EXPECT_EQ(log.size(), 1u);
  v.writeValue(6, 3, true, true);  // forced
  EXPECT_EQ(log.size(), 2u);
}

TEST(ShapeValue, PrivatePublishFamily) {
  Ints v;
  HookLog<int> log;
  log.attach(v);
  // A private value has no peers, so even a forced publish to peers runs nothing.
  v.publishPeers(0, true);
  EXPECT_EQ(log.size(), 0u);
  // publishAll includes the value itself, so its hook runs, unforced, on contents unchanged since
  // the start.
  v.publishAll(1, false);
  EXPECT_EQ(log.size(), 1u);
  v.notifySelf(2, true);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log.at(1).tag, 2);
}

TEST(ShapeValue, WriteArrayReportsCountAndIndexFromBeforeTheCall) {
  Ints v;
  HookLog<int> log;
  log.attach(v);
  const int five[] = {1, 2, 3, 4, 5};
  v.assign(five, 5, false);
  v.setIndex(4);
  v.writeArrayEx(five, 2, 9, true, false);
  // Trace: five elements at index 4 become two, so the count is 2 and the index is clamped to 1;
  // the hook still reports the old count 5 and old index 4.
  EXPECT_EQ(v.count(), 2u);
  EXPECT_EQ(v.index(), 1u);
  ASSERT_EQ(log.size(), 1u);
  const auto call = log.at(0);
  EXPECT_EQ(call.count, 2);
  EXPECT_EQ(call.index, 1);
  EXPECT_EQ(call.oldCount, 5);
  EXPECT_EQ(call.oldIndex, 4);
  EXPECT_EQ(call.tag, 9);

  v.writeArrayEx(five, 2, 9, true, false);  // equal contents: nothing
  v.fillEx(&five[0], 2, 0, true, false);    // {1,1} differs
  v.fillEx(&five[0], 2, 0, true, false);    // all equal now: nothing
  EXPECT_EQ(log.size(), 2u);
}

TEST(ShapeValue, SelectCases) {
  Ints v;
  HookLog<int> log;
  log.attach(v);
  EXPECT_FALSE(v.select(3, 0, true, true));  // not below the count
  EXPECT_EQ(v.index(), 0u);
  // Arguments are index, tag, include self and force; selecting the current index is accepted but
  // publishes only when forced.
  EXPECT_TRUE(v.select(0, 0, true, false));  // current index: nothing published
  EXPECT_EQ(log.size(), 0u);
  EXPECT_TRUE(v.select(0, 0, true, true));  // forced
  EXPECT_EQ(log.size(), 1u);
  EXPECT_TRUE(v.select(2, 4, true, false));
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log.at(1).index, 2);
  EXPECT_EQ(log.at(1).oldIndex, 0);
  EXPECT_EQ(log.at(1).tag, 4);
}

TEST(ShapeValue, CopyTakesElementsCountAndIndexOnly) {
  ShapeType<int, -1, 1, 0> source{"value.test.copy.source", 1, true};
  Ints target;
  HookLog<int> log;
  log.attach(target);

  Ints middle;
  const int three[] = {4, 5, 6};
  middle.assign(three, 3, false);
  middle.setIndex(1);
  // Copy assignment takes elements, count and index, but keeps the target's own hook.
  target = middle;
  EXPECT_EQ(contents(target), (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(target.index(), 1u);
  EXPECT_TRUE(target == middle);
  EXPECT_EQ(target.hookOwner(), &log);  // the hook stays with the target
  target.setIndex(0);
  EXPECT_FALSE(target == middle);

  Ints copy(middle);
  EXPECT_TRUE(copy == middle);
  EXPECT_TRUE(copy.isPrivate());
  // A copy-constructed private value gets no hook owner.
  EXPECT_EQ(copy.hookOwner(), nullptr);

  EXPECT_EQ(source.channel(), 0);
}

TEST(ShapeValue, SetHookIgnoresNull) {
  Ints v;
  HookLog<int> log;
  log.attach(v);
  // An empty hook is ignored, so the earlier owner and hook stay in place and still run.
  v.setHook(nullptr, Ints::ChangeHook{});
  EXPECT_EQ(v.hookOwner(), &log);
  v.notifySelf(0, true);
  EXPECT_EQ(log.size(), 1u);
}

// The mode table of the keyboard logic is a value whose elements are values.
TEST(ShapeValue, ValuesOfValuesCopyTheirInnerElements) {
  using Inner = ShapeType<int, -1, 0, 1>;
  ShapeType<Inner, -1, 0, 0> table;
  EXPECT_EQ(table.count(), 0u);
  // Two default inner values are created; the fill then gives the one at index 1 three sevens.
  table.assign(nullptr, 2, false);
  ASSERT_TRUE(table.setIndex(1));
  const int seven = 7;
  table.selected().fill(&seven, 3, 0, 0);

  // Copying copies the inner values' elements, so the copy's inner value at index 1 also has three
  // elements.
  ShapeType<Inner, -1, 0, 0> copy(table);
  EXPECT_TRUE(copy == table);
  EXPECT_EQ(copy.data()[1].count(), 3u);
  copy.selected().writeValue(8, 0, false, false);
  // Writing into the copy's inner value leaves the table's own inner value at 7.
  EXPECT_EQ(table.selected().selected(), 7);
  EXPECT_FALSE(copy == table);
  EXPECT_FALSE(table.equals(copy.data(), 2));
}

}  // namespace
}  // namespace kb
