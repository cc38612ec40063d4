#pragma once

#include "doctor/DoctorSteps.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace kb {

struct DoctorOptions {
  std::optional<std::filesystem::path> report;  // --report FILE
  std::string qtVersion;                        // the Qt the caller runs on, for the report
  DoctorRoots roots;
};

// The exit code when the report cannot be written.
inline constexpr int kDoctorReportRefused = 6;

// `kbconf doctor`: writes the examination of the keyboard to out, and to the report file when
// one is asked for, headed by the versions of kbconf, Qt and the kernel; a report that cannot
// be written is told to err. Nothing personal goes
// into either: no serial number, no user name, no home path. Returns 0 when the keyboard can
// be used, else the exit code of the first failing step (kDoctorReportRefused when only the
// report could not be written).
int runDoctor(std::ostream& out, std::ostream& err, const DoctorOptions& options);

}  // namespace kb
