#pragma once

// Backups and restores for a caller that must not wait for the keyboard (the window's thread):
// each is a job of the keyboard logic, and a thread of this class waits for its answer and
// hands it to a callback, on that thread.
//
//   KeyboardBackups backups(logic);
//   backups.backup(file, [](const ControlAnswer& answer, const std::vector<std::string>&) {...});

#include "control/ExitCode.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "threads/WorkQueue.h"

namespace kb {

class KeyboardLogic;

class KeyboardBackups {
 public:
  // The answer, and the lines that go with it: a restore's differences.
  using Done = std::function<void(const ControlAnswer&, const std::vector<std::string>&)>;
  // The answer, and the automatic backup's file when it was saved.
  using Saved = std::function<void(const ControlAnswer&, const std::filesystem::path&)>;

  explicit KeyboardBackups(KeyboardLogic& logic);
  // Waits for the answer being waited for; the others are not given.
  ~KeyboardBackups();
  KeyboardBackups(const KeyboardBackups&) = delete;
  KeyboardBackups& operator=(const KeyboardBackups&) = delete;

  void backup(std::filesystem::path file, Done done);
  void restore(std::filesystem::path file, bool dryRun, Done done);
  // Saves the keyboard into the automatic backups (automaticBackupFolder()), as before a
  // factory reset.
  void automaticBackup(Saved done);

  // Where automatic backups go (tests).
  void setAutomaticBackupFolder(std::filesystem::path folder) { folder_ = std::move(folder); }

 private:
  KeyboardLogic& logic_;
  std::filesystem::path folder_;
  // Declared last: gone first, before anything its jobs use.
  WorkQueue waits_;
};

}  // namespace kb
