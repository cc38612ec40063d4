#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <vector>

class QWidget;
class QWindow;

namespace kb {

// A handler of the frame tick (the animated controls).
class ITimelineHandler {
 public:
  virtual ~ITimelineHandler() = default;
  virtual void onNextFrame() = 0;
};

// The 10 ms frame tick of one host window: it calls every registered handler in
// registration order. The timer runs only while at least one handler is registered and
// the user sees the window animate (WindowSight): shown, not minimised, active and exposed.
// Controls register while they animate and unregister when they come to rest, so an idle
// window, or one left in the background, runs no timer.
class FrameTick : public QObject {
  Q_OBJECT
 public:
  static constexpr int kIntervalMs = 10;

  explicit FrameTick(QObject* parent = nullptr);

  // The tick of the window that holds `widget` (created on first use, owned by the
  // outermost ancestor of the widget).
  static FrameTick* of(QWidget* widget);

  void add(ITimelineHandler* handler);
  void remove(ITimelineHandler* handler);
  bool contains(const ITimelineHandler* handler) const;
  bool isRunning() const { return timer_.isActive(); }
  bool isPaused() const { return paused_; }

  // One tick: calls the handlers registered at its start that are still registered.
  void tick();

 protected:
  // Watches the host window's events that change what is seen of it.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Pauses or resumes the timer as the host window is seen or not.
  void updateSight();
  // Follows the host window's platform window, whose expose events say whether it is covered.
  void watchSurface(QWidget& window);
  void updateTimer();

  std::vector<ITimelineHandler*> handlers_;
  bool paused_ = false;
  QPointer<QWindow> surface_;
  QTimer timer_;
};

// A control's registration with its window's frame tick: removed again when the control
// goes, also when the tick went first.
class FrameTickRegistration {
 public:
  explicit FrameTickRegistration(ITimelineHandler* handler) : handler_(handler) {}
  ~FrameTickRegistration() { detach(); }
  FrameTickRegistration(const FrameTickRegistration&) = delete;
  FrameTickRegistration& operator=(const FrameTickRegistration&) = delete;

  void attach(QWidget* widget);
  void detach();
  // Registered while `active`, with the tick of the window that holds `widget`; a control
  // calls it whenever its animation may have started or ended.
  void setActive(QWidget* widget, bool active);
  FrameTick* tick() const { return tick_; }

 private:
  ITimelineHandler* handler_;
  QPointer<FrameTick> tick_;
};

}  // namespace kb
