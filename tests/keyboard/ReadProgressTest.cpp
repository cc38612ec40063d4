// How the connect sequence's progress turns reads announced and done into percentages.

#include "keyboard/ReadProgress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kb {
namespace {

TEST(ReadProgress, ReportsEachNewPercentageOnlyOnceAndNeverGoesBack) {
  // 'e' expects the number of reads given, 'd' counts that many reads done.
  struct Step {
    char op;
    unsigned reads;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<int> reports;
  };
  const Case cases[] = {
      {"nothing expected reports nothing", {{'d', 1}}, {}},
      {"an announcement reports 0", {{'e', 4}}, {0}},
      {"each read of four",
       {{'e', 4}, {'d', 1}, {'d', 1}, {'d', 1}, {'d', 1}},
       {0, 25, 50, 75, 100}},
      {"reads announced later lower nothing already reported",
       {{'e', 1}, {'d', 1}, {'e', 3}, {'d', 1}, {'d', 1}, {'d', 1}},
       {0, 100}},
      {"more reads than announced stop at 100", {{'e', 2}, {'d', 5}, {'d', 1}}, {0, 100}},
      {"a step too small for a whole percent reports nothing",
       {{'e', 300}, {'d', 1}, {'d', 1}, {'d', 1}},
       {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> reports;
    ReadProgress progress([&](int percent) { reports.push_back(percent); });
    for (const Step& step : c.steps) {
      if (step.op == 'e')
        progress.expect(step.reads);
      else
        progress.done(step.reads);
    }
    EXPECT_EQ(reports, c.reports);
  }
}

}  // namespace
}  // namespace kb
