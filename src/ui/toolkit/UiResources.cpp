/*
 * Loads the resource folder through ResourceIndex, then reads its string and skin tables from the
 * XML of the "values:string" and "values:skin" entries. Each load clears the tables first. A
 * static pointer, set by install and not owned, names the process-wide instance that the free
 * helpers use.
 */
#include "ui/toolkit/UiResources.h"

#include "ui/toolkit/AttributeParse.h"

#include <QDir>
#include <QGuiApplication>
#include <QXmlStreamReader>

namespace kb {

namespace {
const UiResources* gInstalled = nullptr;
}

bool UiResources::load(const QString& folder) {
  stringsByName_.clear();
  stringsByIndex_.clear();
  skins_.clear();
  // When the index fails, the tables stay empty and nothing else is read.
  if (!index_.load(folder)) return false;
  loadStrings();
  loadSkins();
  return true;
}

QString UiResources::baseDir() const {
  QDir dir(index_.folder());
  // The parent of the resource folder, as an absolute path: "app/res" gives the absolute "app".
  dir.cdUp();
  return dir.absolutePath();
}

void UiResources::loadStrings() {
  // A missing entry reads as empty bytes, and the loop then ends at once with no strings.
  QXmlStreamReader xml(index_.read(QStringLiteral("values:string")));
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement() || xml.name() != QLatin1String("string")) continue;
    const QString name = xml.attributes().value(QLatin1String("name")).toString();
    const QString indexText = xml.attributes().value(QLatin1String("index")).toString();
    // A string may have a name, an index or both; a later one with the same key replaces the
    // earlier.
    const QString text = xml.readElementText();
    if (!name.isEmpty()) stringsByName_.insert(name, text);
    if (!indexText.isEmpty()) stringsByIndex_[parseIntAttribute(indexText)] = text;
  }
}

void UiResources::loadSkins() {
  // Skins are decoded when first drawn; here only their headers are read.
  const qreal dpr = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
  QXmlStreamReader xml(index_.read(QStringLiteral("values:skin")));
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement() || xml.name() != QLatin1String("skin")) continue;
    const auto attrs = xml.attributes();
    // One picture of all the states, or one per state separated by ";".
    QStringList paths;
    // "src" holds typed names such as "image:a;image:b"; an unknown name goes into the list as an
    // empty path.
    for (const QString& name : attrs.value(QLatin1String("src")).toString().split(QLatin1Char(';')))
      paths << index_.filePath(name.trimmed());
    const QString statesText = attrs.value(QLatin1String("states")).toString();
    // Without a "states" attribute there is one state.
    const int states = statesText.isEmpty() ? 1 : parseIntAttribute(statesText);
    const bool vertical = attrs.value(QLatin1String("vertical")).toString() == QLatin1String("1");
    const QList<int> m = parseIntList(attrs.value(QLatin1String("margin")).toString());
    // "margin" must list exactly four numbers, taken as left, top, right, bottom; any other count
    // gives no margins.
    const QMargins margins = m.size() == 4 ? QMargins(m[0], m[1], m[2], m[3]) : QMargins();
    const Skin skin = Skin::fromFiles(paths, dpr, states, vertical, margins);
    // Skins that do not load are left out, so hasSkin reports them unknown.
    if (!skin.isNull()) skins_.insert(attrs.value(QLatin1String("name")).toString(), skin);
  }
}

QString UiResources::string(const QString& name) const { return stringsByName_.value(name); }

QString UiResources::stringAt(int index) const {
  const auto it = stringsByIndex_.find(index);
  return it != stringsByIndex_.end() ? it->second : QString();
}

QString UiResources::resolveString(const QString& text) const {
  static const QString prefix = QStringLiteral("@string/");
  // "@string/ok" looks up "ok"; an unknown name returns the text unchanged, prefix included.
  if (!text.startsWith(prefix)) return text;
  const auto it = stringsByName_.find(text.mid(prefix.size()));
  return it != stringsByName_.end() ? *it : text;
}

Skin UiResources::skin(const QString& name) const { return skins_.value(name); }
bool UiResources::hasSkin(const QString& name) const { return skins_.contains(name); }
void UiResources::addSkin(const QString& name, const Skin& skin) { skins_.insert(name, skin); }

QString UiResources::styleSheet() const {
  // Pictures named "image/..." are the resource folder's, wherever the program runs from.
  QString sheet = QString::fromUtf8(index_.read(QStringLiteral("values:style")));
  // "url(image/a.png)" becomes "url(<folder>/image/a.png)".
  return sheet.replace(QStringLiteral("url(image/"),
                       QStringLiteral("url(%1/image/").arg(index_.folder()));
}

QIcon UiResources::icon(const QString& name) const {
  const QString path = index_.filePath(QStringLiteral("ICON"), name);
  return path.isEmpty() ? QIcon() : QIcon(path);
}

const UiResources* UiResources::current() { return gInstalled; }
// Only the pointer is kept, so the instance must outlive its use; install(nullptr) withdraws it.
void UiResources::install(const UiResources* resources) { gInstalled = resources; }

Skin skinNamed(const QString& name) {
  const UiResources* res = UiResources::current();
  return res ? res->skin(name) : Skin();
}

QString resolveNamedString(const QString& text) {
  const UiResources* res = UiResources::current();
  return res ? res->resolveString(text) : text;
}

}  // namespace kb
