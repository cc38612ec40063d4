#pragma once

#include "records/LinkState.h"

#include <QString>

namespace kb {

// What the status line says of the keyboard in each link state, in the user's language.
QString linkStateText(LinkState state);

// The line beside every control that needs the keyboard while it takes no edits.
QString connectToApplyText();

}  // namespace kb
