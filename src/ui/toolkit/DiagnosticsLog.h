#pragma once

#include <QLoggingCategory>

// The program's diagnostics: what was found, opened and delivered. Off by default; on with
// `kbconf --verbose` or QT_LOGGING_RULES="kbconf.diagnostics.debug=true".
Q_DECLARE_LOGGING_CATEGORY(kbDiagnostics)

namespace kb {

// Sends the plain layers' diagnostic lines and the toolkit's warnings to the category.
void routeDiagnosticsToLog();
// Turns the category's debug lines on (--verbose).
void enableVerboseDiagnostics();

}  // namespace kb
