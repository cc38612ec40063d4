/*
 * Routes diagnostic lines and trace messages into the kbconf.diagnostics category; it starts at
 * info level, so their debug output stays hidden until filter rules enable it.
 */
#include "ui/toolkit/DiagnosticsLog.h"

#include "threads/Diagnostics.h"
#include "ui/toolkit/Trace.h"

Q_LOGGING_CATEGORY(kbDiagnostics, "kbconf.diagnostics", QtInfoMsg)

namespace kb {

void routeDiagnosticsToLog() {
  setDiagnosticsSink([](const char* line) { qCDebug(kbDiagnostics, "%s", line); });
  setTraceSink([](const QString& message) { qCDebug(kbDiagnostics).noquote() << message; });
}

void enableVerboseDiagnostics() {
  QLoggingCategory::setFilterRules(QStringLiteral("kbconf.diagnostics.debug=true"));
}

}  // namespace kb
