#pragma once

class QWidget;

namespace kb {

// Opens a box over window with what kbconf doctor finds between the user and the keyboard
// (the node, its permissions, the udev rule) and what to do about it, without a nested event
// loop; it deletes itself when closed. Its object name is "access_help".
void openAccessHelpBox(QWidget* window);

}  // namespace kb
