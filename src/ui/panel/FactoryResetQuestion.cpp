#include "ui/panel/FactoryResetQuestion.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace kb {

namespace {
QString text(const char* source) { return QCoreApplication::translate("kbconf", source); }
}  // namespace

bool askFactoryReset(QWidget* parent) {
  QMessageBox ask(QMessageBox::Warning, text("Restore factory settings"),
                  text("Restore the keyboard's factory settings?"), QMessageBox::NoButton, parent);
  ask.setInformativeText(
      text("The keyboard loses its lighting modes and colours, its profiles, the colours of "
           "single keys, every key assignment and the macros stored on it. The macro library "
           "of kbconf stays."));
  QPushButton* restore = ask.addButton(text("Restore"), QMessageBox::DestructiveRole);
  QPushButton* cancel = ask.addButton(QMessageBox::Cancel);
  ask.setDefaultButton(cancel);
  ask.setEscapeButton(cancel);
  ask.exec();
  return ask.clickedButton() == restore;
}

}  // namespace kb
