/*
 * Always reports on standard error; the critical box blocks until clicked, so it is skipped on the
 * offscreen and minimal platforms.
 */
#include "app/StartFailure.h"

#include <QGuiApplication>
#include <QMessageBox>

#include <cstdio>

namespace kb {

void tellStartFailure(const QString& title, const QString& text) {
  std::fprintf(stderr, "kbconf: %s\n", qPrintable(text));
  const QString platform = QGuiApplication::platformName();
  if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
    QMessageBox::critical(nullptr, title, text);
}

}  // namespace kb
