#include "ui/toolkit/WindowSight.h"

#include <QWidget>
#include <QWindow>

namespace kb {

WindowSight WindowSight::of(const QWidget& window) {
  const QWindow* surface = window.windowHandle();
  // The platform window's own states: the widget's idea of the active window may lag behind
  // when a window is shown again.
  return {.shown = window.isVisible(),
          .minimised = window.isMinimized(),
          .active = surface && surface->isActive(),
          .exposed = surface && surface->isExposed()};
}

}  // namespace kb
