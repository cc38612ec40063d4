/*
 * Reads the resource folder's XML index into a list of type, name and file entries, then answers
 * lookups by a linear search that joins the found file onto the folder. Call load first: before
 * it, or after a failed load, no lookup finds anything.
 */
#include "ui/toolkit/ResourceIndex.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

namespace kb {

bool ResourceIndex::load(const QString& folder) {
  folder_ = folder;
  entries_.clear();
  QFile file(QDir(folder).filePath(QStringLiteral("uires.idx")));
  if (!file.open(QIODevice::ReadOnly)) return false;
  QXmlStreamReader xml(&file);
  while (!xml.atEnd()) {
    xml.readNext();
    // Only "file" start elements are taken, at any depth; an attribute that is missing gives an
    // empty string.
    if (!xml.isStartElement() || xml.name() != QLatin1String("file")) continue;
    const auto attrs = xml.attributes();
    entries_.push_back({attrs.value(QLatin1String("type")).toString(),
                        attrs.value(QLatin1String("name")).toString(),
                        attrs.value(QLatin1String("path")).toString()});
  }
  // A parse error drops the entries read before it as well, so a broken index never leaves a
  // partial table.
  if (xml.hasError()) {
    entries_.clear();
    return false;
  }
  return true;
}

QString ResourceIndex::filePath(const QString& typedName) const {
  // "ICON:app" splits at the first colon into type "ICON" and name "app"; a name with no colon
  // finds nothing.
  const qsizetype colon = typedName.indexOf(QLatin1Char(':'));
  if (colon < 0) return {};
  return filePath(typedName.left(colon), typedName.mid(colon + 1));
}

QString ResourceIndex::filePath(const QString& type, const QString& name) const {
  for (const Entry& e : entries_) {
    // The type compares without case and the name exactly; among duplicates the first entry wins.
    if (e.name == name && e.type.compare(type, Qt::CaseInsensitive) == 0)
      return QDir(folder_).filePath(e.file);
  }
  return {};
}

QByteArray ResourceIndex::read(const QString& typedName) const {
  const QString path = filePath(typedName);
  if (path.isEmpty()) return {};
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray{};
}

}  // namespace kb
