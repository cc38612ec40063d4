/*
 * Refills a combo box with names cut to kMaxShownNameLength characters, leaving no entry current.
 */
#include "ui/panel/NameList.h"

#include <QComboBox>

namespace kb {

void refillNameList(QComboBox& list, const QStringList& names) {
  list.setCurrentIndex(-1);
  list.clear();
  for (const QString& name : names) list.addItem(name.left(kMaxShownNameLength));
}

}  // namespace kb
