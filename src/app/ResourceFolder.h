#pragma once

#include <QString>

namespace kb {

// The folder that holds `uires`: the executable's own folder when it has one (a build or a
// copied program), else the installation's data folder. Empty when neither has it.
QString findResourceBase(const QString& applicationDir, const QString& installedDataDir);

}  // namespace kb
