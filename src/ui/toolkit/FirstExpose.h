#pragma once

#include <functional>

class QWidget;

namespace kb {

// Runs `action` once, from the event loop, after the first expose of the top-level
// `window`'s surface has been handled, that is once the window has drawn itself for the
// first time. Work that the first picture does not need (the tray icon) waits for it this
// way. The window must have its surface already (call it once the window is shown); the
// action goes with the window if that never comes.
void afterFirstExpose(QWidget& window, std::function<void()> action);

}  // namespace kb
