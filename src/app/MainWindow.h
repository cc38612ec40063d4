#pragma once

#include "device/HidDevice.h"
#include "device/HotplugWorker.h"
#include "platform/HidMonitor.h"
#include "platform/LinuxHidBackend.h"
#include "ui/panel/KeyboardUi.h"
#include "ui/toolkit/EventRouter.h"
#include "ui/toolkit/ShapeDeliveryWindow.h"

#include <QWidget>

#include <memory>
#include <optional>

class QSocketNotifier;

namespace kb {

class ControlRegistry;
class KeyboardLogic;
class SShellNotifyIcon;
class UiResources;
struct UiEvent;

// The program's only top-level window: it holds the main layout under its own caption, owns
// the keyboard's device record, the panel and the keyboard logic, follows hot-plug through
// the udev monitor, runs the state deliveries posted to it, and handles its caption buttons,
// its "more" menu and the tray icon's commands.
class MainWindow : public QWidget {
 public:
  static constexpr int kCommandExit = 6;

  // Loads "LAYOUT:XML_MAINWND" into the window. `appName` marks the window so that a second
  // start can find it.
  MainWindow(const UiResources& resources, const ControlRegistry& registry, const QString& appName);
  // Releases the keyboard logic, then the panel, then closes the device.
  ~MainWindow() override;

  // Whether the layout loaded; without it there is nothing to show.
  bool loaded() const { return content_ != nullptr; }

  // Binds the panel, the tray icon and the hot-plug monitor, then creates the keyboard logic,
  // which opens the keyboard if it is present.
  void initDialog();

  // Shows the window in the middle of its screen's work area.
  void showCentred();

  // A menu command (the "more" menu or the tray's): 6 ends the program.
  void onCommand(int id);
  // Restores, shows and raises the window (a second start, the tray).
  void bringForward();
  // Minimise: hidden when the desktop has a notification area to bring it back from,
  // otherwise minimised to the task bar so that it never gets out of reach.
  void minimise();

  HidDevice& device() { return device_; }
  // Waits until every arrival and removal seen so far has been handled (tests).
  void drainHotplug();
  KeyboardUi& panel() { return panel_; }
  ShapeDeliveryWindow& deliveries() { return deliveries_; }

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void onUiEvent(UiEvent& event);
  void showMoreMenu();
  void followHotplug();
  void onHotplugReadable();
  void fitToScreen();

  const UiResources& resources_;
  LinuxHidBackend backend_;
  HidDevice device_{backend_};
  ShapeDeliveryWindow deliveries_;
  EventRouter router_;
  KeyboardUi panel_;
  std::unique_ptr<KeyboardLogic> logic_;
  std::unique_ptr<HotplugWorker> hotplug_;  // arrivals and removals, off the UI thread
  std::unique_ptr<HidMonitor> monitor_;
  QSocketNotifier* hotplugNotifier_ = nullptr;
  QWidget* content_ = nullptr;
  SShellNotifyIcon* tray_ = nullptr;
  // The screen position of the "more" button's corner, as its last click found it.
  std::optional<QPoint> moreButtonClickedAt_;
};

}  // namespace kb
