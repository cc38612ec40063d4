#pragma once

#include "app/BackupDialogsWindow.h"
#include "control/BackupCommands.h"
#include "control/KeyboardBackups.h"

namespace kb {

class KeyboardLogic;
class MainWindow;

// Backup and restore in the window: offers them in its "more" menu, and a backup before each
// factory reset, for as long as this lives; answers reach the window on its own thread. The
// bus interface shares the backups.
class WindowBackups {
 public:
  WindowBackups(KeyboardLogic& logic, MainWindow& window);
  ~WindowBackups();
  WindowBackups(const WindowBackups&) = delete;
  WindowBackups& operator=(const WindowBackups&) = delete;

  KeyboardBackups& backups() { return backups_; }

 private:
  MainWindow& window_;
  KeyboardBackups backups_;
  BackupDialogsWindow dialogs_;
  BackupCommands commands_;
};

}  // namespace kb
