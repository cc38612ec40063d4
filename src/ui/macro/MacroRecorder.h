#pragma once

// MacroRecorder: the macro dialog's listener of the keyboard hook. On the macro page, while
// recording, every key event becomes an item of the selected group (press or release, with the
// delay until the next event by the delay mode); on the single-key page, once the user has
// started the capture, the next key press becomes the key's new assignment and ends the
// capture (until then Tab, Escape and every other key work the dialog). Auto-repeated presses are
// swallowed and not recorded, and a recording never starts with a release.
//
// The reference time of measured delays starts when recording starts (and again when it
// resumes after a pause), so no item gets a delay from before the recording. While paused
// (the application lost the keyboard focus) every event passes through untouched.

#include <cstdint>
#include <functional>
#include <string>

#include "ui/macro/KeyHookListener.h"

namespace kb {

class MacroEditor;

class MacroRecorder final : public KeyHookListener {
 public:
  // Milliseconds on a monotonic clock.
  using Clock = std::function<std::int64_t()>;
  // Shows a captured single key: its code and its name in the key table.
  using SingleKeyShown = std::function<void(std::int32_t code, const std::string& name)>;

  explicit MacroRecorder(MacroEditor& editor, Clock clock = processClock());

  static Clock processClock();
  void setClock(Clock clock) { clock_ = std::move(clock); }

  // The page the dialog shows now; a new page ends a single-key capture.
  void setPage(int page) {
    if (page != page_) capturing_ = false;
    page_ = page;
  }
  int page() const { return page_; }
  void setRecording(bool on);
  bool recording() const { return recording_; }
  void setPaused(bool paused);
  bool paused() const { return paused_; }
  void onSingleKey(SingleKeyShown shown) { singleKeyShown_ = std::move(shown); }
  // Starts or ends the capture of a single key.
  void setCapturingSingleKey(bool on) { capturing_ = on; }
  bool capturingSingleKey() const { return capturing_; }

  bool onKeyEvent(int message, const KeyHookEvent& event) override;
  bool claimsKeyPresses() const override;

 private:
  bool recordsNow() const;
  bool captureSingleKey(int message, const KeyHookEvent& event);
  bool recordEvent(int message, const KeyHookEvent& event);
  void append(const KeyHookEvent& event, std::int32_t state);
  std::int32_t delayOfLastItem() const;
  void restart();

  MacroEditor& editor_;
  Clock clock_;
  SingleKeyShown singleKeyShown_;
  int page_ = 0;
  bool recording_ = false;
  bool paused_ = false;
  bool capturing_ = false;
  std::uint32_t lastPressed_ = 0;  // virtual key of the key held, 0 for none
  std::int64_t reference_ = -1;    // clock at the last recorded event
};

}  // namespace kb
