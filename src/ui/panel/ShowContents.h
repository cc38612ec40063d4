#pragma once

#include <mutex>

namespace kb {

// Runs a value's hook as a delivery of its whole contents into controls just bound would:
// under the value's lock, with the value's count and index, and 0 as the old count (a list
// just bound is empty).
template <class Value, class Hook>
void showContents(Value& value, Hook hook) {
  std::lock_guard lock(value.mutex());
  const int index = static_cast<int>(value.index());
  hook(value.channel(), value.data(), static_cast<int>(value.count()), 0, index, index, 0);
}

}  // namespace kb
