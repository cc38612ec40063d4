/*
 * Puts a tray icon behind a hidden, zero-size widget. Icons come from a "name:size;…" list, and
 * onLayoutCreated picks the starting icon, falling back to a 16-pixel logo. showIcon creates the
 * tray icon once from that choice, so it must follow onLayoutCreated. Activations toggle the host
 * window or pop a menu rebuilt from resource XML that emits command(id). A timer, started and
 * stopped by the caller, steps through the loaded icons as an animation.
 */
#include "ui/controls/SShellNotifyIcon.h"

#include "ui/toolkit/AttributeParse.h"
#include "ui/toolkit/UiResources.h"

#include <QCursor>
#include <QMenu>
#include <QStringList>

namespace kb {

namespace {
const QString kLogoIcon = QStringLiteral("ICON_LOGO");
constexpr int kLogoSize = 16;

// Without current resources, a null icon is returned. A positive size freezes the icon to a single
// square pixmap of that size.
QIcon iconResource(const QString& name, int size) {
  const UiResources* res = UiResources::current();
  if (!res) return {};
  QIcon icon = res->icon(name);
  if (icon.isNull() || size <= 0) return icon;
  return QIcon(icon.pixmap(size, size));
}
}  // namespace

SShellNotifyIcon::SShellNotifyIcon(QWidget* parent) : QWidget(parent) {
  // Hidden and 0×0, the widget takes no room in a layout.
  setVisible(false);
  setFixedSize(0, 0);
  connect(&animation_, &QTimer::timeout, this, &SShellNotifyIcon::stepAnimation);
}

SShellNotifyIcon::~SShellNotifyIcon() {
  // The tray icon is hidden before it is freed. menuWidget_ is a raw pointer this widget deletes.
  if (tray_) tray_->hide();
  delete menuWidget_;
}

bool SShellNotifyIcon::loadIcons(const QString& list) {
  iconList_ = list;
  icons_.clear();
  // "a:16;b" loads a at 16 pixels and b at its natural size. Empty items are skipped and names
  // that give no icon are dropped, so indices shift past a missing one.
  for (const QString& item : list.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const QStringList parts = item.split(QLatin1Char(':'));
    const QIcon icon =
        iconResource(parts[0].trimmed(), parts.size() > 1 ? parseIntAttribute(parts[1]) : 0);
    if (!icon.isNull()) icons_.append(icon);
  }
  return !icons_.isEmpty();
}

bool SShellNotifyIcon::setTip(const QString& text) {
  // An empty tip is refused and the old one stays. Longer text is cut to kMaxTipLength characters.
  if (text.isEmpty()) return false;
  tip_ = text.left(kMaxTipLength);
  if (tray_) tray_->setToolTip(tip_);
  return true;
}

bool SShellNotifyIcon::loadMenu(const QString& resourceName) {
  const UiResources* res = UiResources::current();
  const QByteArray xml = res ? res->index().read(resourceName) : QByteArray();
  // Only non-empty XML counts as loaded. The resource name is kept just when menuKindOf recognises
  // the menu, so an unrecognised menu loads but never pops up.
  if (xml.isEmpty()) return false;
  menuKind_ = menuKindOf(xml);
  if (menuKind_ != MenuKind::None) menu_ = resourceName;
  return true;
}

void SShellNotifyIcon::setDefaultIconText(const QString& text) {
  defaultIcon_ = parseIntAttribute(text);
}
void SShellNotifyIcon::setStartFrameText(const QString& text) {
  startFrame_ = parseIntAttribute(text);
}

void SShellNotifyIcon::setDurationText(const QString& text) {
  duration_ = parseIntAttribute(text);
  // The interval is at least 1 ms: a duration of 0 or less gives 1.
  animation_.setInterval(std::max(1, duration_));
}

void SShellNotifyIcon::onLayoutCreated() {
  // The unsigned cast catches negative and too-large indices in one comparison, since -1 becomes
  // huge. With no icons, the logo is used.
  if (static_cast<unsigned>(defaultIcon_) >= static_cast<unsigned>(icons_.size())) defaultIcon_ = 0;
  icon_ = icons_.isEmpty() ? iconResource(kLogoIcon, kLogoSize) : icons_[defaultIcon_];
}

// A second call does nothing. The tray icon is shown only where a system tray exists.
void SShellNotifyIcon::showIcon() {
  if (tray_) return;
  tray_ = std::make_unique<QSystemTrayIcon>(icon_);
  tray_->setToolTip(tip_);
  connect(tray_.get(), &QSystemTrayIcon::activated, this, &SShellNotifyIcon::activate);
  if (QSystemTrayIcon::isSystemTrayAvailable()) tray_->show();
}

void SShellNotifyIcon::activate(QSystemTrayIcon::ActivationReason reason) {
  // An installed host filter sees each activation first, and returning true consumes it.
  if (hostFilter_ && hostFilter_(reason)) return;
  QWidget* host = window();
  if (reason == QSystemTrayIcon::Trigger) {
    if (host->isVisible()) {
      host->hide();
    } else {
      host->showNormal();
      host->raise();
      host->activateWindow();
    }
  } else if (reason == QSystemTrayIcon::Context) {
    showMenu();
  }
}

void SShellNotifyIcon::showMenu() {
  if (menuKind_ == MenuKind::None) return;
  const UiResources* res = UiResources::current();
  if (!res) return;
  // The menu is rebuilt from its XML on every context click, and the previous one is deleted
  // first.
  delete menuWidget_;
  menuWidget_ = buildMenu(res->index().read(menu_), nullptr, [this](int id) { emit command(id); });
  if (menuWidget_) menuWidget_->popup(QCursor::pos());
}

void SShellNotifyIcon::startAnimation() {
  animation_.setInterval(std::max(1, duration_));
  animation_.start();
}

void SShellNotifyIcon::stopAnimation() { animation_.stop(); }

void SShellNotifyIcon::stepAnimation() {
  if (icons_.isEmpty()) return;
  // Past the last icon the frame wraps to startFrame_. With four icons and startFrame 1, frames
  // run 0, 1, 2, 3, 1, 2, 3 and so on.
  if (frame_ >= icons_.size()) frame_ = startFrame_;
  // A frame outside the list shows nothing but still advances.
  if (frame_ >= 0 && frame_ < icons_.size()) {
    icon_ = icons_[frame_];
    if (tray_) tray_->setIcon(icon_);
  }
  ++frame_;
}

}  // namespace kb
