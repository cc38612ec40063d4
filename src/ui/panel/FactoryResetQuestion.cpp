/*
 * Builds a warning box for a choice that cannot be undone, and puts the factory-reset wording on
 * top of it.
 */
#include "ui/panel/FactoryResetQuestion.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace kb {

namespace {
// Translations are looked up in the "kbconf" context.
QString text(const char* source) { return QCoreApplication::translate("kbconf", source); }
}  // namespace

bool askDestructive(QWidget* parent, const QString& title, const QString& question,
                    const QString& informative, const QString& choice) {
  // NoButton leaves only the two buttons added below.
  QMessageBox ask(QMessageBox::Warning, title, question, QMessageBox::NoButton, parent);
  ask.setInformativeText(informative);
  QPushButton* chosen = ask.addButton(choice, QMessageBox::DestructiveRole);
  QPushButton* cancel = ask.addButton(QMessageBox::Cancel);
  ask.setDefaultButton(cancel);
  // Enter and Escape both land on Cancel, so only a click on the choice button returns true.
  ask.setEscapeButton(cancel);
  ask.exec();
  return ask.clickedButton() == chosen;
}

bool askFactoryReset(QWidget* parent) {
  return askDestructive(
      parent, text("Restore factory settings"), text("Restore the keyboard's factory settings?"),
      text("The keyboard loses its lighting modes and colours, its profiles, the colours of "
           "single keys, every key assignment and the macros stored on it. The macro library "
           "of kbconf stays. Its settings are backed up first."),
      text("Restore"));
}

}  // namespace kb
