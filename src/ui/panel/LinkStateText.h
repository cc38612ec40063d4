#pragma once

#include "records/LinkState.h"

#include <QString>

namespace kb {

// The link of the status line's "see how to grant access", which the window answers with what
// kbconf doctor finds.
inline constexpr const char* kAccessHelpLink = "kbconf:access";

// What the status line says of the keyboard in each link state, in the user's language;
// progress is how far the connect sequence has read the keyboard, in percent (shown while
// connecting once it has begun).
QString linkStateText(LinkState state, int progress = 0);

// The same as rich text for the status line: the advice to grant access is a link.
QString linkStateLabel(LinkState state, int progress = 0);

// The line beside every control that needs the keyboard while it takes no edits.
QString connectToApplyText();

}  // namespace kb
