#pragma once

class QWidget;

namespace kb {

class MacroStore;
struct ConfigLoad;

// Tells the user, once at start-up, in messages over the main window, about the files that
// could not be read: a macro.xml that the store keeps aside at the first save (both paths are
// named), an own config.xml in whose place the shipped one is read, and a shipped config.xml
// that cannot be read. The stores only report what happened; this shows it.
void showFileNotices(const MacroStore& macros, const ConfigLoad& config, QWidget* window);

}  // namespace kb
