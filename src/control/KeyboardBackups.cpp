/*
 * Starts each backup or restore as a job of the keyboard logic at once, on the caller's thread. It
 * then posts to waits_ a task that blocks on the job's future and calls the callback, on that
 * queue's thread. The three jobs differ only in how their result becomes a ControlAnswer.
 */
#include "control/KeyboardBackups.h"

#include "control/BackupAnswers.h"
#include "files/AutomaticBackups.h"
#include "keyboard/KeyboardLogic.h"

#include <future>
#include <memory>

namespace kb {

KeyboardBackups::KeyboardBackups(KeyboardLogic& logic)
    : logic_(logic), folder_(automaticBackupFolder()) {}

KeyboardBackups::~KeyboardBackups() = default;

// The futures are shared: a job holds its own copy, so that the queue can copy the job.
void KeyboardBackups::backup(std::filesystem::path file, Done done) {
  std::shared_future<BackupResult> reading = logic_.backup().share();
  waits_.post([reading, file = std::move(file), done = std::move(done)] {
    done(saveBackup(reading.get(), file), {});
  });
}

void KeyboardBackups::restore(std::filesystem::path file, bool dryRun, Done done) {
  std::shared_future<RestoreResult> restoring = logic_.restoreFile(std::move(file), dryRun).share();
  waits_.post([restoring, done = std::move(done)] {
    std::vector<std::string> lines;
    const ControlAnswer answer = restoreAnswer(restoring.get(), lines);
    done(answer, lines);
  });
}

void KeyboardBackups::automaticBackup(Saved done) {
  std::shared_future<BackupResult> reading = logic_.backup().share();
  // folder_ is copied at call time, so a later setAutomaticBackupFolder does not move a job
  // already queued. When reading fails nothing is saved and the callback gets an empty path.
  waits_.post([reading, folder = folder_, done = std::move(done)] {
    const BackupResult result = reading.get();
    std::filesystem::path saved;
    ControlAnswer answer = readingAnswer(result);
    if (answer.ok())
      answer = savingAnswer(
          saveAutomaticBackup(folder, *result.snapshot, std::chrono::system_clock::now(), saved));
    done(answer, answer.ok() ? saved : std::filesystem::path());
  });
}

}  // namespace kb
