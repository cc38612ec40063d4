#include "app/Application.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("kbconf"));
  QApplication::setDesktopFileName(QStringLiteral("kbconf"));
  return kb::runKbconf(app);
}
