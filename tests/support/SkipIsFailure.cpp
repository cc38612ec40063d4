// Linked into every test program: a test that skips itself fails instead, so that a test
// that cannot run on a machine is noticed rather than passed over.

#include <gtest/gtest.h>

namespace {

class SkipIsFailure : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo& test) override {
    // The test is still the current one here, so the failure is recorded on it.
    if (test.result()->Skipped())
      ADD_FAILURE() << test.test_suite_name() << "." << test.name()
                    << " skipped itself: a test that cannot run here is a failure";
  }
};

const bool installed = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new SkipIsFailure);
  return true;
}();

}  // namespace
