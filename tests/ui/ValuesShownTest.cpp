// When the panel shows the keyboard's settings rather than empty lists.

#include "ui/panel/ValuesShown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kb {
namespace {

// Feeds each case's sequence of link states through one ValuesShown and checks the answer after
// every step: values appear only once Connected is reached, stay through Connecting or
// NotAnswering after a read, and go on Absent or NoPermission.
TEST(ValuesShown, OnlyWhatWasReadFromThePluggedKeyboardIsShown) {
  using S = LinkState;
  struct Case {
    const char* name;
    std::vector<S> states;
    std::vector<bool> shown;
  };
  const Case cases[] = {
      {"nothing plugged", {S::Absent}, {false}},
      {"connecting, then read", {S::Connecting, S::Connected}, {false, true}},
      {"never answered", {S::Connecting, S::NotAnswering, S::Connecting}, {false, false, false}},
      {"may not be opened", {S::NoPermission, S::Connecting}, {false, false}},
      {"read again after a factory reset",
       {S::Connected, S::Connecting, S::Connected},
       {true, true, true}},
      {"stops answering after a read", {S::Connected, S::NotAnswering}, {true, true}},
      {"unplugged and plugged again",
       {S::Connected, S::Absent, S::Connecting, S::Connected},
       {true, false, false, true}},
      {"access taken away", {S::Connected, S::NoPermission}, {true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ValuesShown values;
    std::vector<bool> shown;
    for (const S state : c.states) shown.push_back(values.follow(state));
    EXPECT_EQ(shown, c.shown);
    // shown() is checked against the last follow() result, so the query and the returned value
    // cannot drift apart.
    EXPECT_EQ(values.shown(), shown.back());
  }
}

}  // namespace
}  // namespace kb
