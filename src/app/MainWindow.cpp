/*
 * Builds the program's top-level window from the loaded main layout and connects the layout's
 * caption buttons, the panel, pages loaded later and the tray icon to it. Work that the first
 * picture does not need waits in a queue until the window is first exposed; a minimised start runs
 * that queue at once. Minimising hides the window when a tray icon and a notification area exist,
 * and closing it ends the application. The "more" menu is built anew from resources each time it
 * opens, and is placed where the button's last release was seen.
 */
#include "app/MainWindow.h"

#include "app/AccessHelpBox.h"
#include "app/WarningBox.h"
#include "control/BackupCommands.h"
#include "files/AutostartEntry.h"
#include "state/ShapeDispatcher.h"
#include "ui/controls/SShellNotifyIcon.h"
#include "ui/macro/MacroRecordDlg.h"
#include "ui/panel/FactoryResetQuestion.h"
#include "ui/toolkit/FirstExpose.h"
#include "ui/toolkit/UiResources.h"
#include "ui/toolkit/WidgetIds.h"
#include "ui/toolkit/WindowCaption.h"
#include "ui/toolkit/XmlMenu.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QVBoxLayout>

#include <utility>

namespace kb {

MainWindow::MainWindow(const UiResources& resources, const ControlRegistry& registry,
                       const QString& appName)
    : resources_(resources), loader_(resources, registry) {
  // Frameless, so the layout's own "caption_bar", driven by the WindowCaption made in
  // initDialog(), stands in for the window manager's caption.
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setProperty(appName.toUtf8().constData(), 1);
  content_ = loader_.loadLayout(QStringLiteral("LAYOUT:XML_MAINWND"), this);
  // With no layout, content_ stays null: loaded() is false, initDialog() returns at once, and
  // fitToScreen() is never reached with a null content_.
  if (!content_) return;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(content_);
  setWindowTitle(content_->windowTitle());
  setWindowIcon(resources.icon(QStringLiteral("ICON:ICON_LOGO")));
  // boundedTo takes the smaller value of each dimension: a 1200x900 layout on a 1920x1040 work
  // area keeps 1200x900, but on a 1024x700 one it becomes 1024x700.
  fitToScreen();
}

MainWindow::~MainWindow() = default;

void MainWindow::fitToScreen() {
  const QScreen* screen = this->screen();
  if (!screen) return;
  const QSize available = screen->availableGeometry().size();
  resize(content_->size().boundedTo(available));
}

void MainWindow::initDialog() {
  if (!content_) return;
  // The layout is attached to the router before the caption buttons subscribe through it and
  // before the panel is handed the router.
  router_.attach(content_);
  subscribeCaptionButtons();
  panel_.init(content_, &deliveries_, router_);
  // Pages built later get the same router attachment and panel binding that the start's layout got
  // just above.
  loader_.setDeferredHandler([this](QWidget* page) {
    router_.attach(page);
    panel_.bindPage(page);
  });
  // A click on a key of the key-assignment picture: the key's dialog, modal.
  panel_.setKeyDialogRunner([this](const QString& keyName, const CoordButtonInfo& key) {
    // exec() runs a nested loop, so the dialog on the stack lives until it closes.
    MacroRecordDlg dialog(keyName, key, this);
    dialog.exec();
  });
  panel_.setFactoryResetConfirmation([this] { return askFactoryReset(this); });
  panel_.setAccessHelp([this] { openAccessHelpBox(this); });

  // No pointer to the caption helper is kept here; a double click on the caption bar maximises or
  // restores.
  new WindowCaption(this, content_->findChild<QWidget*>(QStringLiteral("caption_bar")),
                    WindowCaption::DoubleClick::ToggleMaximised);

  // The filter lets eventFilter() record where the "more" button was released, so that
  // showMoreMenu() can place its menu there.
  if (QWidget* more = findWidgetById(content_, 65537, QStringLiteral("window")))
    more->installEventFilter(this);

  tray_ = content_->findChild<SShellNotifyIcon*>();
  // Without a tray icon, onCommand() gets no tray commands and minimise() falls back to
  // showMinimized().
  if (!tray_) return;
  QObject::connect(tray_, &SShellNotifyIcon::command, this, &MainWindow::onCommand);
  // Queued until the first picture, or run at once when the start has already finished.
  afterFirstShow([this] { tray_->showIcon(); });
}

void MainWindow::subscribeCaptionButtons() {
  router_.onCommand(content_, "btn_more", [this] { showMoreMenu(); });
  router_.onCommand(content_, "btn_close", [this] { close(); });
  router_.onCommand(content_, "btn_min", [this] { minimise(); });
  router_.onCommand(content_, "btn_max",
                    [this] { isMaximized() ? showNormal() : showMaximized(); });
}

void MainWindow::showMoreMenu() {
  // Looked up on every open rather than kept.
  QWidget* button = findWidgetById(content_, 65537, QStringLiteral("window"));
  const QByteArray xml = resources_.index().read(QStringLiteral("smenuex:menu_more"));
  // Each item passes its id to onCommand(); only kCommandExit does anything.
  QMenu* menu = buildMenu(xml, this, [this](int id) { onCommand(id); });
  if (!button || !menu) return;
  // Deleted on close, so each open builds a fresh menu, and the actions parented to it go with it.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // Order matters: the check is put above the resource items first, then the backup entries above
  // the check, giving "Back up…", "Restore…", the check, a separator, then the resource items.
  addAutostartCheck(menu);
  addBackupEntries(menu);
  // Where a click on the button put it on the screen, taken from the click itself: the window's
  // own idea of where it is may lag behind the window manager's placing of a frameless window.
  const QPoint origin = moreButtonClickedAt_.value_or(button->mapToGlobal(QPoint(0, 0)));
  // Cleared so that an open without a recorded release falls back to mapToGlobal().
  moreButtonClickedAt_.reset();
  // Pops up just below the button's left edge.
  menu->popup(origin + QPoint(0, button->height()));
}

void MainWindow::addAutostartCheck(QMenu* menu) {
  // Snapshot taken before inserting, so the check and the separator both go above the same
  // original first item; an empty menu gets them appended.
  const QList<QAction*> items = menu->actions();
  QAction* check = new QAction(QStringLiteral("Start with the desktop"), menu);
  check->setObjectName(QStringLiteral("start_with_desktop"));
  check->setCheckable(true);
  // Read from the entry file each time the menu opens, and set before the connect below, so this
  // initial state writes nothing.
  check->setChecked(autostartEnabled(autostartEntryPath()));
  menu->insertAction(items.isEmpty() ? nullptr : items.first(), check);
  menu->insertSeparator(items.isEmpty() ? nullptr : items.first());
  QObject::connect(check, &QAction::toggled, this, [this](bool on) {
    const FileResult result = setAutostart(autostartEntryPath(), on);
    // A failed write opens a non-modal warning box, with the result's detail behind "Show
    // Details".
    if (!result.ok())
      openWarningBox(this, QStringLiteral("autostart_failed"), QStringLiteral("kbconf"),
                     QStringLiteral("The autostart entry could not be changed."), {},
                     QString::fromStdString(result.detail));
  });
}

void MainWindow::offerBackups(BackupCommands* commands) {
  // Not owned: WindowBackups calls offerBackups(nullptr) before its commands are destroyed.
  backups_ = commands;
  if (!commands) {
    panel_.setBeforeFactoryReset({});
    return;
  }
  panel_.setBeforeFactoryReset(
      [commands](std::function<void()> reset) { commands->resetAfterBackup(std::move(reset)); });
}

void MainWindow::addBackupEntries(QMenu* menu) {
  if (!backups_) return;
  struct Entry {
    const char* text;
    const char* name;
    void (BackupCommands::*command)();
  };
  static constexpr Entry kEntries[] = {{"Back up…", "back_up", &BackupCommands::backUp},
                                       {"Restore…", "restore", &BackupCommands::restore}};
  // Taken once, so both entries go above the same action and keep the table's order.
  QAction* first = menu->actions().isEmpty() ? nullptr : menu->actions().first();
  for (const Entry& entry : kEntries) {
    QAction* action = new QAction(QString::fromUtf8(entry.text), menu);
    action->setObjectName(QString::fromLatin1(entry.name));
    menu->insertAction(first, action);
    // The dialogs open after the menu has closed.
    QObject::connect(action, &QAction::triggered, this, [this, command = entry.command] {
      QMetaObject::invokeMethod(
          this,
          [this, command] {
            // Checked again when the queued call runs, as the backups may have been withdrawn
            // since the click.
            if (backups_) (backups_->*command)();
          },
          Qt::QueuedConnection);
    });
  }
}

void MainWindow::centre() {
  // Wayland leaves the placing of windows to the compositor: there kbconf asks for none.
  const QScreen* screen = this->screen();
  if (screen && !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    const QRect work = screen->availableGeometry();
    // A 1920x1040 work area at (0,0) and a 1200x900 window give move(360, 70).
    move(work.x() + (work.width() - width()) / 2, work.y() + (work.height() - height()) / 2);
  }
}

void MainWindow::showCentred() {
  centre();
  show();
}

// finishStart() is called directly because a window that stays hidden never draws the first
// picture that showEvent() waits for.
void MainWindow::startMinimised() {
  centre();
  // Hidden at once, the window waits for the tray icon to bring it back.
  finishStart();
  minimise();
}

void MainWindow::onCommand(int id) {
  // Any other id is ignored.
  if (id == kCommandExit) close();
}

void MainWindow::bringForward() {
  // Restores a minimised window, shows one that the tray left hidden, then raises and activates
  // it.
  if (isMinimized()) showNormal();
  if (!isVisible()) show();
  raise();
  activateWindow();
}

void MainWindow::minimise() {
  // Both conditions are checked on each call, since the notification area may come and go.
  if (tray_ && QSystemTrayIcon::isSystemTrayAvailable())
    hide();
  else
    showMinimized();
}

void MainWindow::changeEvent(QEvent* event) {
  // A minimise asked for by the window manager hides the window the same way.
  if (event->type() == QEvent::WindowStateChange && isMinimized() && tray_ &&
      QSystemTrayIcon::isSystemTrayAvailable()) {
    // The hide is posted to run after this state change has been handled.
    QMetaObject::invokeMethod(
        this, [this] { hide(); }, Qt::QueuedConnection);
  }
  QWidget::changeEvent(event);
}

void MainWindow::afterFirstShow(std::function<void()> action) {
  // Before the start finishes, actions wait in the order given.
  if (startFinished_)
    action();
  else
    afterFirstShow_.push_back(std::move(action));
}

void MainWindow::finishStart() {
  // Both the first expose and startMinimised() call this; the guard keeps the queue from running
  // twice.
  if (startFinished_) return;
  startFinished_ = true;
  // The exchange empties the member before the actions run; since startFinished_ is already set,
  // an action that calls afterFirstShow() runs at once.
  for (const std::function<void()>& action : std::exchange(afterFirstShow_, {})) action();
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Kept apart from startFinished_, because a minimised start finishes without any show; later
  // shows schedule nothing.
  if (firstShowSeen_) return;
  firstShowSeen_ = true;
  afterFirstExpose(*this, [this] { finishStart(); });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // The "more" button's release, before the button turns it into a click.
  if (event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // Global minus local position gives the button's top-left corner on screen: a release at
    // global (500,300) and local (20,10) gives (480,290). The filter is installed only on that
    // button.
    moreButtonClickedAt_ = mouse->globalPosition().toPoint() - mouse->position().toPoint();
  }
  return QWidget::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Closing the window always ends the application, even when a tray icon could bring it back.
  event->accept();
  QCoreApplication::quit();
}

}  // namespace kb
