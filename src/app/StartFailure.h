#pragma once

#include <QString>

namespace kb {

// Tells the user why this start ends without a window: on standard error, and in a message
// box when there is a screen to show it on (not on the offscreen platform, where a box would
// wait for a click that never comes).
void tellStartFailure(const QString& title, const QString& text);

}  // namespace kb
