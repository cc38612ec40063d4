/*
 * Turns keyboard-hook events into macro items or a single-key assignment on the editor, depending
 * on the page and on the recording, pause and capture flags the dialog sets. Each recorded item
 * starts with delay 0, and the next recorded event fills in the previous item's delay, so a delay
 * measures the gap up to the following event.
 */
#include "ui/macro/MacroRecorder.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "records/KeyTable.h"
#include "records/MacroRecords.h"
#include "state/ShapeException.h"
#include "ui/macro/MacroEditor.h"

namespace kb {
namespace {

// Longer measured delays are stored as the largest item delay.
constexpr std::int64_t kMaxItemDelay = INT32_MAX;

// Looks the key up by virtual key and hook flags and copies its table name.
std::string nameOf(const KeyHookEvent& event) {
  return std::string(keyByHookEvent(event.virtualKey, event.flags).name);
}

}  // namespace

MacroRecorder::MacroRecorder(MacroEditor& editor, Clock clock)
    : editor_(editor), clock_(std::move(clock)) {}

MacroRecorder::Clock MacroRecorder::processClock() {
  return [] {
    // Initialised on the first call of any clock from processClock, so that call returns 0 and
    // later calls count from it.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
  };
}

void MacroRecorder::setRecording(bool on) {
  // Only the off-to-on switch resets the reference time and the held key; switching on twice keeps
  // the running measurement.
  if (on && !recording_) restart();
  recording_ = on;
}

void MacroRecorder::setPaused(bool paused) {
  if (!paused && paused_) restart();
  paused_ = paused;
}

void MacroRecorder::restart() {
  reference_ = clock_();
  lastPressed_ = 0;
}

bool MacroRecorder::recordsNow() const {
  return page_ == MacroPageRecord && recording_ && editor_.selectedGroup() != nullptr;
}

bool MacroRecorder::claimsKeyPresses() const {
  return !paused_ && ((page_ == MacroPageSingleKey && capturing_) || recordsNow());
}

bool MacroRecorder::onKeyEvent(int message, const KeyHookEvent& event) {
  if (paused_) return false;
  if (page_ == MacroPageSingleKey) return captureSingleKey(message, event);
  if (page_ == MacroPageRecord) return recordEvent(message, event);
  return false;
}

bool MacroRecorder::captureSingleKey(int message, const KeyHookEvent& event) {
  // Releases and other messages pass through untouched; an unknown key (code 0) is still swallowed
  // and handed to the editor as 0, but the capture keeps running.
  if (!capturing_ || !isKeyDown(message)) return false;
  const std::int32_t code = event.code();
  // A key the table knows ends the capture; the dialog hears of it through the callback.
  if (code != 0) capturing_ = false;
  if (code != 0 && singleKeyShown_) singleKeyShown_(code, nameOf(event));
  editor_.setSingleKey(code);
  return true;
}

bool MacroRecorder::recordEvent(int message, const KeyHookEvent& event) {
  if (!recordsNow()) return false;
  try {
    if (isKeyDown(message)) {
      if (event.virtualKey == lastPressed_) return true;  // auto-repeat
      lastPressed_ = event.virtualKey;
      append(event, 1);
    } else if (isKeyUp(message)) {
      // Any release, even of another key, clears the held key, so the next press of any key is
      // recorded.
      lastPressed_ = 0;
      if (editor_.items().empty()) return true;  // a macro never starts with a release
      append(event, 0);
    }
  } catch (const ShapeException&) {
    // A list position that no longer exists: nothing is recorded for this event.
  }
  // Every event seen while recording is claimed, including messages that are neither press nor
  // release and events whose item could not be added.
  return true;
}

void MacroRecorder::append(const KeyHookEvent& event, std::int32_t state) {
  // Example: a press at 1000 ms followed by an event at 1250 ms gives the press item a measured
  // delay of 250.
  if (!editor_.items().empty()) editor_.setLastItemDelay(delayOfLastItem());
  editor_.addItem(event.code(), nameOf(event), state, 0);
  reference_ = clock_();
}

std::int32_t MacroRecorder::delayOfLastItem() const {
  const MacroRecordParam& settings = editor_.settings();
  switch (settings.dlmode) {
    case MacroDelayMeasured:
      // Negative gaps become 0, and gaps beyond the int32 range become the largest item delay.
      return static_cast<std::int32_t>(
          std::clamp<std::int64_t>(clock_() - reference_, 0, kMaxItemDelay));
    case MacroDelayFixed:
      return settings.period;
    default:
      return 0;
  }
}

}  // namespace kb
