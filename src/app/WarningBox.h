#pragma once

#include <QString>

class QWidget;

namespace kb {

// Opens a warning message over window, without a nested event loop; it deletes itself when
// closed. name is its object name, by which tests find it; detail goes behind its
// "Show Details" button.
void openWarningBox(QWidget* window, const QString& name, const QString& title, const QString& text,
                    const QString& informative, const QString& detail);
// The same for a message that tells how something went well.
void openInformationBox(QWidget* window, const QString& name, const QString& title,
                        const QString& text);

}  // namespace kb
