#pragma once

// A test that plugs devices into the process's one umockdev testbed and unplugs, when it ends,
// whatever it left plugged. The process must run under umockdev-wrapper.

#include "emulator/testbed/HidTestbed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kb {

class TestbedTest : public testing::Test {
 protected:
  static HidTestbed& testbed() {
    static HidTestbed* instance = new HidTestbed;  // lives until the process ends
    return *instance;
  }

  // The testbed must exist before a test creates a monitor.
  void SetUp() override {
    ASSERT_TRUE(HidTestbed::available()) << "run under umockdev-wrapper";
    testbed();
  }

  void TearDown() override {
    for (const std::string& node : nodes_) testbed().unplug(node);
    nodes_.clear();
  }

  PluggedHidDevice plug(const FakeHidDevice& device) {
    PluggedHidDevice plugged = testbed().plug(device);
    nodes_.push_back(plugged.node);
    return plugged;
  }

  void unplug(const PluggedHidDevice& plugged) {
    testbed().unplug(plugged.node);
    std::erase(nodes_, plugged.node);
  }

 private:
  std::vector<std::string> nodes_;
};

}  // namespace kb
