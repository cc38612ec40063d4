/*
 * Each command asks its dialogs on the calling thread, hands the keyboard work to KeyboardBackups
 * with a callback, and wraps the callback's reply in answerLater(). That wrapper posts the reply
 * through post_ and drops it once the commands are destroyed.
 */
#include "control/BackupCommands.h"

namespace kb {

BackupCommands::BackupCommands(KeyboardBackups& backups, BackupDialogs& dialogs, Post post)
    : backups_(backups), dialogs_(dialogs), post_(std::move(post)) {}

BackupCommands::~BackupCommands() = default;

BackupCommands::Post BackupCommands::answerLater() const {
  // Captures a copy of post_ and a weak pointer to alive_; alive_ dies with the object, so lock()
  // then fails and the answer is skipped.
  return [post = post_, alive = std::weak_ptr<bool>(alive_)](std::function<void()> answer) {
    post([alive, answer = std::move(answer)] {
      if (alive.lock()) answer();
    });
  };
}

void BackupCommands::backUp() {
  const std::filesystem::path file = dialogs_.fileToSave();
  if (file.empty()) return;
  // The callback may run on another thread; it touches this only inside the gated later().
  backups_.backup(file, [later = answerLater(), this, file](const ControlAnswer& answer,
                                                            const std::vector<std::string>&) {
    later([this, file, answer] {
      if (answer.ok())
        dialogs_.inform("The keyboard's settings are saved in " + file.string() + ".");
      else
        dialogs_.warn("The keyboard's settings were not saved.", {answer.message});
    });
  });
}

void BackupCommands::restore() {
  const std::filesystem::path file = dialogs_.fileToRestore();
  // A cancelled file choice or a declined confirmation does nothing.
  if (file.empty() || !dialogs_.confirmRestore(file)) return;
  backups_.restore(file, false,
                   [later = answerLater(), this](const ControlAnswer& answer,
                                                 const std::vector<std::string>& lines) {
                     later([this, answer, lines] {
                       if (answer.ok())
                         dialogs_.inform("The keyboard holds the backup's settings again.");
                       else if (answer.code == ExitCode::ReadBackDiffers)
                         dialogs_.warn(
                             "The backup was written, but the keyboard reads back "
                             "other than it:",
                             lines);
                       else if (answer.code == ExitCode::FileRefused)
                         dialogs_.warn("The backup was refused; nothing was written.",
                                       {answer.message});
                       else
                         dialogs_.warn("The backup was not restored.", {answer.message});
                     });
                   });
}

void BackupCommands::resetAfterBackup(std::function<void()> reset) {
  backups_.automaticBackup([later = answerLater(), this, reset = std::move(reset)](
                               const ControlAnswer& answer, const std::filesystem::path& saved) {
    later([this, reset, answer, saved] {
      if (!answer.ok()) {
        // When the backup fails, the reset runs only if the user still agrees.
        if (dialogs_.resetWithoutBackup(answer.message)) reset();
        return;
      }
      // The reset runs before the message that says where the backup was saved.
      reset();
      dialogs_.inform("The keyboard's settings before the factory reset are saved in " +
                      saved.string() + ".");
    });
  });
}

}  // namespace kb
