#pragma once

// What the window's "Back up…" and "Restore…" do, and the automatic backup before a factory
// reset: the questions go through BackupDialogs (the window's own dialogs, or a test's), the
// keyboard through KeyboardBackups, and every answer comes back on the window's thread through
// `post`, so that the window never waits for the keyboard.

#include "control/KeyboardBackups.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kb {

// The questions and messages of backup and restore, as the user sees them.
class BackupDialogs {
 public:
  virtual ~BackupDialogs() = default;
  // The file to save a backup into, or to restore one from; empty when the user cancelled.
  virtual std::filesystem::path fileToSave() = 0;
  virtual std::filesystem::path fileToRestore() = 0;
  // Whether to put the backup in `file` on the keyboard, replacing what it holds.
  virtual bool confirmRestore(const std::filesystem::path& file) = 0;
  // Whether to reset the keyboard although its automatic backup failed (problem: why).
  virtual bool resetWithoutBackup(const std::string& problem) = 0;
  virtual void inform(const std::string& text) = 0;
  // A failure or refusal, with the lines that tell it.
  virtual void warn(const std::string& text, const std::vector<std::string>& details) = 0;
};

class BackupCommands {
 public:
  // Runs a function on the window's thread, later.
  using Post = std::function<void(std::function<void()>)>;

  BackupCommands(KeyboardBackups& backups, BackupDialogs& dialogs, Post post);
  // Answers that arrive afterwards are dropped.
  ~BackupCommands();
  BackupCommands(const BackupCommands&) = delete;
  BackupCommands& operator=(const BackupCommands&) = delete;

  // "Back up…": asks for a file, saves the keyboard into it and says where.
  void backUp();
  // "Restore…": asks for a file and for confirmation, restores it, and says what came of it.
  void restore();
  // Before a factory reset the user confirmed: saves an automatic backup, then resets and
  // says where the backup is; when the backup fails, says so and resets only if the user
  // still wants it.
  void resetAfterBackup(std::function<void()> reset);

 private:
  // What hands an answer to the window's thread, to run there while this still exists; it
  // holds nothing of this, so that it may outlive it on the waiting thread.
  Post answerLater() const;

  KeyboardBackups& backups_;
  BackupDialogs& dialogs_;
  Post post_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kb
