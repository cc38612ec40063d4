#include "ui/toolkit/FrameTick.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace kb {

FrameTick::FrameTick(QObject* parent) : QObject(parent) {
  timer_.setInterval(kIntervalMs);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &FrameTick::tick);
  if (auto* window = qobject_cast<QWidget*>(parent)) {
    window->installEventFilter(this);
    // A window that was hidden on purpose before its tick existed; one never shown yet
    // runs its tick until it is hidden.
    paused_ = window->isHidden() && window->testAttribute(Qt::WA_WState_ExplicitShowHide);
  }
}

bool FrameTick::eventFilter(QObject* watched, QEvent* event) {
  // Nothing is seen of a hidden or minimised window: its tick rests.
  const QEvent::Type type = event->type();
  if (watched == parent() &&
      (type == QEvent::Hide || type == QEvent::Show || type == QEvent::WindowStateChange)) {
    const auto* window = static_cast<QWidget*>(watched);
    paused_ = type == QEvent::Hide || (type != QEvent::Show && window->isHidden()) ||
              window->isMinimized();
    updateTimer();
  }
  return QObject::eventFilter(watched, event);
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
  if (tick_) tick_->remove(handler_);
  tick_ = nullptr;
}

}  // namespace kb
