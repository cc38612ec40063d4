#pragma once

#include <QObject>

class QWidget;

namespace kb {

// The name of the widget property that the style sheet's focus rules ask for: true while the
// widget has focus and the user works with the keyboard.
inline constexpr const char* kFocusRingProperty = "focusRing";

// Shows the focus ring only while the user works with the keyboard, as desktops do: a control
// that takes focus from a click, or because its window opened, shows none; a key press shows
// the ring on the control that has focus, and it follows focus until the next click.
class FocusRing : public QObject {
  Q_OBJECT

 public:
  // Watches every event of the application, from now until `app` goes; once, however often
  // it is called.
  static void follow(QObject& app);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit FocusRing(QObject* parent);
  void setKeyboardMode(bool on);
  static void mark(QWidget* widget, bool ring);

  bool keyboard_ = false;
};

}  // namespace kb
