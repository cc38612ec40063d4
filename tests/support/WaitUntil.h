#pragma once

#include <chrono>
#include <thread>

namespace kb::test {

// Polls until the condition holds or the deadline passes; true when it held. Generous by
// default, since the machine may be busy: a test asserts the result with a message.
template <typename Condition>
bool waitUntil(Condition condition,
               std::chrono::milliseconds limit = std::chrono::milliseconds(20000)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace kb::test
