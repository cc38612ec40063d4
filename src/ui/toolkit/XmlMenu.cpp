/*
 * Builds a QMenu from XML. menuKindOf looks at the root element, and buildMenu turns down unknown
 * roots. MenuBuilder then walks the children recursively, handling sep, nested menu, and item or
 * menuItem elements. Each item action calls onCommand with its id when it is triggered.
 */
#include "ui/toolkit/XmlMenu.h"

#include "ui/toolkit/AttributeParse.h"
#include "ui/toolkit/UiResources.h"

#include <QCoreApplication>
#include <QMenu>
#include <QXmlStreamReader>

namespace kb {

namespace {

QString translated(const QString& text) {
  // Texts are looked up in the "menu" context by their UTF-8 source, which is returned when there
  // is no translation.
  return QCoreApplication::translate("menu", text.toUtf8().constData());
}

class MenuBuilder {
 public:
  MenuBuilder(QXmlStreamReader& xml, std::function<void(int)> onCommand)
      : xml_(xml), onCommand_(std::move(onCommand)) {}

  // Reads the children of the current element into `menu`.
  void fill(QMenu* menu) {
    // Returns false at the end tag of the enclosing element, so each recursive fill stops at its
    // own parent's end.
    while (xml_.readNextStartElement()) {
      const QStringView name = xml_.name();
      const auto attrs = xml_.attributes();
      if (name == QLatin1String("sep")) {
        menu->addSeparator();
        xml_.skipCurrentElement();
      } else if (name == QLatin1String("menu")) {
        // The reader is now inside this menu element, so the recursion reads its children and
        // consumes its end tag.
        fill(menu->addMenu(translated(attrs.value(QLatin1String("text")).toString())));
      } else if (name == QLatin1String("item") || name == QLatin1String("menuItem")) {
        addItem(menu, attrs);
      } else {
        xml_.skipCurrentElement();
      }
    }
  }

 private:
  void addItem(QMenu* menu, const QXmlStreamAttributes& attrs) {
    const int id = parseIntAttribute(attrs.value(QLatin1String("id")).toString());
    QString text = attrs.value(QLatin1String("text")).toString();
    const QString iconName = attrs.value(QLatin1String("icon")).toString();
    // Only the exact value "1" disables the item; any other value, or none, leaves it enabled.
    const bool disabled = attrs.value(QLatin1String("disable")).toString() == QLatin1String("1");
    // Children make a sub-menu; plain character content is the item's text.
    QMenu* sub = nullptr;
    // Reads tokens by hand up to this item's own end tag, because child elements and text can be
    // mixed. For example, text="Op" followed by the content "en " gives "Open".
    while (!xml_.atEnd()) {
      const auto token = xml_.readNext();
      if (token == QXmlStreamReader::EndElement) break;
      if (token == QXmlStreamReader::Characters && !xml_.isWhitespace())
        text += xml_.text().toString().trimmed();
      if (token == QXmlStreamReader::StartElement) {
        // A child element whose name is menu is skipped by addChild. Each handled child consumes
        // its own end tag, so the next EndElement belongs to this item.
        if (!sub) sub = new QMenu(menu);
        // Put the reader back in front of this child and read the rest as a menu.
        addChild(sub);
      }
    }
    if (sub) {
      // A sub-menu takes only the text; the item's id, icon and disable flag are not used.
      sub->setTitle(translated(text));
      menu->addMenu(sub);
      return;
    }
    QAction* action = menu->addAction(translated(text));
    const UiResources* res = UiResources::current();
    // An icon is set only when it is named and resources are currently loaded.
    if (!iconName.isEmpty() && res) action->setIcon(res->icon(iconName));
    action->setEnabled(!disabled);
    action->setData(id);
    // The lambda captures copies of the callback and the id, and the menu is the context, so the
    // connection ends with the menu. A null callback is ignored.
    QObject::connect(action, &QAction::triggered, menu, [cb = onCommand_, id] {
      if (cb) cb(id);
    });
  }

  void addChild(QMenu* sub) {
    // Called while the reader sits on the child's StartElement.
    const QStringView name = xml_.name();
    if (name == QLatin1String("sep")) {
      sub->addSeparator();
      xml_.skipCurrentElement();
    } else if (name == QLatin1String("item") || name == QLatin1String("menuItem")) {
      addItem(sub, xml_.attributes());
    } else {
      xml_.skipCurrentElement();
    }
  }

  QXmlStreamReader& xml_;
  std::function<void(int)> onCommand_;
};

}  // namespace

MenuKind menuKindOf(const QByteArray& xml) {
  QXmlStreamReader reader(xml);
  // An empty document or one that does not parse has no start element and gives None.
  if (!reader.readNextStartElement()) return MenuKind::None;
  if (reader.name() == QLatin1String("menu")) return MenuKind::Classic;
  if (reader.name() == QLatin1String("menuRoot") || reader.name() == QLatin1String("menuItem"))
    return MenuKind::Extended;
  return MenuKind::None;
}

QMenu* buildMenu(const QByteArray& xml, QWidget* parent, std::function<void(int)> onCommand) {
  if (menuKindOf(xml) == MenuKind::None) return nullptr;
  QXmlStreamReader reader(xml);
  // Moves onto the root, so fill reads its children. With a menuItem root, those children become
  // the top-level entries and the root's own attributes are ignored.
  reader.readNextStartElement();
  auto* menu = new QMenu(parent);
  // The menu is parented to parent; with a null parent, the caller owns it.
  MenuBuilder(reader, std::move(onCommand)).fill(menu);
  return menu;
}

}  // namespace kb
