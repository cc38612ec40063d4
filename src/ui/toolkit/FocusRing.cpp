/*
 * Tracks whether the last input was a key or a mouse press and sets the focusRing property on the
 * focused widget to match, re-polishing it so style sheet rules see the change. One instance, an
 * event filter on app and owned by it, keeps the mode in keyboard_.
 */
#include "ui/toolkit/FocusRing.h"

#include <QApplication>
#include <QEvent>
#include <QStyle>
#include <QWidget>

namespace kb {

FocusRing::FocusRing(QObject* parent) : QObject(parent) {}

void FocusRing::follow(QObject& app) {
  // Checking for an existing direct child keeps repeated calls from installing a second filter.
  if (app.findChild<FocusRing*>(QString(), Qt::FindDirectChildrenOnly)) return;
  app.installEventFilter(new FocusRing(&app));
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      setKeyboardMode(true);
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      setKeyboardMode(false);
      break;
    case QEvent::FocusIn:
      if (watched->isWidgetType()) mark(static_cast<QWidget*>(watched), keyboard_);
      break;
    case QEvent::FocusOut:
      if (watched->isWidgetType()) mark(static_cast<QWidget*>(watched), false);
      break;
    default:
      break;
  }
  return false;
}

void FocusRing::setKeyboardMode(bool on) {
  if (keyboard_ == on) return;
  keyboard_ = on;
  if (QWidget* focused = QApplication::focusWidget()) mark(focused, on);
}

void FocusRing::mark(QWidget* widget, bool ring) {
  // Skipping an unchanged value avoids a needless re-polish.
  if (widget->property(kFocusRingProperty).toBool() == ring) return;
  widget->setProperty(kFocusRingProperty, ring);
  // The style sheet reads properties when it polishes a widget.
  widget->style()->unpolish(widget);
  widget->style()->polish(widget);
  widget->update();
}

}  // namespace kb
