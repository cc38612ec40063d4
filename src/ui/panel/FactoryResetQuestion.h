#pragma once

class QWidget;

namespace kb {

// Asks, modally, whether to restore the keyboard's factory settings, and says what is lost.
// True when the user chose to restore; Cancel is the default.
bool askFactoryReset(QWidget* parent);

}  // namespace kb
