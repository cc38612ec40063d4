/*
 * Turns what reading macro.xml and config.xml came to at start-up into warning boxes over the main
 * window. showFileNotices checks three cases in turn: macros the store will keep aside, an own
 * config.xml replaced by the shipped one, and a shipped config.xml read first that failed. Each
 * helper returns without a box when its case does not apply.
 */
#include "app/FileNotice.h"

#include "app/WarningBox.h"
#include "files/ConfigStore.h"
#include "files/FileResult.h"
#include "files/MacroStore.h"

#include <QCoreApplication>

namespace kb {

namespace {

QString text(const char* source) { return QCoreApplication::translate("kbconf", source); }

QString pathText(const std::filesystem::path& path) {
  return QString::fromStdString(path.string());
}

// The store's aside path decides: when it is empty, loading gave nothing to report and no box
// opens.
void tellUnloadedMacros(const MacroStore& macros, QWidget* window) {
  const std::filesystem::path aside = macros.asidePath();
  if (aside.empty()) return;
  openWarningBox(
      window, QStringLiteral("macro_load_notice"), text("Macros not loaded"),
      text("Your macros could not be read from %1.").arg(pathText(macros.path())),
      text("kbconf starts without them and leaves the file as it is until the macros are next "
           "saved; the file is then kept as %1.")
          .arg(pathText(aside)),
      QString::fromStdString(macros.loadResult().detail));
}

// The shipped file looked at first (no own file) exists but cannot be read: nothing to fall
// back on. A missing one is left to the diagnostics.
void tellShippedConfigUnread(const ConfigLoad& config, QWidget* window) {
  // Requires that no fallback happened, while tellConfigFallback requires one, so at most one
  // config box ever opens; a missing shipped file opens none.
  if (config.fellBack() || config.result.ok() || config.result.status == FileStatus::Missing)
    return;
  openWarningBox(window, QStringLiteral("config_load_notice"), text("Settings not loaded"),
                 text("The shipped settings in %1 could not be read.").arg(pathText(config.file)),
                 text("The key dialog offers no media keys."),
                 QString::fromStdString(config.result.detail));
}

void tellConfigFallback(const ConfigLoad& config, QWidget* window) {
  if (!config.fellBack()) return;
  // Both texts take the shipped file's path as %1; they differ only in whether that file then
  // loaded.
  const QString informative =
      config.fallbackResult.ok()
          ? text("kbconf uses the shipped settings from %1 instead.")
          : text(
                "The shipped settings in %1 could not be read either: the key dialog offers no "
                "media keys.");
  // When the fallback failed too, its detail follows on a new line, so both reasons show.
  std::string detail = config.result.detail;
  if (!config.fallbackResult.ok()) detail += "\n" + config.fallbackResult.detail;
  openWarningBox(window, QStringLiteral("config_load_notice"), text("Settings not loaded"),
                 text("Your settings could not be read from %1.").arg(pathText(config.file)),
                 informative.arg(pathText(config.fallback)), QString::fromStdString(detail));
}

}  // namespace

void showFileNotices(const MacroStore& macros, const ConfigLoad& config, QWidget* window) {
  tellUnloadedMacros(macros, window);
  tellConfigFallback(config, window);
  tellShippedConfigUnread(config, window);
}

}  // namespace kb
