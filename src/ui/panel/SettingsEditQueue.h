#pragma once

#include "records/KeyboardRecords.h"

#include <functional>
#include <vector>

namespace kb {

// Holds back the edits of a mode's settings made between the panel's choice of a mode or a
// profile and the keyboard logic's answer with the chosen mode's settings. Until then the
// panel still holds the previous mode's settings; an edit applied to them would reach the
// keyboard as the new mode's register with the old mode's values. Each choice that the logic
// answers counts once; the held edits come back when the last awaited answer arrives.
class SettingsEditQueue {
 public:
  using Edit = std::function<void(_reg_mode_t&)>;

  // A choice was published; the logic will answer it with the chosen mode's settings.
  void awaitAnswer() { ++awaited_; }
  bool holding() const { return awaited_ > 0; }
  void hold(Edit edit) { edits_.push_back(std::move(edit)); }
  // Settings arrived: the edits to apply to them now, or none while more answers are awaited.
  std::vector<Edit> takeOnAnswer();
  // The keyboard came or went: no answer is awaited, and held edits have nothing to apply to.
  void clear();

 private:
  int awaited_ = 0;
  std::vector<Edit> edits_;
};

}  // namespace kb
