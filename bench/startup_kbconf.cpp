// kbconf's own start-up, as its main() runs it, ended at the main window's first expose.

#include "StartupProbe.h"
#include "app/Application.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("kbconf"));
  kb::bench::probeFirstWindow();
  return kb::runKbconf(app);
}
