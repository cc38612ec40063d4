/*
 * Formats diagnostic lines and hands them to a sink pointer that any thread can swap atomically.
 */
#include "threads/Diagnostics.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace kb {

namespace {
std::atomic<DiagnosticsSink> gSink{nullptr};
}  // namespace

DiagnosticsSink setDiagnosticsSink(DiagnosticsSink sink) { return gSink.exchange(sink); }

void diagnostic(const char* format, ...) {
  const DiagnosticsSink sink = gSink.load();
  if (!sink) return;
  char line[512];
  va_list args;
  va_start(args, format);
  // A line longer than 511 characters is cut short; vsnprintf still ends the buffer with a
  // terminator.
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  sink(line);
}

}  // namespace kb
