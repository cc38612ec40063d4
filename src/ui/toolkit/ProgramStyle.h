#pragma once

class QApplication;
class QPalette;

namespace kb {

class UiResources;

// The program's dark looks for every window it opens, its own and Qt's (message boxes, file
// dialogs, menus, the tray menu): the Fusion style, a dark palette for what the style sheet
// does not reach, and the resource folder's style sheet on the whole application, with focus
// rings shown while the user works with the keyboard.
void applyProgramStyle(QApplication& app, const UiResources& resources);

// The dark palette alone.
QPalette darkPalette();

}  // namespace kb
