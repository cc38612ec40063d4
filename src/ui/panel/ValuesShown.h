#pragma once

// ValuesShown: whether the panel shows the keyboard's settings, or leaves its lists and colour
// panels empty because nothing was read from the keyboard that is plugged in. The settings
// are shown from the first completed read (Connected) until the keyboard leaves or may not be
// opened; a keyboard that is read again (a factory reset) or stops answering keeps showing
// what was read from it.
//
//   ValuesShown shown;
//   shown.follow(LinkState::Connecting);  // false: nothing read yet
//   shown.follow(LinkState::Connected);   // true

#include "records/LinkState.h"

namespace kb {

class ValuesShown {
 public:
  // Follows a link state; true when the settings are to be shown in it.
  bool follow(LinkState state);
  bool shown() const { return shown_; }

 private:
  bool shown_ = false;
};

}  // namespace kb
