#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kb {

// Where the doctor looks: the machine's own folders, or stand-ins for them in tests.
struct DoctorRoots {
  std::filesystem::path sysfs = "/sys";
  std::filesystem::path dev = "/dev";
  std::filesystem::path proc = "/proc";
  std::filesystem::path udevData = "/run/udev";  // udev's database of devices
  // The folders udev reads rules from, in its order of precedence.
  std::vector<std::filesystem::path> rules = {"/etc/udev/rules.d", "/run/udev/rules.d",
                                              "/usr/lib/udev/rules.d", "/lib/udev/rules.d"};
};

// The exit codes of the doctor's failing steps.
inline constexpr int kDoctorNoKeyboard = 3;
inline constexpr int kDoctorNoAccess = 4;

enum class StepState { Passed, Warned, Failed };

// One step of the examination: what was found, and what to do about it.
struct DoctorStep {
  StepState state = StepState::Passed;
  std::string finding;
  std::vector<std::string> details;  // lines that belong to the finding (devices seen, say)
  std::string advice;                // empty when there is nothing to do
  int exitCode = 0;                  // the doctor's exit code when the step failed
};

// Examines, step by step, what stands between this user and the keyboard: the USB device,
// its configuration interface and hidraw node, access to the node, the udev rule and its tag,
// and other processes that hold the node.
std::vector<DoctorStep> examineKeyboard(const DoctorRoots& roots);

}  // namespace kb
