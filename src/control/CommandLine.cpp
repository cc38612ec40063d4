/*
 * Turns kbconf's argument list into a Command, using one table, kVerbs, that also supplies the
 * help text and each verb's name. parseCommandLine treats the words before the first verb as
 * window options. At the first word that names a verb, it hands the rest to parseVerb. parseVerb
 * reads the options that verb's row allows and gathers operands, then checks how many there are
 * and converts a number, colour or file. Each failure comes back as a ParsedCommand with a message
 * and the command filled in as far as parsing got.
 */
#include "control/CommandLine.h"

#include <charconv>
#include <cstdint>

namespace kb {
namespace {

// What a verb takes besides options; parseVerb wants exactly one operand for every kind but None.
enum class Operand { None, Number, Colour, File };

// One row per verb: parsing, the usage line and the help summary all come from the same row, so a
// row added to kVerbs is parsed and listed in helpText together.
struct VerbSpec {
  Verb verb;
  const char* name;
  Operand operand;
  const char* option;  // the verb's one option besides --help, or null
  const char* usage;
  const char* summary;
};

// helpText lists the rows in this order; names must differ, since findVerb returns the first row
// that matches.
constexpr VerbSpec kVerbs[] = {
    {Verb::Status, "status", Operand::None, "--json", "status [--json]",
     "Shows whether the keyboard is connected (and why not), its device information, profiles,\n"
     "modes, the current ones, the colour set and the key assignments. --json prints a stable\n"
     "JSON document with a \"version\" field. Ends with 0 whenever it could tell, connected or\n"
     "not: the connection says how the keyboard is."},
    {Verb::Profile, "profile", Operand::Number, nullptr, "profile N",
     "Makes profile N (from 0) the keyboard's current profile."},
    {Verb::Mode, "mode", Operand::Number, nullptr, "mode N",
     "Makes lighting mode N (from 0) the current profile's mode."},
    {Verb::ColourSet, "colour-set", Operand::Number, nullptr, "colour-set N",
     "Makes key colour set N (from 0) the current one."},
    {Verb::Brightness, "brightness", Operand::Number, nullptr, "brightness V",
     "Sets the current mode's brightness (0 to 255), where the mode has one."},
    {Verb::Colour, "colour", Operand::Colour, nullptr, "colour RRGGBB",
     "Sets the current mode's colour, where the mode has one."},
    {Verb::Backup, "backup", Operand::File, nullptr, "backup FILE",
     "Saves everything the keyboard holds into FILE, as versioned JSON. Ends with 6 when FILE\n"
     "cannot be written (its folder must exist)."},
    {Verb::Restore, "restore", Operand::File, "--dry-run", "restore [--dry-run] FILE",
     "Writes FILE back into the keyboard and reads it back to compare. --dry-run lists what\n"
     "would change and writes nothing. Ends with 6, writing nothing, when FILE is for another\n"
     "keyboard, of a newer format version or damaged; with 7, naming each difference, when the\n"
     "keyboard reads back other than FILE."},
    {Verb::Reset, "reset", Operand::None, "--yes", "reset --yes",
     "Puts the keyboard back to its factory settings; refuses without --yes."},
    {Verb::Doctor, "doctor", Operand::None, "--report", "doctor [--report FILE]",
     "Says, step by step, what stands between this user and the keyboard. --report FILE also\n"
     "writes it for a bug report. Runs in this process, also while the window runs. Ends with\n"
     "0 when the keyboard can be used, otherwise with the code of the first failing step (3\n"
     "or 4), or 6 when only the report could not be written."},
};

// Linear search over kVerbs, returning the first row the predicate accepts, or null when none
// does.
template <typename Matches>
const VerbSpec* findSpec(Matches matches) {
  for (const VerbSpec& spec : kVerbs)
    if (matches(spec)) return &spec;
  return nullptr;
}

const VerbSpec* findVerb(const std::string& name) {
  return findSpec([&](const VerbSpec& spec) { return name == spec.name; });
}

// Window, Help and Version have no row, so this gives null for them; verbName and verbHelpText
// rely on that.
const VerbSpec* specOf(Verb verb) {
  return findSpec([&](const VerbSpec& spec) { return spec.verb == verb; });
}

// Reads the whole text as one unsigned number in `base`, refusing empty text and text longer than
// `digits`. With 9 decimal digits the largest value is 999999999, which fits a 32-bit unsigned;
// from_chars takes no minus sign for an unsigned type, so "-1" is refused.
std::optional<unsigned> parseNumber(const std::string& text, int base, std::size_t digits) {
  if (text.empty() || text.size() > digits) return std::nullopt;
  unsigned value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value, base);
  // at != end catches partial reads such as "12x", where from_chars stops at 'x' without reporting
  // an error.
  if (error != std::errc() || at != end) return std::nullopt;
  return value;
}

// Pairs the command as parsed so far with the message; a non-empty error is what makes ok() false.
ParsedCommand usageError(Command command, std::string error) {
  return {std::move(command), std::move(error)};
}

// Reads the verb's options and operand from args[from].
ParsedCommand parseVerb(const VerbSpec& spec, const std::vector<std::string>& args,
                        std::size_t from) {
  Command command;
  command.verb = spec.verb;
  std::vector<std::string> operands;
  // Options and operands may come in any order after the verb; a repeated option sets its flag
  // again, and a second --report FILE replaces the first file.
  for (std::size_t i = from; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help") {
      command.help = true;
    } else if (spec.option && arg == spec.option) {
      if (arg == "--json") command.json = true;
      if (arg == "--dry-run") command.dryRun = true;
      if (arg == "--yes") command.yes = true;
      if (arg == "--report") {
        // --report takes the next word as FILE even when that word starts with a dash; with no
        // next word the line is a usage error.
        if (++i == args.size()) return usageError(command, "--report needs a FILE");
        command.file = args[i];
      }
    } else if (arg.size() > 1 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9')) {
      return usageError(command, std::string(spec.name) + " has no option " + arg);
    } else {
      operands.push_back(arg);
    }
  }
  // --help skips the operand check, so "profile --help" succeeds without N.
  if (command.help) return {command, {}};
  const std::size_t wanted = spec.operand == Operand::None ? 0 : 1;
  if (operands.size() != wanted)
    return usageError(command, std::string("usage: kbconf ") + spec.usage);
  if (spec.operand == Operand::File) command.file = operands[0];
  if (spec.operand == Operand::Number) {
    // At most nine digits keeps the value inside unsigned; each verb's own range, such as
    // brightness up to 255, is checked later by KeyboardControl.
    const std::optional<unsigned> number = parseNumber(operands[0], 10, 9);
    if (!number) return usageError(command, "not a number: " + operands[0]);
    command.number = *number;
  }
  if (spec.operand == Operand::Colour) {
    const std::string& text = operands[0];
    const std::optional<unsigned> colour =
        text.size() == 6 ? parseNumber(text, 16, 6) : std::nullopt;
    if (!colour) return usageError(command, "not a colour RRGGBB: " + text);
    command.number = *colour;
  }
  return {command, {}};
}

}  // namespace

// Words before the first verb belong to the window: --minimized sets its flag, --help, -h and
// --version end parsing at once, and other dash words are passed over. Help and version are
// recognised here only before a verb; after one, parseVerb sees them.
ParsedCommand parseCommandLine(const std::vector<std::string>& args) {
  Command window;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (const VerbSpec* spec = findVerb(arg)) return parseVerb(*spec, args, i + 1);
    if (arg == "--help" || arg == "-h" || arg == "--version") {
      window.verb = arg == "--version" ? Verb::Version : Verb::Help;
      return {window, {}};
    }
    // A word after an option that is not kbconf's own is that option's value (-platform xcb).
    const bool optionValue =
        i > 0 && args[i - 1].size() > 1 && args[i - 1][0] == '-' && args[i - 1] != "--minimized";
    // --minimized takes no value, which is why it is kept out of optionValue: in "--minimized
    // foo", foo is refused as an unknown verb.
    if (arg == "--minimized") {
      window.minimized = true;
    } else if ((arg.empty() || arg[0] != '-') && !optionValue) {
      return usageError(window, "unknown verb " + arg + " (see kbconf --help)");
    }
  }
  // No verb at all leaves the default, Verb::Window.
  return {window, {}};
}

std::string verbName(Verb verb) {
  const VerbSpec* spec = specOf(verb);
  return spec ? spec->name : "";
}

std::string verbHelpText(Verb verb) {
  const VerbSpec* spec = specOf(verb);
  // A verb with no row gets the general help instead.
  if (!spec) return helpText();
  return std::string("usage: kbconf ") + spec->usage + "\n\n" + spec->summary + "\n";
}

std::string helpText() {
  std::string text =
      "usage: kbconf [--minimized] | kbconf VERB [OPTIONS] | kbconf --help | kbconf --version\n"
      "\n"
      "Without a verb kbconf opens its window (--minimized: hidden in the tray). A verb goes\n"
      "through the window when it runs, and opens the keyboard itself otherwise.\n"
      "\n"
      "verbs:\n";
  // Built from kVerbs, so each row's usage line appears here in table order.
  for (const VerbSpec& spec : kVerbs) text += std::string("  kbconf ") + spec.usage + "\n";
  text +=
      "  kbconf VERB --help\n"
      "\n"
      "exit codes:\n"
      "  0  done (status: it could tell the keyboard's state, whatever the state)\n"
      "  2  usage error\n"
      "  3  no keyboard\n"
      "  4  the keyboard is there but cannot be opened (permissions)\n"
      "  5  the keyboard did not answer\n"
      "  6  a file was refused\n"
      "  7  a restore was written but reading it back differs\n";
  return text;
}

}  // namespace kb
