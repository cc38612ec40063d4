/*
 * Turns link states, backup and restore results and file writes into the exit code and message
 * answered by the verbs and the bus interface. saveBackup() chains a reading check before the
 * save.
 */
#include "control/BackupAnswers.h"

#include "files/BackupFile.h"

namespace kb {

ControlAnswer linkAnswer(LinkState state) {
  switch (state) {
    case LinkState::Connected:
      return {};
    case LinkState::NoPermission:
      return {ExitCode::NoPermission,
              "the keyboard is plugged in, but this user may not open it (see kbconf doctor)"};
    case LinkState::NotAnswering:
    case LinkState::Connecting:
      return {ExitCode::NotAnswering, "the keyboard does not answer"};
    case LinkState::Absent:
      break;
  }
  // Absent, and any value outside the switch, becomes NoKeyboard.
  return {ExitCode::NoKeyboard, "no keyboard is plugged in"};
}

ControlAnswer readingAnswer(const BackupResult& result) {
  if (result.snapshot) return {};
  // A backup that has no snapshot while the link still says Connected counts as not answering.
  return linkAnswer(result.linkState == LinkState::Connected ? LinkState::NotAnswering
                                                             : result.linkState);
}

ControlAnswer savingAnswer(const FileResult& written) {
  if (written.ok()) return {};
  return {ExitCode::FileRefused, "the backup could not be saved: " + written.detail};
}

ControlAnswer saveBackup(const BackupResult& result, const std::filesystem::path& file) {
  if (ControlAnswer answer = readingAnswer(result); !answer.ok()) return answer;
  return savingAnswer(writeBackupFile(file, *result.snapshot));
}

ControlAnswer restoreAnswer(const RestoreResult& result, std::vector<std::string>& lines) {
  lines = result.differences;
  // A refusal is checked first, so it wins over any link state.
  if (result.refusal) return {ExitCode::FileRefused, *result.refusal};
  if (result.linkState != LinkState::Connected) {
    ControlAnswer answer = linkAnswer(result.linkState);
    // Appended when the restore had been written before the link was lost.
    if (result.written) answer.message += " after the restore was written";
    return answer;
  }
  // A dry run, or a write with no differences, is Done; a write with two differences gives
  // ReadBackDiffers with two indented lines.
  if (!result.written || lines.empty()) return {};
  std::string message = "the keyboard reads back other than the file:";
  for (const std::string& line : lines) message += "\n  " + line;
  return {ExitCode::ReadBackDiffers, message};
}

}  // namespace kb
