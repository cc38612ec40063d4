#pragma once

#include "records/CoordButtonInfo.h"

#include <span>

namespace kb {

// Arrow-key movement across the keys of a keyboard picture, by the keys' rectangles.
enum class KeyStep { Left, Right, Up, Down };

// The key reached from key `from` (an index into keys) by one step in direction `step`:
// left and right keep to the keys that share the current key's row and take the nearest;
// up and down take the nearest row beyond the current key and in it the key whose centre
// lies closest to the current key's centre across. Disabled keys and keys without an id
// (id 0 or less) are passed over. Answers `from` when no key lies that way, and the first
// key that can be reached when `from` is no valid index (-1 when there is none).
int stepKey(std::span<const CoordButtonInfo> keys, int from, KeyStep step);

// The first key that can be reached (-1 when there is none).
int firstReachableKey(std::span<const CoordButtonInfo> keys);

}  // namespace kb
