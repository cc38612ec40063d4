/*
 * Defers an action past a window's first exposure: an ExposeWatch filter, a child of the widget,
 * catches an Expose of its QWindow while exposed, detaches itself and queues the action; with no
 * surface nothing is installed.
 */
#include "ui/toolkit/FirstExpose.h"

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>

namespace kb {

namespace {

// Watches the window's surface; the expose that shows it queues the action behind its paint.
class ExposeWatch : public QObject {
 public:
  ExposeWatch(QWidget& window, std::function<void()> action)
      : QObject(&window), action_(std::move(action)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* surface = qobject_cast<QWindow*>(watched);
    if (event->type() == QEvent::Expose && surface && surface->isExposed() && action_) {
      surface->removeEventFilter(this);
      QMetaObject::invokeMethod(
          this,
          [this] {
            // Moving action_ out empties it before running, and deleteLater acts only once this
            // lambda has returned to the event loop.
            const std::function<void()> action = std::move(action_);
            deleteLater();
            action();
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  std::function<void()> action_;
};

}  // namespace

void afterFirstExpose(QWidget& window, std::function<void()> action) {
  QWindow* surface = window.windowHandle();
  if (!surface) return;
  surface->installEventFilter(new ExposeWatch(window, std::move(action)));
}

}  // namespace kb
