/*
 * Runs the keyboard examination and turns its steps into a report. examineKeyboard yields the
 * steps, firstFailure picks the exit code, and examinationText renders both. runDoctor always
 * prints that text to out first, then, only when a report file was asked for, writes it there
 * again behind a versions header.
 */
#include "doctor/Doctor.h"

#include "device/KeyboardIdentity.h"
#include "doctor/UsbTree.h"

#include <sys/utsname.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace kb {
namespace {

// Each mark is eight characters wide, the same as kIndent, so detail and advice lines line up
// under the finding.
const char* stateMark(StepState state) {
  switch (state) {
    case StepState::Passed:
      return "  ok    ";
    case StepState::Warned:
      return "  WARN  ";
    case StepState::Failed:
      return "  FAIL  ";
  }
  return "        ";
}

constexpr const char* kIndent = "        ";

std::string examinationText(const std::vector<DoctorStep>& steps, int code) {
  std::ostringstream text;
  text << "Checking the keyboard " << usbIdText(kKeyboardVendorId, kKeyboardProductId) << ":\n";
  for (const DoctorStep& step : steps) {
    text << stateMark(step.state) << step.finding << "\n";
    for (const std::string& line : step.details) text << kIndent << line << "\n";
    if (!step.advice.empty()) text << kIndent << "What to do: " << step.advice << "\n";
  }
  // Warned steps never change the code, so a run with only warnings still ends with "can be used".
  if (code == 0)
    text << "The keyboard can be used.\n";
  else if (code == kDoctorNoKeyboard)
    text << "kbconf finds no keyboard (exit " << code << ").\n";
  else
    text << "The keyboard is there but cannot be opened (exit " << code << ").\n";
  return text.str();
}

// The versions a bug report needs; the kernel's release and machine only (its node name is
// the machine's name, which is the user's).
std::string versionsText(const std::string& qtVersion) {
  std::ostringstream text;
  text << "kbconf " << KBCONF_VERSION << "\n";
  text << "Qt " << (qtVersion.empty() ? "unknown" : qtVersion) << "\n";
  utsname system{};
  // When uname fails, the kernel line is simply left out.
  if (::uname(&system) == 0)
    text << "kernel " << system.sysname << " " << system.release << " " << system.machine << "\n";
  return text.str();
}

int firstFailure(const std::vector<DoctorStep>& steps) {
  for (const DoctorStep& step : steps)
    if (step.state == StepState::Failed) return step.exitCode;
  return 0;
}

}  // namespace

int runDoctor(std::ostream& out, std::ostream& err, const DoctorOptions& options) {
  const std::vector<DoctorStep> steps = examineKeyboard(options.roots);
  const int code = firstFailure(steps);
  const std::string examination = examinationText(steps, code);
  out << examination;
  if (!options.report) return code;

  // trunc replaces any earlier report of the same name.
  std::ofstream report(*options.report, std::ios::binary | std::ios::trunc);
  report << "kbconf doctor report\n\n" << versionsText(options.qtVersion) << "\n" << examination;
  report.flush();
  // The stream is checked only after the flush, so a failure during the buffered write is caught
  // too.
  if (!report) {
    err << "kbconf: cannot write the report to " << options.report->string() << ": "
        << std::strerror(errno) << "\n";
    // A failing step's code wins over the report's: no keyboard and an unwritable report still
    // exits 3, not 6.
    return code != 0 ? code : kDoctorReportRefused;
  }
  out << "The report is in " << options.report->string() << ".\n";
  return code;
}

}  // namespace kb
