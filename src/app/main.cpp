/*
 * Parses the arguments, without argv[0], before any Qt application exists. Only a valid window
 * verb gets a widget application; every other verb, and a failed parse, gets a core application
 * with no display.
 */
#include "app/Application.h"
#include "app/CommandMain.h"
#include "control/CommandLine.h"
#include "records/AppIdentity.h"

#include <QApplication>
#include <QCoreApplication>

#include <string>
#include <vector>

int main(int argc, char** argv) {
  const kb::ParsedCommand parsed =
      kb::parseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  if (parsed.ok() && parsed.command.verb == kb::Verb::Window) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kbconf"));
    QApplication::setDesktopFileName(QString::fromLatin1(kb::kAppId));  // the Wayland app id
    return kb::runKbconf(app, parsed.command.minimized);
  }
  // A verb needs no display.
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("kbconf"));
  return kb::runCommandLine(parsed);
}
