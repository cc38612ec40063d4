#include "ui/controls/KeyNavigation.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace kb {

namespace {

bool reachable(const CoordButtonInfo& key) { return key.id > 0 && !key.disabled; }

// Centres doubled, to stay in integers.
int centreX2(const KeyRect& r) { return r.left + r.right; }
int centreY2(const KeyRect& r) { return r.top + r.bottom; }

// How far `to` lies beyond `from` in the step's direction (edge to edge, 0 when they touch
// or overlap), or -1 when its centre does not lie that way at all.
int gapAlong(const KeyRect& from, const KeyRect& to, KeyStep step) {
  switch (step) {
    case KeyStep::Left:
      return centreX2(to) < centreX2(from) ? std::max(0, from.left - to.right) : -1;
    case KeyStep::Right:
      return centreX2(to) > centreX2(from) ? std::max(0, to.left - from.right) : -1;
    case KeyStep::Up:
      return to.bottom <= centreY2(from) / 2 ? std::max(0, from.top - to.bottom) : -1;
    case KeyStep::Down:
      return to.top >= centreY2(from) / 2 ? std::max(0, to.top - from.bottom) : -1;
  }
  return -1;
}

// How far apart the two centres lie across the step's direction.
int offsetAcross(const KeyRect& from, const KeyRect& to, KeyStep step) {
  const bool sideways = step == KeyStep::Left || step == KeyStep::Right;
  return sideways ? std::abs(centreY2(to) - centreY2(from))
                  : std::abs(centreX2(to) - centreX2(from));
}

// A key beside the current one shares its row when their heights overlap.
bool sameRow(const KeyRect& a, const KeyRect& b) { return a.top < b.bottom && b.top < a.bottom; }

}  // namespace

int firstReachableKey(std::span<const CoordButtonInfo> keys) {
  const auto it = std::find_if(keys.begin(), keys.end(), reachable);
  return it == keys.end() ? -1 : static_cast<int>(it - keys.begin());
}

int stepKey(std::span<const CoordButtonInfo> keys, int from, KeyStep step) {
  if (from < 0 || from >= static_cast<int>(keys.size())) return firstReachableKey(keys);
  const KeyRect& here = keys[from].rect;
  const bool sideways = step == KeyStep::Left || step == KeyStep::Right;
  // Up and down: the nearest row first, then the key in it closest across.
  int nearestGap = std::numeric_limits<int>::max();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (static_cast<int>(i) == from || !reachable(keys[i])) continue;
    if (sideways && !sameRow(here, keys[i].rect)) continue;
    const int gap = gapAlong(here, keys[i].rect, step);
    if (gap >= 0) nearestGap = std::min(nearestGap, gap);
  }
  if (nearestGap == std::numeric_limits<int>::max()) return from;
  // Keys of one row may differ a little in their edges: a row reaches half a key's size on.
  const int rowSlack = sideways ? std::numeric_limits<int>::max() / 2 : here.height() / 2;
  int best = from;
  long bestScore = std::numeric_limits<long>::max();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (static_cast<int>(i) == from || !reachable(keys[i])) continue;
    if (sideways && !sameRow(here, keys[i].rect)) continue;
    const int gap = gapAlong(here, keys[i].rect, step);
    if (gap < 0 || gap > nearestGap + rowSlack) continue;
    // Sideways the nearest key wins, its centre height deciding ties; up and down the key
    // closest across wins, the nearer row deciding ties.
    const int across = offsetAcross(here, keys[i].rect, step);
    const long score = sideways ? static_cast<long>(gap) * 100000 + across
                                : static_cast<long>(across) * 100000 + gap;
    if (score < bestScore) {
      bestScore = score;
      best = static_cast<int>(i);
    }
  }
  return best;
}

}  // namespace kb
