#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace kb {

// The program's own caption on a frameless window: pressing the left button on it moves the
// window (through the window manager), and a double click maximises the window or restores it
// where the window may be maximised. Lives as a child of the window.
class WindowCaption : public QObject {
 public:
  enum class DoubleClick { Nothing, ToggleMaximised };

  WindowCaption(QWidget* window, QWidget* caption, DoubleClick doubleClick);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> window_;
  QPointer<QWidget> caption_;
  DoubleClick doubleClick_;
};

}  // namespace kb
