/*
 * Counts awaited answers down; held edits are handed back and emptied only when the count reaches
 * zero.
 */
#include "ui/panel/SettingsEditQueue.h"

#include <utility>

namespace kb {

std::vector<SettingsEditQueue::Edit> SettingsEditQueue::takeOnAnswer() {
  // At zero the count stays at zero, and whatever is held is returned.
  if (awaited_ > 0) --awaited_;
  if (awaited_ > 0) return {};
  return std::exchange(edits_, {});
}

void SettingsEditQueue::clear() {
  awaited_ = 0;
  edits_.clear();
}

}  // namespace kb
