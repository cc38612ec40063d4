/*
 * Both boxes come from one helper that differs only in icon; an information box passes empty
 * informative and detailed texts.
 */
#include "app/WarningBox.h"

#include <QMessageBox>

namespace kb {

namespace {

void openBox(QMessageBox::Icon icon, QWidget* window, const QString& name, const QString& title,
             const QString& text, const QString& informative, const QString& detail) {
  auto* box = new QMessageBox(icon, title, text, QMessageBox::Ok, window);
  box->setObjectName(name);
  box->setInformativeText(informative);
  box->setDetailedText(detail);
  box->setAttribute(Qt::WA_DeleteOnClose);
  // open() shows the box window-modal and returns at once; WA_DeleteOnClose frees it when it
  // closes, so callers keep no pointer.
  box->open();
}

}  // namespace

void openWarningBox(QWidget* window, const QString& name, const QString& title, const QString& text,
                    const QString& informative, const QString& detail) {
  openBox(QMessageBox::Warning, window, name, title, text, informative, detail);
}

void openInformationBox(QWidget* window, const QString& name, const QString& title,
                        const QString& text) {
  openBox(QMessageBox::Information, window, name, title, text, {}, {});
}

}  // namespace kb
