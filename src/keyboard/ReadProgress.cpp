/*
 * Keeps running totals of announced and finished reads, and turns each change into a percentage.
 */
#include "keyboard/ReadProgress.h"

#include <algorithm>

namespace kb {

void ReadProgress::expect(unsigned reads) {
  expected_ += reads;
  tell();
}

void ReadProgress::done(unsigned reads) {
  done_ += reads;
  tell();
}

void ReadProgress::tell() {
  if (expected_ == 0) return;
  // Capping done_ keeps the figure at 100 or below; 3 of 8 reads gives 300 / 8 = 37.
  const unsigned finished = std::min(done_, expected_);
  const int percent = static_cast<int>(100ull * finished / expected_);
  if (percent <= reported_) return;
  reported_ = percent;
  if (report_) report_(percent);
}

}  // namespace kb
