#include "app/WarningBox.h"

#include <QMessageBox>

namespace kb {

void openWarningBox(QWidget* window, const QString& name, const QString& title, const QString& text,
                    const QString& informative, const QString& detail) {
  auto* box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, window);
  box->setObjectName(name);
  box->setInformativeText(informative);
  box->setDetailedText(detail);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

}  // namespace kb
