/*
 * Reads the steady clock in milliseconds and keeps only its low 32 bits.
 */
#include "threads/TickCount.h"

#include <chrono>

namespace kb {

std::uint32_t tickCount() {
  using namespace std::chrono;
  return static_cast<std::uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace kb
