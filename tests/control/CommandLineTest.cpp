/*
 * Exercises the command-line front end in two stages. parseCommandLine turns an argument vector
 * into a ParsedCommand that holds a verb, a number, a file, one option flag and a help request, or
 * an error. runCommand carries that command out through a KeyboardOpener, writes results to one
 * stream and errors to the other, and returns the exit code. FakeKeyboard gives a fixed
 * ControlAnswer to every request, and each opener counts its calls, so the tests can show which
 * verbs reach the keyboard. helpText is checked separately for every verb's synopsis and every
 * exit code.
 */
#include "control/CommandLine.h"
#include "control/CommandRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace kb {
namespace {

// Expected result of parsing one argument list; when error is true, the loop stops after the ok
// check and the other fields go unchecked.
struct ParseCase {
  std::vector<std::string> args;
  Verb verb;
  unsigned number = 0;
  std::string file;
  bool flag = false;  // the verb's one option (--json, --dry-run, --yes, --minimized)
  bool help = false;
  bool error = false;
};

// Default arguments let a case give only its leading fields, but error comes last, so an error
// case must spell out every field before it.
ParseCase parseCase(std::vector<std::string> args, Verb verb, unsigned number = 0,
                    std::string file = {}, bool flag = false, bool help = false,
                    bool error = false) {
  return {std::move(args), verb, number, std::move(file), flag, help, error};
}

// Folds the four options into one bool, so a case cannot tell which option was set; "status
// --json" passes as long as any of them is true.
bool flagOf(const Command& c) { return c.json || c.dryRun || c.yes || c.minimized; }

TEST(CommandLine, ParsesEveryVerbItsOperandAndOptionAndRefusesWhatDoesNotFit) {
  // Numbers must be plain decimal digits: "-1", "1x" and "99999999999" are all refused. A colour
  // needs exactly six hex digits in either case, so "12aBeF" gives 0x12ABEF, while "+12345" is
  // refused even though it is six characters long. Options may come before or after the file.
  const ParseCase cases[] = {
      parseCase({}, Verb::Window),
      parseCase({"--minimized"}, Verb::Window, 0, "", true),
      parseCase({"--verbose"}, Verb::Window),
      parseCase({"-platform", "offscreen"}, Verb::Window),
      parseCase({"--minimized", "offscreen"}, Verb::Window, 0, "", false, false, true),
      parseCase({"--help"}, Verb::Help),
      parseCase({"--version"}, Verb::Version),
      parseCase({"status"}, Verb::Status),
      parseCase({"status", "--json"}, Verb::Status, 0, "", true),
      parseCase({"--verbose", "status"}, Verb::Status),
      parseCase({"status", "now"}, Verb::Status, 0, "", false, false, true),
      parseCase({"status", "--yes"}, Verb::Status, 0, "", false, false, true),
      parseCase({"profile", "2"}, Verb::Profile, 2),
      parseCase({"profile"}, Verb::Profile, 0, "", false, false, true),
      parseCase({"profile", "1", "2"}, Verb::Profile, 0, "", false, false, true),
      parseCase({"profile", "-1"}, Verb::Profile, 0, "", false, false, true),
      parseCase({"profile", "x"}, Verb::Profile, 0, "", false, false, true),
      parseCase({"profile", "1x"}, Verb::Profile, 0, "", false, false, true),
      parseCase({"profile", "99999999999"}, Verb::Profile, 0, "", false, false, true),
      parseCase({"mode", "7"}, Verb::Mode, 7),
      parseCase({"colour-set", "3"}, Verb::ColourSet, 3),
      parseCase({"brightness", "255"}, Verb::Brightness, 255),
      parseCase({"colour", "12aBeF"}, Verb::Colour, 0x12ABEF),
      parseCase({"colour", "12345"}, Verb::Colour, 0, "", false, false, true),
      parseCase({"colour", "1234567"}, Verb::Colour, 0, "", false, false, true),
      parseCase({"colour", "12345g"}, Verb::Colour, 0, "", false, false, true),
      parseCase({"colour", "+12345"}, Verb::Colour, 0, "", false, false, true),
      parseCase({"backup", "a.json"}, Verb::Backup, 0, "a.json"),
      parseCase({"backup"}, Verb::Backup, 0, "", false, false, true),
      parseCase({"restore", "--dry-run", "a.json"}, Verb::Restore, 0, "a.json", true),
      parseCase({"restore", "a.json", "--dry-run"}, Verb::Restore, 0, "a.json", true),
      parseCase({"reset", "--yes"}, Verb::Reset, 0, "", true),
      parseCase({"reset"}, Verb::Reset),
      parseCase({"doctor"}, Verb::Doctor),
      parseCase({"doctor", "--report", "r.txt"}, Verb::Doctor, 0, "r.txt"),
      parseCase({"doctor", "--report"}, Verb::Doctor, 0, "", false, false, true),
      parseCase({"mode", "--help"}, Verb::Mode, 0, "", false, true),
      parseCase({"colour", "--help"}, Verb::Colour, 0, "", false, true),
      parseCase({"frobnicate"}, Verb::Window, 0, "", false, false, true),
  };
  for (const ParseCase& c : cases) {
    std::string line;
    // Joins the arguments with a trailing space, only to label failure messages.
    for (const std::string& arg : c.args) line += arg + " ";
    const ParsedCommand parsed = parseCommandLine(c.args);
    // A mismatch prints the parser's own error text, which shows why a valid line was refused.
    EXPECT_EQ(!parsed.ok(), c.error) << line << ": " << parsed.error;
    if (!parsed.ok()) continue;
    EXPECT_EQ(parsed.command.verb, c.verb) << line;
    EXPECT_EQ(parsed.command.number, c.number) << line;
    EXPECT_EQ(parsed.command.file, c.file) << line;
    EXPECT_EQ(flagOf(parsed.command), c.flag) << line;
    EXPECT_EQ(parsed.command.help, c.help) << line;
  }
}

// A keyboard that answers every request with one answer and counts the opens.
class FakeKeyboard final : public OpenKeyboard, public KeyboardAccess {
 public:
  // Serves as both the opened keyboard and its access object, so access() hands back itself.
  explicit FakeKeyboard(ControlAnswer answer) : answer_(std::move(answer)) {}
  KeyboardAccess& access() override { return *this; }
  // Gives a different text for each form, so the test can see whether runCommand asked for JSON.
  ControlAnswer status(bool json, std::string& text) override {
    text = json ? "{json}\n" : "text\n";
    return answer_;
  }
  ControlAnswer chooseProfile(unsigned) override { return answer_; }
  ControlAnswer chooseMode(unsigned) override { return answer_; }
  ControlAnswer chooseColourSet(unsigned) override { return answer_; }
  ControlAnswer setBrightness(unsigned) override { return answer_; }
  ControlAnswer setColour(std::uint32_t) override { return answer_; }
  ControlAnswer factoryReset() override { return answer_; }
  ControlAnswer backup(const std::string&) override { return answer_; }
  // Always fills one difference line; the dry-run case looks for it on stdout.
  ControlAnswer restore(const std::string&, bool, std::vector<std::string>& lines) override {
    lines = {"profile 1 differs"};
    return answer_;
  }

 private:
  ControlAnswer answer_;
};

// Expected run of one command line; out and err are searched as substrings, and since find of ""
// returns 0, an empty string checks nothing.
struct RunCase {
  std::vector<std::string> args;
  ControlAnswer keyboard;  // what the keyboard answers
  int exitCode;
  bool opens;       // whether the keyboard is reached at all
  const char* out;  // contained in stdout
  const char* err;  // contained in stderr
};

// Results go to stdout, errors to stderr, with the exit code of the answer; what needs no
// keyboard never reaches for it.
TEST(CommandRun, GivesEachAnswersExitCodeAndReachesTheKeyboardOnlyWhenNeeded) {
  // A default ControlAnswer means success; the cases show it giving exit code 0.
  const ControlAnswer done;
  const ControlAnswer absent{ExitCode::NoKeyboard, "no keyboard is plugged in"};
  // The cases map answers to exit codes: Usage 2, NoKeyboard 3, NoPermission 4, NotAnswering 5,
  // FileRefused 6, ReadBackDiffers 7. Usage errors, help, version and "reset" without --yes all
  // finish without calling the opener.
  const RunCase cases[] = {
      {{"status"}, done, 0, true, "text", ""},
      {{"status", "--json"}, done, 0, true, "{json}", ""},
      {{"profile", "1"}, done, 0, true, "", ""},
      {{"profile", "1"}, absent, 3, true, "", "no keyboard is plugged in"},
      {{"mode", "1"}, {ExitCode::NoPermission, "may not"}, 4, true, "", "may not"},
      {{"colour", "FF0000"}, {ExitCode::Usage, "has no colour"}, 2, true, "", "has no colour"},
      {{"brightness", "3"}, {ExitCode::NotAnswering, "did not answer"}, 5, true, "", "answer"},
      {{"reset", "--yes"}, done, 0, true, "", ""},
      {{"reset"}, done, 2, false, "", "--yes"},
      {{"backup", "f"}, done, 0, true, "", ""},
      {{"backup", "f"}, {ExitCode::FileRefused, "could not be saved"}, 6, true, "", "saved"},
      {{"restore", "--dry-run", "f"}, done, 0, true, "profile 1 differs", ""},
      {{"restore", "f"}, {ExitCode::ReadBackDiffers, "reads back"}, 7, true, "", "reads back"},
      {{"restore", "f"}, {ExitCode::FileRefused, "another keyboard"}, 6, true, "", "another"},
      {{"profile"}, done, 2, false, "", "usage: kbconf profile N"},
      {{"profile", "--help"}, done, 0, false, "usage: kbconf profile N", ""},
      {{"--help"}, done, 0, false, "exit codes", ""},
      {{"--version"}, done, 0, false, "kbconf 1.2.3", ""},
  };
  for (const RunCase& c : cases) {
    std::string line;
    for (const std::string& arg : c.args) line += arg + " ";
    int opens = 0;
    // Builds a fresh FakeKeyboard with this case's answer on each call and counts the calls, so
    // more than one open per command would fail the check below.
    const KeyboardOpener open = [&](ControlAnswer&) {
      ++opens;
      return std::make_unique<FakeKeyboard>(c.keyboard);
    };
    std::ostringstream out, err;
    // The version string passed here is what "--version" must print after "kbconf ".
    EXPECT_EQ(runCommand(parseCommandLine(c.args), open, out, err, "1.2.3"), c.exitCode) << line;
    EXPECT_EQ(opens, c.opens ? 1 : 0) << line;
    EXPECT_NE(out.str().find(c.out), std::string::npos) << line << out.str();
    EXPECT_NE(err.str().find(c.err), std::string::npos) << line << err.str();
    // On success, stderr must be entirely empty, not merely contain the empty string.
    if (c.exitCode == 0) {
      EXPECT_EQ(err.str(), "") << line;
    }
  }
  // A keyboard that cannot be reached gives the reason and its code.
  std::ostringstream out, err;
  // An opener that fails fills in the reason and returns null; runCommand must print that reason
  // after "kbconf: " with a newline and return the reason's code, 4 here.
  const KeyboardOpener unreachable = [](ControlAnswer& failure) {
    failure = {ExitCode::NoPermission, "may not be opened"};
    return std::unique_ptr<OpenKeyboard>();
  };
  EXPECT_EQ(runCommand(parseCommandLine({"mode", "1"}), unreachable, out, err, ""), 4);
  EXPECT_EQ(err.str(), "kbconf: may not be opened\n");
}

// The doctor examines this machine itself, never through the keyboard's owner; its
// examination is its result, a report it cannot write an error.
TEST(CommandRun, TheDoctorRunsHereAndTellsAReportItCannotWriteOnStderr) {
  int opens = 0;
  const KeyboardOpener open = [&](ControlAnswer&) {
    ++opens;
    return std::make_unique<FakeKeyboard>(ControlAnswer{});
  };
  std::ostringstream out, err;
  // The report path lies under a folder that does not exist, so writing the report must fail.
  const int code = runCommand(parseCommandLine({"doctor", "--report", "/nonexistent/folder/r"}),
                              open, out, err, "1.2.3", "6.4.2");
  // A failed report write makes the exit code nonzero, while the examination itself still goes to
  // stdout.
  EXPECT_NE(code, 0);
  EXPECT_EQ(opens, 0);
  EXPECT_NE(out.str().find("Checking the keyboard"), std::string::npos) << out.str();
  EXPECT_NE(err.str().find("kbconf: cannot write the report to /nonexistent/folder/r"),
            std::string::npos)
      << err.str();
}

TEST(CommandLine, HelpListsEveryVerbAndExitCode) {
  const std::string help = helpText();
  for (const char* verb :
       {"status [--json]", "profile N", "mode N", "colour-set N", "brightness V", "colour RRGGBB",
        "backup FILE", "restore [--dry-run] FILE", "reset --yes", "doctor [--report FILE]"})
    EXPECT_NE(help.find(std::string("kbconf ") + verb), std::string::npos) << verb;
  // Each exit code is looked for with two spaces on either side, e.g. "  3  ", so that a bare
  // digit elsewhere in the text does not count.
  for (const char* code : {"  0  ", "  2  ", "  3  ", "  4  ", "  5  ", "  6  ", "  7  "})
    EXPECT_NE(help.find(code), std::string::npos) << code;
}

}  // namespace
}  // namespace kb
