/*
 * Maps a button's enabled, pressed, hovered and checked flags to skin state indices.
 */
#include "ui/controls/ButtonDrawState.h"

#include <QAbstractButton>

namespace kb {

int checkControlDrawState(const QAbstractButton& button) {
  int state = 0;
  if (!button.isEnabled())
    state = 3;
  else if (button.isDown())
    state = 2;
  else if (button.underMouse())
    state = 1;
  // Priority is disabled, then pushed, then hovered. A checked, hovered button gives 1 + 4 = 5.
  return button.isChecked() ? state + 4 : state;
}

int radioCheckSkinState(const QAbstractButton& button, int states) {
  // The index is clamped to the skin's states: a disabled button on a 3-state skin gives 2.
  if (!button.isEnabled()) return states >= 4 ? 3 : states == 3 ? 2 : states == 2 ? 1 : 0;
  if (button.isChecked()) return states >= 3 ? 2 : states == 2 ? 1 : 0;
  if (button.underMouse()) return states >= 2 ? 1 : 0;
  return 0;
}

}  // namespace kb
