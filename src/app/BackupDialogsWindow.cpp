/*
 * Puts backup and restore's file choices, questions and reports in front of the user over the main
 * window. Two file dialogs pick the file to write or read, two destructive-action questions ask
 * before a restore or before a reset that had no backup, and an information box and a warning box
 * report the outcome. Every text goes through the kbconf translation context.
 */
#include "app/BackupDialogsWindow.h"

#include "app/WarningBox.h"
#include "ui/panel/FactoryResetQuestion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>

namespace kb {
namespace {

// Looks the English source up in the kbconf context, so the installed translator picks the
// language and an untranslated text shows as written.
QString text(const char* source) { return QCoreApplication::translate("kbconf", source); }

const char* const kFilter = "kbconf backups (*.json);;All files (*)";

// A cancelled file dialog returns an empty name, which becomes an empty path; that is how a cancel
// reaches the caller.
std::filesystem::path chosen(const QString& file) {
  return file.isEmpty() ? std::filesystem::path() : std::filesystem::path(file.toStdString());
}

}  // namespace

std::filesystem::path BackupDialogsWindow::fileToSave() {
  // Proposes keyboard.json in the home folder; the filter lists .json files unless the user
  // switches to All files.
  return chosen(QFileDialog::getSaveFileName(window_, text("Back up the keyboard"),
                                             QDir::home().filePath(QStringLiteral("keyboard.json")),
                                             text(kFilter)));
}

std::filesystem::path BackupDialogsWindow::fileToRestore() {
  return chosen(QFileDialog::getOpenFileName(window_, text("Restore the keyboard"),
                                             QDir::homePath(), text(kFilter)));
}

bool BackupDialogsWindow::confirmRestore(const std::filesystem::path& file) {
  return askDestructive(
      window_, text("Restore the keyboard"),
      text("Restore the keyboard from %1?").arg(QString::fromStdString(file.string())),
      text("Everything the keyboard holds is replaced by the backup: its lighting modes "
           "and colours, profiles, key assignments and the macros stored on it."),
      text("Restore"));
}

bool BackupDialogsWindow::resetWithoutBackup(const std::string& problem) {
  return askDestructive(
      window_, text("Restore factory settings"),
      text("The keyboard's settings could not be backed up. Restore the factory settings "
           "anyway?"),
      QString::fromStdString(problem), text("Restore"));
}

void BackupDialogsWindow::inform(const std::string& message) {
  openInformationBox(window_, QStringLiteral("backup_result"), QStringLiteral("kbconf"),
                     QString::fromStdString(message));
}

// Each detail becomes one line of the box's detailed text, in the order given.
void BackupDialogsWindow::warn(const std::string& message,
                               const std::vector<std::string>& details) {
  QStringList lines;
  for (const std::string& line : details) lines << QString::fromStdString(line);
  openWarningBox(window_, QStringLiteral("backup_failed"), QStringLiteral("kbconf"),
                 QString::fromStdString(message), lines.join(QLatin1Char('\n')), {});
}

}  // namespace kb
