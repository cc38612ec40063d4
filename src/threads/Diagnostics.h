#pragma once

// Diagnostic lines of the plain layers (what was enumerated and opened). They go nowhere
// unless the program installs a sink; the program points it at its logging.
//
//   diagnostic("open dev: %08x", handle);

namespace kb {

// Receives one line, without its line end. It may be called from any thread.
using DiagnosticsSink = void (*)(const char* line);

// Installs a sink (nullptr: silent) and returns the previous one.
DiagnosticsSink setDiagnosticsSink(DiagnosticsSink sink);

// Formats a line as printf does and hands it to the sink; without a sink it costs a load.
void diagnostic(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace kb
