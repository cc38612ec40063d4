#include "ui/panel/LinkStateText.h"

#include <QCoreApplication>

namespace kb {

QString linkStateText(LinkState state) {
  const char* text = "No keyboard found — plug it in";
  switch (state) {
    case LinkState::Absent:
      break;
    case LinkState::Connecting:
      text = "Connecting…";
      break;
    case LinkState::Connected:
      text = "Connected";
      break;
    case LinkState::NoPermission:
      text = "The keyboard is there but kbconf may not open it — see the README's udev rule";
      break;
    case LinkState::NotAnswering:
      text = "The keyboard does not answer";
      break;
  }
  return QCoreApplication::translate("kbconf", text);
}

QString connectToApplyText() {
  return QCoreApplication::translate("kbconf", "Connect the keyboard to apply");
}

}  // namespace kb
