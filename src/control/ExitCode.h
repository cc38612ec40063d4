#pragma once

#include <string>

namespace kb {

// The exit codes of kbconf's verbs, as `kbconf --help` lists them.
enum class ExitCode : int {
  Done = 0,
  Usage = 2,            // the command line is wrong, or the request does not fit the keyboard
  NoKeyboard = 3,       // no keyboard of the model is plugged in
  NoPermission = 4,     // the keyboard is there but this user may not open it
  NotAnswering = 5,     // the keyboard did not answer
  FileRefused = 6,      // a file was refused
  ReadBackDiffers = 7,  // a restore was written, but reading it back differs
};

// What a request came to: the code, and for any code but Done the message for stderr.
struct ControlAnswer {
  ExitCode code = ExitCode::Done;
  std::string message;

  bool ok() const { return code == ExitCode::Done; }
};

}  // namespace kb
