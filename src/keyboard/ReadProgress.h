#pragma once

// ReadProgress: how far the connect sequence has come, as a percentage of the reads it
// expects. The sequence learns how many reads there are as it goes (the device information
// gives the counts of modes and profiles, the key code table the macro slots to read), so
// reads are announced with expect() and counted with done(). The percentage reported never
// goes back and is reported only when it changes, so a listener hears at most 101 reports.
//
//   ReadProgress progress([](int percent) { publish(percent); });
//   progress.expect(1);  // the device information
//   progress.done();     // reports 100 unless more is expected meanwhile

#include <functional>

namespace kb {

class ReadProgress {
 public:
  using Report = std::function<void(int percent)>;

  ReadProgress() = default;  // reports nothing
  explicit ReadProgress(Report report) : report_(std::move(report)) {}

  void expect(unsigned reads);
  void done(unsigned reads = 1);

 private:
  void tell();

  Report report_;
  unsigned expected_ = 0;
  unsigned done_ = 0;
  int reported_ = -1;
};

}  // namespace kb
