/*
 * Drives animation frames for one top-level widget: a precise 10 ms timer calls tick(), which
 * calls onNextFrame on the registered handlers. The timer runs only while the handler list is
 * non-empty and paused_ is false. Show, hide, state and expose events, and focus-window changes,
 * recompute paused_ from WindowSight. FrameTickRegistration ties one handler to the tick that of()
 * finds.
 */
#include "ui/toolkit/FrameTick.h"

#include "ui/toolkit/WindowSight.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace kb {

FrameTick::FrameTick(QObject* parent) : QObject(parent) {
  timer_.setInterval(kIntervalMs);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &FrameTick::tick);
  // Sight tracking needs a widget parent. With any other parent, paused_ stays false and only the
  // handler count starts the timer.
  if (auto* window = qobject_cast<QWidget*>(parent)) {
    window->installEventFilter(this);
    // The active window changes with the focus window, wherever it goes.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &FrameTick::updateSight);
    updateSight();
  }
}

void FrameTick::updateSight() {
  auto& window = *static_cast<QWidget*>(parent());
  watchSurface(window);
  paused_ = !WindowSight::of(window).animates();
  updateTimer();
}

bool FrameTick::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
    case QEvent::Expose:
      // Both the widget and its platform window report these events, so the filter handles either
      // source.
      if (watched == parent() || (surface_ && watched == surface_)) updateSight();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void FrameTick::watchSurface(QWidget& window) {
  QWindow* surface = window.windowHandle();
  // The platform window can be created or replaced after construction, so each update moves the
  // filter to the current one.
  if (surface == surface_) return;
  if (surface_) surface_->removeEventFilter(this);
  surface_ = surface;
  if (surface) surface->installEventFilter(this);
}

void FrameTick::updateTimer() {
  const bool run = !handlers_.empty() && !paused_;
  if (run && !timer_.isActive())
    timer_.start();
  else if (!run)
    timer_.stop();
}

FrameTick* FrameTick::of(QWidget* widget) {
  QWidget* top = widget;
  while (top->parentWidget()) top = top->parentWidget();
  // Only a tick parented directly to the outermost widget counts, so repeated calls share one tick
  // per window.
  if (auto* tick = top->findChild<FrameTick*>(QString(), Qt::FindDirectChildrenOnly)) return tick;
  return new FrameTick(top);
}

void FrameTick::add(ITimelineHandler* handler) {
  if (contains(handler)) return;
  handlers_.push_back(handler);
  updateTimer();
}

void FrameTick::remove(ITimelineHandler* handler) {
  std::erase(handlers_, handler);
  updateTimer();
}

bool FrameTick::contains(const ITimelineHandler* handler) const {
  return std::find(handlers_.begin(), handlers_.end(), handler) != handlers_.end();
}

void FrameTick::tick() {
  // Iterates over a copy because a handler may add or remove handlers inside onNextFrame.
  // contains() skips any handler removed earlier in the same tick.
  const std::vector<ITimelineHandler*> current = handlers_;
  for (ITimelineHandler* h : current) {
    if (contains(h)) h->onNextFrame();
  }
}

}  // namespace kb

namespace kb {

void FrameTickRegistration::attach(QWidget* widget) {
  detach();
  tick_ = FrameTick::of(widget);
  tick_->add(handler_);
}

void FrameTickRegistration::setActive(QWidget* widget, bool active) {
  if (!active)
    detach();
  else if (!tick_)
    attach(widget);
}

void FrameTickRegistration::detach() {
  // tick_ is a QPointer, so it becomes null once the tick is destroyed with its window, and no
  // call reaches a deleted tick.
  if (tick_) tick_->remove(handler_);
  tick_ = nullptr;
}

}  // namespace kb
