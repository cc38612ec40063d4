#pragma once

// The panel's lists of the keyboard's names (the profiles, the lighting modes).

#include <QString>
#include <QStringList>

#include <string>

class QComboBox;

namespace kb {

// The longest name a list shows; a longer one is cut.
inline constexpr int kMaxShownNameLength = 1024;

// Replaces the entries of list with names, cut at kMaxShownNameLength, and leaves no entry
// current.
void refillNameList(QComboBox& list, const QStringList& names);

// The same with the names of items[0] to items[count - 1] (records with getName()).
template <class Named>
void refillNameList(QComboBox& list, const Named* items, int count) {
  QStringList names;
  for (int i = 0; i < count; ++i) names.append(QString::fromStdString(items[i].getName()));
  refillNameList(list, names);
}

}  // namespace kb
