/*
 * Checks the command-line control path against an emulated keyboard. Each test plugs a
 * KeyboardEmulator into an EmulatorHidBackend under kInProcessKeyboardPath and opens a
 * HeadlessSession on that backend. It then issues KeyboardControl requests and judges them by
 * three things: the ControlAnswer code and message, the emulator's model, and the backend's count
 * of open handles. The first test runs a table of requests with expected exit codes and a
 * predicate on the model. The second tells absent, refused and silent keyboards apart by link
 * state and exit code. The third covers backup, dry-run and real restore, a refused file and a
 * lost write.
 */
#include "control/HeadlessSession.h"
#include "device/FeatureCommand.h"
#include "emulator/EmulatorHidBackend.h"
#include "emulator/InProcessKeyboard.h"
#include "emulator/KeyboardEmulator.h"
#include "support/ModelDifference.h"
#include "support/Settle.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kb {
namespace {

// Handed to every HeadlessSession in this file; one millisecond keeps any pause between retries
// short.
constexpr std::chrono::milliseconds kRetryPause{1};
// Registers are stored profile after profile, kModes to a profile, so mode 10 lies outside a
// profile and is refused below.
constexpr unsigned kModes = 10;
// Mode indices for the two cases that expect Usage because the chosen mode lacks the setting.
constexpr unsigned kSpectrum = 8;  // brightness, no colour
constexpr unsigned kOff = 9;       // no settings

// Indexes the flat register array: profile 1, mode 3 is 1 * 10 + 3 = 13, and profile 0, mode m is
// simply m.
const _reg_mode_t& registerOf(const KeyboardModel& m, unsigned profile, unsigned mode) {
  return m.registers[profile * kModes + mode];
}

// One table row: a label used in every failure message, the request made on the session's control,
// the exit code it must give, and a predicate on the emulator's model.
struct VerbCase {
  const char* what;
  std::function<ControlAnswer(KeyboardControl&)> request;
  ExitCode expected;
  // Holds on the keyboard's own state afterwards.
  std::function<bool(const KeyboardModel&)> check;
};

// Each request, carried out by a command's own session, reaches the keyboard before the
// request returns; requests that do not fit the keyboard change nothing.
TEST(HeadlessControl, EachRequestReachesTheKeyboardAndWhatDoesNotFitChangesNothing) {
  // The refused cases check that the model still holds the value a fresh emulator starts with:
  // profile 0, mode 0, colour set 0 and brightness 255. So profile 3, mode 10, colour set 4 and
  // brightness 256 each lie one past the accepted range.
  const VerbCase cases[] = {
      {"profile 2", [](KeyboardControl& c) { return c.chooseProfile(2); }, ExitCode::Done,
       [](const KeyboardModel& m) { return m.currentProfile == 2; }},
      {"profile 3", [](KeyboardControl& c) { return c.chooseProfile(3); }, ExitCode::Usage,
       [](const KeyboardModel& m) { return m.currentProfile == 0; }},
      {"mode 4", [](KeyboardControl& c) { return c.chooseMode(4); }, ExitCode::Done,
       [](const KeyboardModel& m) { return m.currentModes[0] == 4; }},
      {"mode 10", [](KeyboardControl& c) { return c.chooseMode(10); }, ExitCode::Usage,
       [](const KeyboardModel& m) { return m.currentModes[0] == 0; }},
      {"colour-set 3", [](KeyboardControl& c) { return c.chooseColourSet(3); }, ExitCode::Done,
       [](const KeyboardModel& m) { return m.colourSet == 3; }},
      {"colour-set 4", [](KeyboardControl& c) { return c.chooseColourSet(4); }, ExitCode::Usage,
       [](const KeyboardModel& m) { return m.colourSet == 0; }},
      {"brightness 17", [](KeyboardControl& c) { return c.setBrightness(17); }, ExitCode::Done,
       [](const KeyboardModel& m) { return registerOf(m, 0, 0).foreBrightness == 17; }},
      {"brightness 256", [](KeyboardControl& c) { return c.setBrightness(256); }, ExitCode::Usage,
       [](const KeyboardModel& m) { return registerOf(m, 0, 0).foreBrightness == 255; }},
      {"colour 112233", [](KeyboardControl& c) { return c.setColour(0x112233); }, ExitCode::Done,
       [](const KeyboardModel& m) {
         // 0x112233 is split from its highest byte down, so foreColour[0..2] hold 0x11, 0x22 and
         // 0x33.
         const _reg_mode_t& r = registerOf(m, 0, 0);
         return r.foreColour[0] == 0x11 && r.foreColour[1] == 0x22 && r.foreColour[2] == 0x33;
       }},
      {"colour in a mode without one",
       [](KeyboardControl& c) {
         // The answer to chooseMode is not checked; only the colour request that follows decides
         // the case.
         c.chooseMode(kSpectrum);
         return c.setColour(0x112233);
       },
       ExitCode::Usage,
       [](const KeyboardModel& m) {
         // Under profile 0 the register index equals the mode, so the factory register at
         // kSpectrum is the one to compare with.
         return registerOf(m, 0, kSpectrum).foreColourValue() ==
                KeyboardModel::factoryDefaults().registers[kSpectrum].foreColourValue();
       }},
      {"brightness in a mode without settings",
       [](KeyboardControl& c) {
         // Mode kOff takes no settings, so the brightness request is refused and the register
         // keeps 255.
         c.chooseMode(kOff);
         return c.setBrightness(3);
       },
       ExitCode::Usage,
       [](const KeyboardModel& m) { return registerOf(m, 0, kOff).foreBrightness == 255; }},
      {"reset",
       [](KeyboardControl& c) {
         // The profile is moved to 1 first, so finding profile 0 afterwards shows that the reset
         // acted, not merely the starting value.
         c.chooseProfile(1);
         return c.factoryReset();
       },
       ExitCode::Done, [](const KeyboardModel& m) { return m.currentProfile == 0; }},
  };
  // Each case builds its own emulator and backend, so a change made by one case cannot reach the
  // next.
  for (const VerbCase& c : cases) {
    KeyboardEmulator emulator;
    EmulatorHidBackend backend;
    backend.plug(kInProcessKeyboardPath, &emulator);
    {
      // The session lives only in this block; its destruction before the next check is what must
      // leave no handle open.
      HeadlessSession session(backend, kRetryPause);
      EXPECT_EQ(session.control().status().link, LinkState::Connected) << c.what;
      const ControlAnswer answer = c.request(session.control());
      EXPECT_EQ(answer.code, c.expected) << c.what << ": " << answer.message;
      // A message is expected exactly when the request did not succeed.
      EXPECT_EQ(answer.ok(), answer.message.empty()) << c.what;
      EXPECT_TRUE(c.check(emulator.model())) << c.what;
    }
    // The session has closed the keyboard.
    EXPECT_EQ(backend.openHandleCount(), 0u) << c.what;
    test::settle();
  }
}

// No keyboard, a keyboard this user may not open, and one that does not answer each give
// their own code, also for the status; a keyboard that stops answering during a request
// fails it.
TEST(HeadlessControl, TellsAbsentRefusedAndSilentKeyboardsApart) {
  // prepare sets up the backend and emulator before the session opens; link is the state status()
  // must then report.
  struct Case {
    const char* what;
    std::function<void(EmulatorHidBackend&, KeyboardEmulator&)> prepare;
    LinkState link;
    ExitCode expected;
  };
  // Absent plugs nothing, refused plugs the keyboard but fails every open, and silent opens it but
  // fails every transfer.
  const Case cases[] = {
      {"absent", [](EmulatorHidBackend&, KeyboardEmulator&) {}, LinkState::Absent,
       ExitCode::NoKeyboard},
      {"refused",
       [](EmulatorHidBackend& b, KeyboardEmulator& e) {
         b.plug(kInProcessKeyboardPath, &e);
         b.refuseOpens(true);
       },
       LinkState::NoPermission, ExitCode::NoPermission},
      {"silent",
       [](EmulatorHidBackend& b, KeyboardEmulator& e) {
         b.plug(kInProcessKeyboardPath, &e);
         // Transfers are counted from 0, so failing from transfer 0 means the keyboard opens but
         // never answers.
         e.failFromTransfer(0);
       },
       LinkState::NotAnswering, ExitCode::NotAnswering},
  };
  for (const Case& c : cases) {
    KeyboardEmulator emulator;
    EmulatorHidBackend backend;
    c.prepare(backend, emulator);
    HeadlessSession session(backend, kRetryPause);
    EXPECT_EQ(session.control().status().link, c.link) << c.what;
    EXPECT_EQ(session.control().chooseProfile(1).code, c.expected) << c.what;
    std::string text;
    // The true argument asks for the JSON form; its "connection" field must carry linkStateName of
    // the expected state.
    session.control().status(true, text);
    EXPECT_NE(text.find(std::string("\"connection\": \"") + linkStateName(c.link) + "\""),
              std::string::npos)
        << c.what << text;
  }
  // The keyboard is answering when the session opens and then vanishes, so this request gives
  // NotAnswering rather than NoKeyboard.
  KeyboardEmulator emulator;
  EmulatorHidBackend backend;
  backend.plug(kInProcessKeyboardPath, &emulator);
  HeadlessSession session(backend, kRetryPause);
  emulator.vanish();
  EXPECT_EQ(session.control().chooseProfile(1).code, ExitCode::NotAnswering);
}

// A backup, then everything changed: the restore puts the keyboard back as it was backed up
// (a dry run first only lists what would change); a file for another keyboard is refused with 6
// and nothing written; a write the keyboard lost shows in the read-back, with 7.
TEST(HeadlessControl, BacksUpAndRestoresAndRefusesOrTellsWhatReadsBackOther) {
  test::TempFolder folder;
  const std::string file = (folder.path() / "backup.json").string();
  KeyboardEmulator emulator;
  EmulatorHidBackend backend;
  backend.plug(kInProcessKeyboardPath, &emulator);
  HeadlessSession session(backend, kRetryPause);
  KeyboardControl& control = session.control();
  // Snapshot taken before any change; the real restore must bring the model back to it exactly.
  const KeyboardModel original = emulator.model();
  ASSERT_TRUE(control.backup(file).ok());
  // The subfolder "none" does not exist in the fresh folder, so the write fails and gives
  // FileRefused.
  EXPECT_EQ(control.backup((folder.path() / "none" / "b.json").string()).code,
            ExitCode::FileRefused);

  emulator.updateModel(test::changeEverything);
  const KeyboardModel changed = emulator.model();
  std::vector<std::string> differences;
  // With the dry-run flag the differences are listed, but the model must still equal the changed
  // one.
  EXPECT_TRUE(control.restore(file, true, differences).ok());
  EXPECT_FALSE(differences.empty());
  EXPECT_EQ(test::firstDifference(emulator.model(), changed), "");

  const ControlAnswer restored = control.restore(file, false, differences);
  EXPECT_TRUE(restored.ok()) << restored.message;
  EXPECT_EQ(test::firstDifference(emulator.model(), original), "");
  EXPECT_EQ(control.status().currentProfile, original.currentProfile);

  // Another keyboard's file: the same with one profile more.
  std::string text = folder.read("backup.json");
  // The backup records the profile count; raising it in a copy makes the file belong to a
  // different keyboard.
  const std::string::size_type profiles = text.find("\"profiles\": 3");
  ASSERT_NE(profiles, std::string::npos) << text.substr(0, 600);
  text.replace(profiles, 14, "\"profiles\": 4");
  const std::string other = folder.write("other.json", text).string();
  // The model is changed again and the log cleared, so writesIn counts only writes made by the
  // refused restore, which must be none.
  emulator.updateModel(test::changeEverything);
  emulator.clearLog();
  const ControlAnswer refused = control.restore(other, false, differences);
  EXPECT_EQ(refused.code, ExitCode::FileRefused);
  EXPECT_NE(refused.message.find("other.json"), std::string::npos) << refused.message;
  EXPECT_EQ(test::firstDifference(emulator.model(), changed), "");
  EXPECT_EQ(test::writesIn(emulator), 0u);

  // Register 13 is profile 1, mode 3; the keyboard drops that one write, so the read-back finds
  // exactly one difference and the message quotes it.
  emulator.ignoreNextWrite(CmdModeRegister, 13);
  const ControlAnswer lost = control.restore(file, false, differences);
  EXPECT_EQ(lost.code, ExitCode::ReadBackDiffers);
  ASSERT_EQ(differences.size(), 1u);
  EXPECT_NE(lost.message.find(differences[0]), std::string::npos) << lost.message;
}

}  // namespace
}  // namespace kb
