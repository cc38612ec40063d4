/*
 * Sets shown on Connected, clears it on Absent or NoPermission, and keeps it while connecting or
 * not answering.
 */
#include "ui/panel/ValuesShown.h"

namespace kb {

bool ValuesShown::follow(LinkState state) {
  switch (state) {
    case LinkState::Connected:
      shown_ = true;
      break;
    case LinkState::Absent:
    case LinkState::NoPermission:
      shown_ = false;
      break;
    case LinkState::Connecting:
    case LinkState::NotAnswering:
      break;
  }
  return shown_;
}

}  // namespace kb
