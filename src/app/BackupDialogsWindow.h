#pragma once

#include "control/BackupCommands.h"

class QWidget;

namespace kb {

// The window's file dialogs and message boxes for backup and restore. Messages open without a
// nested event loop; questions are modal.
class BackupDialogsWindow final : public BackupDialogs {
 public:
  explicit BackupDialogsWindow(QWidget* window) : window_(window) {}

  std::filesystem::path fileToSave() override;
  std::filesystem::path fileToRestore() override;
  bool confirmRestore(const std::filesystem::path& file) override;
  bool resetWithoutBackup(const std::string& problem) override;
  void inform(const std::string& text) override;
  void warn(const std::string& text, const std::vector<std::string>& details) override;

 private:
  QWidget* window_;
};

}  // namespace kb
