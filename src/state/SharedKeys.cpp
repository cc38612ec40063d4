#include "state/SharedKeys.h"

namespace kb {

SharedKeys::SharedKeys(bool keepOwn)
    : recordEnable(kRecordEnable, 0, keepOwn),
      factoryReset(kFactoryReset, 0, keepOwn),
      notifyMask(kNotifyMask, 0, keepOwn),
      selectingKeys(kSelectingKeys, keepOwn, 1),
      modeAttr(kModeAttr, keepOwn, 0),
      profileIndex(kProfileIndex, keepOwn, 0),
      ledSelection(kLedSelection, keepOwn),
      linkState(kLinkState, 0, keepOwn),
      linkProgress(kLinkProgress, 0, keepOwn) {
  // A dragged slider writes the mode register many times a second; a slow keyboard only
  // needs the latest.
  selectingKeys.setCoalescing(true);
  // A fast keyboard reads many steps between two deliveries; only the latest is shown.
  linkProgress.setCoalescing(true);
}

}  // namespace kb
