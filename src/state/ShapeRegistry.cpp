/*
 * Keeps the peer lists in a two-level map, first by channel and then by the pair of name and
 * element type.
 */
#include "state/ShapeRegistry.h"

namespace kb {

ShapeBase::Peers& ShapeRegistry::peersFor(int channel, const char* name, const char* elementType) {
  // operator[] creates the channel map and the empty list when either is missing, so this lookup
  // never fails.
  return lists_[channel][Key(name, elementType)];
}

const ShapeBase::Peers* ShapeRegistry::find(int channel, const char* name,
                                            const char* elementType) const {
  const auto byName = lists_.find(channel);
  if (byName == lists_.end()) return nullptr;
  const auto peers = byName->second.find(Key(name, elementType));
  return peers == byName->second.end() ? nullptr : &peers->second;
}

std::size_t ShapeRegistry::listCount() const {
  std::size_t total = 0;
  for (const auto& [channel, byName] : lists_) total += byName.size();
  return total;
}

}  // namespace kb
