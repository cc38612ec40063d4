#include "app/Application.h"
#include "records/AppIdentity.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("kbconf"));
  QApplication::setDesktopFileName(QString::fromLatin1(kb::kAppId));  // the Wayland app id
  return kb::runKbconf(app);
}
