#pragma once

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

#include <set>
#include <string>
#include <vector>

namespace kb::test {

// The controls a keyboard user should reach in a window now: shown, enabled and taking
// focus by Tab (a control that hands its focus on is reached as the control it hands it to).
inline std::set<QWidget*> tabTargets(QWidget* window) {
  std::set<QWidget*> targets;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
      targets.insert(w);
  }
  return targets;
}

// Presses Tab on the focused control until the focus comes back to where it started (or
// leaves the window); the controls it was on.
inline std::set<QWidget*> tabRound(QWidget* window) {
  std::set<QWidget*> reached;
  QWidget* start = QApplication::focusWidget();
  if (!start) return reached;
  reached.insert(start);
  for (int i = 0; i < 400; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* now = QApplication::focusWidget();
    if (!now || now->window() != window) break;
    reached.insert(now);
    if (now == start) break;
  }
  return reached;
}

// Moves the focus with Tab to `target`; false when a whole round never reaches it.
inline bool tabTo(QWidget* target) {
  for (int i = 0; i < 400 && QApplication::focusWidget() != target; ++i) {
    if (!QApplication::focusWidget()) return false;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  return QApplication::focusWidget() == target;
}

// Radio buttons that exclude each other are one stop of the round (the arrows move between
// them): one of them reached reaches all.
inline QWidget* stopOf(QWidget* w) {
  auto* radio = qobject_cast<QRadioButton*>(w);
  if (!radio || !radio->autoExclusive()) return w;
  return radio->parentWidget();
}

// The object names of the targets a round missed.
inline std::vector<std::string> missed(const std::set<QWidget*>& targets,
                                       const std::set<QWidget*>& reached) {
  std::set<QWidget*> stops;
  for (QWidget* w : reached) stops.insert(stopOf(w));
  std::vector<std::string> names;
  for (QWidget* w : targets) {
    if (!stops.count(stopOf(w)))
      names.push_back(w->objectName().toStdString() + " (" + w->metaObject()->className() + ")");
  }
  return names;
}

}  // namespace kb::test
