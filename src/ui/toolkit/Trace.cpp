/*
 * Passes trace messages to one process-wide sink that can be swapped at run time, and drops them
 * while no sink is set. setTraceSink returns the previous sink so a caller can restore it.
 */
#include "ui/toolkit/Trace.h"

#include <utility>

namespace kb {

namespace {
TraceSink& currentSink() {
  static TraceSink sink;
  return sink;
}
}  // namespace

void trace(const QString& message) {
  if (currentSink()) currentSink()(message);
}

TraceSink setTraceSink(TraceSink sink) { return std::exchange(currentSink(), std::move(sink)); }

}  // namespace kb
