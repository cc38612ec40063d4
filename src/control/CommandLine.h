#pragma once

// The kbconf command line: no verb starts the window; a verb does one thing with the keyboard
// (or tells something) and ends with an ExitCode.

#include <optional>
#include <string>
#include <vector>

namespace kb {

enum class Verb {
  Window,  // no verb: the window, perhaps --minimized
  Help,
  Version,
  Status,
  Profile,
  Mode,
  ColourSet,
  Brightness,
  Colour,
  Backup,
  Restore,
  Reset,
  Doctor,
};

struct Command {
  Verb verb = Verb::Window;
  bool help = false;       // VERB --help
  bool json = false;       // status --json
  bool dryRun = false;     // restore --dry-run
  bool yes = false;        // reset --yes
  bool minimized = false;  // the window, hidden in the tray
  unsigned number = 0;     // profile, mode, colour-set, brightness; colour as 0xRRGGBB
  std::string file;        // backup, restore, doctor --report
};

// A command, or why the line is wrong (a usage error).
struct ParsedCommand {
  Command command;
  std::string error;
  bool ok() const { return error.empty(); }
};

// args: the arguments after the program's name. Options that are not kbconf's own, before
// any verb, are left to the window (Qt's own options, --verbose).
ParsedCommand parseCommandLine(const std::vector<std::string>& args);

// `kbconf --help`: every verb and the exit codes; `kbconf VERB --help`: that verb's usage.
std::string helpText();
std::string verbHelpText(Verb verb);
// The verb's name on the command line ("colour-set"); empty for Window, Help and Version.
std::string verbName(Verb verb);

}  // namespace kb
