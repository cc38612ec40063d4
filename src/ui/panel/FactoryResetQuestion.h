#pragma once

#include <QString>

class QWidget;

namespace kb {

// Asks, modally, whether to restore the keyboard's factory settings, and says what is lost.
// True when the user chose to restore; Cancel is the default.
bool askFactoryReset(QWidget* parent);

// Asks, modally, a question whose answer `choice` cannot be undone; true when the user chose
// it. Cancel is the default.
bool askDestructive(QWidget* parent, const QString& title, const QString& question,
                    const QString& informative, const QString& choice);

}  // namespace kb
