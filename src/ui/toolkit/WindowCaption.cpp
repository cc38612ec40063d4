/*
 * Filters the caption widget's events so it acts as a title bar: a left press hands the drag to
 * the window system, and a double click can toggle the maximised state.
 */
#include "ui/toolkit/WindowCaption.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace kb {

WindowCaption::WindowCaption(QWidget* window, QWidget* caption, DoubleClick doubleClick)
    : QObject(window), window_(window), caption_(caption), doubleClick_(doubleClick) {
  // With a null caption no filter is installed, so the object does nothing.
  if (caption) caption->installEventFilter(this);
}

bool WindowCaption::eventFilter(QObject* watched, QEvent* event) {
  // The QPointer becomes null once the window is destroyed, and events then pass through
  // unchanged.
  if (watched != caption_ || !window_) return QObject::eventFilter(watched, event);
  if (event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && window_->windowHandle()) {
    window_->windowHandle()->startSystemMove();
    return true;
  }
  if (event->type() == QEvent::MouseButtonDblClick &&
      doubleClick_ == DoubleClick::ToggleMaximised) {
    window_->isMaximized() ? window_->showNormal() : window_->showMaximized();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace kb
