#pragma once

#include "ui/panel/KeyboardUi.h"
#include "ui/toolkit/EventRouter.h"
#include "ui/toolkit/LayoutLoader.h"
#include "ui/toolkit/ShapeDeliveryWindow.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QMenu;

namespace kb {

class BackupCommands;
class ControlRegistry;
class SShellNotifyIcon;
class UiResources;

// The program's only top-level window: it holds the main layout under its own caption and the
// panel, runs the state deliveries posted to it, and handles its caption buttons, its "more"
// menu and the tray icon's commands. The keyboard itself is the device session's.
class MainWindow : public QWidget {
 public:
  static constexpr int kCommandExit = 6;

  // Loads "LAYOUT:XML_MAINWND" into the window. `appName` marks the window so that a second
  // start can find it.
  MainWindow(const UiResources& resources, const ControlRegistry& registry, const QString& appName);
  ~MainWindow() override;

  // Whether the layout loaded; without it there is nothing to show.
  bool loaded() const { return content_ != nullptr; }

  // Binds the panel, the caption and the tray icon; the device session comes after. A page
  // that the start does not show is built, and bound, when it is first shown.
  void initDialog();

  // Shows the window in the middle of its screen's work area.
  void showCentred();
  // Places it there, but starts it as minimise() leaves it (`kbconf --minimized`).
  void startMinimised();

  // A menu command (the "more" menu or the tray's): 6 ends the program.
  void onCommand(int id);
  // Restores, shows and raises the window (a second start, the tray).
  void bringForward();
  // Runs `action` once the window has drawn its first picture, so that what the first picture
  // does not need (the tray icon, the bus interface) does not hold it up; at once when the
  // start was minimised, as the window may then stay hidden.
  void afterFirstShow(std::function<void()> action);
  // Minimise: hidden when the desktop has a notification area to bring it back from,
  // otherwise minimised to the task bar so that it never gets out of reach.
  void minimise();

  // Offers "Back up…" and "Restore…" in the "more" menu, and a backup before each factory
  // reset, through commands; null takes them away (before the commands go).
  void offerBackups(BackupCommands* commands);

  KeyboardUi& panel() { return panel_; }
  ShapeDeliveryWindow& deliveries() { return deliveries_; }

 protected:
  void changeEvent(QEvent* event) override;
  // The first show waits for the window's first picture to finish the start.
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The caption's buttons, looked up once, as the router's subscribers.
  void subscribeCaptionButtons();
  void showMoreMenu();
  // Adds "Start with the desktop" to the "more" menu, checked when the autostart entry is there.
  void addAutostartCheck(QMenu* menu);
  // Adds "Back up…" and "Restore…" above it, while backups are offered.
  void addBackupEntries(QMenu* menu);
  void centre();
  void fitToScreen();
  // Runs what waited for the first picture.
  void finishStart();

  const UiResources& resources_;
  // Kept for the pages loaded when first shown.
  LayoutLoader loader_;
  ShapeDeliveryWindow deliveries_;
  EventRouter router_;
  KeyboardUi panel_;
  QWidget* content_ = nullptr;
  SShellNotifyIcon* tray_ = nullptr;
  BackupCommands* backups_ = nullptr;
  // What waits for the first picture, until the start is finished.
  std::vector<std::function<void()>> afterFirstShow_;
  bool firstShowSeen_ = false;
  bool startFinished_ = false;
  // The screen position of the "more" button's corner, as its last click found it.
  std::optional<QPoint> moreButtonClickedAt_;
};

}  // namespace kb
