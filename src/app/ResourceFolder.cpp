/*
 * Tries the executable's folder first, then the data folder, and returns the first one in which
 * uires/uires.idx is a regular file.
 */
#include "app/ResourceFolder.h"

#include <QFileInfo>

namespace kb {

QString findResourceBase(const QString& applicationDir, const QString& installedDataDir) {
  for (const QString& base : {applicationDir, installedDataDir}) {
    if (!base.isEmpty() && QFileInfo(base + QStringLiteral("/uires/uires.idx")).isFile())
      return base;
  }
  return {};
}

}  // namespace kb
