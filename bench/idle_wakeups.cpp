// How often the process's threads wake while a connected (emulated) keyboard is left alone:
// the keyboard logic is built, runs its connect sequence and starts its workers, and then
// nothing happens for a few seconds. Counted: voluntary context switches of every thread
// but the measuring one, from /proc/self/task/*/status. Goal: 0 wake-ups a second.
//
//   idle_wakeups [seconds]   (default 3)
#include "emulator/InProcessKeyboard.h"
#include "keyboard/KeyboardLogic.h"
#include "state/ShapeDispatcher.h"
#include "support/Settle.h"
#include "support/ThreadWakeups.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv) {
  using namespace std::chrono;
  const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
  kb::InProcessKeyboard keyboard;
  keyboard.emulator.setLatency(milliseconds(1));
  kb::KeyboardLogic logic(keyboard.device);
  kb::test::settle();
  std::this_thread::sleep_for(milliseconds(200));  // every thread reaches its wait

  const auto before = kb::test::threadSwitches();
  std::this_thread::sleep_for(duration<double>(seconds));
  const auto after = kb::test::threadSwitches();
  const auto wakeups = kb::test::wakeupsBetween(before, after);
  std::printf("threads: %zu, wake-ups in %.1f s: %llu (%.1f/s)\n", after.size(), seconds,
              static_cast<unsigned long long>(wakeups), static_cast<double>(wakeups) / seconds);
  return 0;
}
