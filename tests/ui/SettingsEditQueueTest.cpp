// The queue that holds a mode's settings edits back until the chosen mode's settings arrive.

#include "ui/panel/SettingsEditQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kb {
namespace {

// Runs the steps: 'a' a choice awaits its answer, 'h' holds the next numbered edit, 't' an
// answer arrives and the edits it returns run, 'c' the keyboard came or went. Returns, per
// step, whether the queue holds ('H' or '-'), and for each answer the edits it ran in brackets.
std::string run(const std::string& steps) {
  SettingsEditQueue queue;
  std::string trace;
  int nextEdit = 1;
  for (char step : steps) {
    switch (step) {
      case 'a':
        queue.awaitAnswer();
        break;
      case 'h': {
        const int number = nextEdit++;
        queue.hold([&trace, number](_reg_mode_t&) { trace += std::to_string(number); });
        break;
      }
      case 't': {
        trace += '[';
        _reg_mode_t settings{};
        for (const SettingsEditQueue::Edit& edit : queue.takeOnAnswer()) edit(settings);
        trace += ']';
        break;
      }
      case 'c':
        queue.clear();
        break;
    }
    trace += queue.holding() ? 'H' : '-';
  }
  return trace;
}

TEST(SettingsEditQueue, EditsWaitForTheLastAwaitedAnswerAndComeBackInOrder) {
  struct Case {
    const char* what;
    const char* steps;
    const char* trace;
  };
  const Case cases[] = {
      {"nothing awaited holds nothing", "t", "[]-"},
      {"one answer returns the held edit", "aht", "HH[1]-"},
      {"edits come back in the order held", "ahhht", "HHHH[123]-"},
      {"two choices: the first answer returns nothing", "aahtt", "HHH[]H[1]-"},
      {"an answer without a choice does not count ahead", "taht", "[]-HH[1]-"},
      {"a held edit is taken once", "ahtt", "HH[1]-[]-"},
      {"the keyboard coming or going drops the held edits", "ahct", "HH-[]-"},
      {"after a drop, the next choice waits again", "aacaht", "HH-HH[1]-"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.steps), c.trace) << c.what;
  }
}

}  // namespace
}  // namespace kb
