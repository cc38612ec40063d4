#pragma once

#include <QString>

class QMessageBox;
class QWidget;

namespace kb {

// A message box for the report of an action (an import, an export): the warning icon when
// something failed, else the information icon; wide enough for its whole title; a long text
// scrolls inside a part of the screen's height instead of making the box taller than the
// screen. The box is not shown yet.
QMessageBox* makeReportBox(QWidget* parent, const QString& title, const QString& text, bool failed);

// Shows such a box modally.
void showReport(QWidget* parent, const QString& title, const QString& text, bool failed);

}  // namespace kb
