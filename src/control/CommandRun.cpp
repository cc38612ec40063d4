/*
 * Carries out a parsed command line and turns its outcome into the process's exit code. runCommand
 * checks in a fixed order: a parse error, then help, version, reset without --yes and the doctor,
 * and last the verbs of kActions. Only the kActions verbs open the keyboard. Each handler gets the
 * opened keyboard's KeyboardAccess and writes any result text to out. fail writes the message to
 * err and returns the answer's code.
 */
#include "control/CommandRun.h"

#include "doctor/Doctor.h"

#include <vector>

namespace kb {
namespace {

using Handler = ControlAnswer (*)(const Command&, KeyboardAccess&, std::ostream& out);

struct VerbAction {
  Verb verb;
  Handler handler;
};

// The text goes to out whatever the answer, and the answer is passed on unchanged.
ControlAnswer showStatus(const Command& command, KeyboardAccess& keyboard, std::ostream& out) {
  std::string text;
  ControlAnswer answer = keyboard.status(command.json, text);
  out << text;
  return answer;
}

// A dry run lists what would change; a restore that took says nothing.
ControlAnswer restore(const Command& command, KeyboardAccess& keyboard, std::ostream& out) {
  std::vector<std::string> differences;
  ControlAnswer answer = keyboard.restore(command.file, command.dryRun, differences);
  // On failure the differences are not printed here; the message reaches err through fail.
  if (!answer.ok() || !command.dryRun) return answer;
  if (differences.empty()) out << "The keyboard already holds what the file holds.\n";
  for (const std::string& line : differences) out << line << "\n";
  return answer;
}

// The keyboard's state goes with the status; a request fails when the keyboard does not
// accept it.
constexpr VerbAction kActions[] = {
    {Verb::Status, showStatus},
    {Verb::Profile,
     [](const Command& c, KeyboardAccess& k, std::ostream&) { return k.chooseProfile(c.number); }},
    {Verb::Mode,
     [](const Command& c, KeyboardAccess& k, std::ostream&) { return k.chooseMode(c.number); }},
    {Verb::ColourSet, [](const Command& c, KeyboardAccess& k,
                         std::ostream&) { return k.chooseColourSet(c.number); }},
    {Verb::Brightness,
     [](const Command& c, KeyboardAccess& k, std::ostream&) { return k.setBrightness(c.number); }},
    {Verb::Colour,
     [](const Command& c, KeyboardAccess& k, std::ostream&) { return k.setColour(c.number); }},
    {Verb::Reset,
     [](const Command&, KeyboardAccess& k, std::ostream&) { return k.factoryReset(); }},
    {Verb::Backup,
     [](const Command& c, KeyboardAccess& k, std::ostream&) { return k.backup(c.file); }},
    {Verb::Restore, restore},
};

// Example: {ExitCode::Usage, "..."} writes "kbconf: ..." to err and returns 2.
int fail(std::ostream& err, const ControlAnswer& answer) {
  err << "kbconf: " << answer.message << "\n";
  return static_cast<int>(answer.code);
}

}  // namespace

int runCommand(const ParsedCommand& parsed, const KeyboardOpener& open, std::ostream& out,
               std::ostream& err, const std::string& version, const std::string& qtVersion) {
  const Command& command = parsed.command;
  if (!parsed.ok()) return fail(err, {ExitCode::Usage, parsed.error});
  // Help comes before the reset and doctor checks, so "reset --help" shows usage without --yes,
  // and no keyboard is opened for it.
  if (command.verb == Verb::Help || command.help) {
    out << (command.verb == Verb::Help ? helpText() : verbHelpText(command.verb));
    return 0;
  }
  if (command.verb == Verb::Version) {
    out << "kbconf " << version << "\n";
    return 0;
  }
  // Refused before any keyboard is opened.
  if (command.verb == Verb::Reset && !command.yes)
    return fail(err, {ExitCode::Usage,
                      "reset puts the keyboard back to its factory settings: it does so only "
                      "with --yes"});
  // The doctor examines the machine, not the keyboard's state: never through the window.
  if (command.verb == Verb::Doctor) {
    DoctorOptions options;
    if (!command.file.empty()) options.report = command.file;
    options.qtVersion = qtVersion;
    return runDoctor(out, err, options);
  }
  // Only the first row with the verb is used. The keyboard is opened for this verb alone and held
  // by the unique_ptr until return, so it stays reachable through the handler and is released
  // afterwards.
  for (const VerbAction& action : kActions) {
    if (action.verb != command.verb) continue;
    ControlAnswer failure;
    const std::unique_ptr<OpenKeyboard> keyboard = open(failure);
    if (!keyboard) return fail(err, failure);
    const ControlAnswer answer = action.handler(command, keyboard->access(), out);
    return answer.ok() ? 0 : fail(err, answer);
  }
  // Reached for a verb with no row in kActions, Window among them.
  return fail(err, {ExitCode::Usage, "nothing to do (see kbconf --help)"});
}

}  // namespace kb
