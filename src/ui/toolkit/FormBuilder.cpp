#include "ui/toolkit/FormBuilder.h"

#include "records/NumberScan.h"
#include "ui/toolkit/Trace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QFrame>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QPushButton>
#include <QRect>
#include <QSize>
#include <QSizePolicy>
#include <QSlider>
#include <QSpacerItem>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariant>
#include <QWidget>

#include <pugixml.hpp>

#include <optional>
#include <utility>

namespace kb {

namespace {

using MakeQtWidget = QWidget* (*)(QWidget* parent);

template <class W>
QWidget* makeQt(QWidget* parent) {
  return new W(parent);
}

// Qt's own widget classes the layouts name (the program's controls come from the registry).
const std::pair<const char*, MakeQtWidget> kQtWidgets[] = {
    {"QWidget", &makeQt<QWidget>},         {"QLabel", &makeQt<QLabel>},
    {"QFrame", &makeQt<QFrame>},           {"QPushButton", &makeQt<QPushButton>},
    {"QToolButton", &makeQt<QToolButton>}, {"QCheckBox", &makeQt<QCheckBox>},
    {"QComboBox", &makeQt<QComboBox>},     {"QLineEdit", &makeQt<QLineEdit>},
    {"QSlider", &makeQt<QSlider>},         {"QListView", &makeQt<QListView>},
    {"QTableView", &makeQt<QTableView>},
};

QWidget* makeQtWidget(const QString& className, QWidget* parent) {
  for (const auto& [name, make] : kQtWidgets) {
    if (className == QLatin1String(name)) return make(parent);
  }
  return nullptr;
}

QString text(const pugi::xml_node& node) { return QString::fromUtf8(node.child_value()); }

bool isTrue(const char* value) { return std::string_view(value) == "true"; }

// A decimal number as the program reads every number; `absent` when the text holds none.
int decimal(const char* text, int absent) {
  const ScannedNumber n = scanNumber(text, 10);
  return n.digits == 0 ? absent : n.clampedInt32();
}

// Widgets and layouts nested deeper than this stop the build (each level is a call).
constexpr int kMaxDepth = 64;
// Grid cells beyond this stop the build: a grid makes room for every row and column up to its
// last.
constexpr int kMaxGridCell = 1000;

// Why a build stops: the message of the first element it cannot take.
struct BuildError {
  QString message;
};

// One level deeper for as long as it lives.
class Nesting {
 public:
  explicit Nesting(int& depth) : depth_(depth) {
    if (++depth_ > kMaxDepth) {
      --depth_;
      throw BuildError{QStringLiteral("elements nested more than %1 deep").arg(kMaxDepth)};
    }
  }
  ~Nesting() { --depth_; }
  Nesting(const Nesting&) = delete;
  Nesting& operator=(const Nesting&) = delete;

 private:
  int& depth_;
};

class Build {
 public:
  Build(const QString& folder, const FormBuilder::WidgetMaker& maker, QByteArray context)
      : folder_(folder), maker_(maker), context_(std::move(context)) {}

  // The root made so far, and with it all that the build made (for a build that stops).
  QWidget* root() const { return root_; }

  QWidget* widget(const pugi::xml_node& node, QWidget* parent, bool root) {
    const Nesting level(depth_);
    const QString className = QString::fromUtf8(node.attribute("class").value());
    QWidget* w = maker_ ? maker_(className, parent) : nullptr;
    if (!w) w = makeQtWidget(className, parent);
    if (!w) throw BuildError{QStringLiteral("no widget of the class %1").arg(className)};
    if (root) root_ = w;
    w->setObjectName(QString::fromUtf8(node.attribute("name").value()));
    for (const pugi::xml_node& p : node.children("property")) widgetProperty(w, p, root);
    // Designer's loader makes the children outside layouts (container pages) first.
    for (const pugi::xml_node& child : node.children("widget")) {
      QWidget* page = widget(child, w, false);
      addPage(w, page, child);
    }
    for (const pugi::xml_node& child : node.children("layout")) layout(child, w, nullptr);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
      for (const pugi::xml_node& item : node.children("item"))
        combo->addItem(textOf(item.find_child_by_attribute("property", "name", "text")));
    }
    return w;
  }

 private:
  // A string value: translated in the document's context unless marked notr.
  QString string(const pugi::xml_node& node) const {
    const QString value = text(node);
    const std::string_view notr = node.attribute("notr").value();
    if (value.isEmpty() || notr == "true" || notr == "yes") return value;
    const QByteArray source = value.toUtf8();
    const char* comment = node.attribute("comment").value();
    return QCoreApplication::translate(context_.constData(), source.constData(),
                                       *comment ? comment : nullptr);
  }

  QString textOf(const pugi::xml_node& property) const { return string(property.child("string")); }

  static int number(const pugi::xml_node& node) { return decimal(node.child_value(), 0); }

  static QSize size(const pugi::xml_node& node) {
    return {number(node.child("width")), number(node.child("height"))};
  }

  // The value of (qualified) keys of an enumeration or flag set; nullopt for a key it lacks.
  static std::optional<int> keyValue(const QMetaEnum& e, const char* keys) {
    bool ok = false;
    const int value = e.isFlag() ? e.keysToValue(keys, &ok) : e.keyToValue(keys, &ok);
    return ok ? std::optional<int>(value) : std::nullopt;
  }

  // Keys of the enumeration of a property of the object.
  static std::optional<int> propertyEnum(const QObject* object, const char* property,
                                         const char* keys) {
    const QMetaObject* meta = object->metaObject();
    const int index = meta->indexOfProperty(property);
    if (index < 0 || !meta->property(index).isEnumType()) return std::nullopt;
    return keyValue(meta->property(index).enumerator(), keys);
  }

  // Keys of a Qt enumeration a layout item or spacer names; the build stops without them.
  static int qtEnum(const char* enumName, const char* keys, const QMetaObject& meta) {
    const std::optional<int> value =
        keyValue(meta.enumerator(meta.indexOfEnumerator(enumName)), keys);
    if (!value) throw BuildError{QStringLiteral("no %1 named %2").arg(enumName, keys)};
    return *value;
  }

  // The shape of the cursor property, which is no enumeration of the widget's own.
  static std::optional<int> cursorShape(const char* property, const char* keys) {
    if (std::string_view(property) != "cursor") return std::nullopt;
    const QMetaObject& qt = Qt::staticMetaObject;
    return keyValue(qt.enumerator(qt.indexOfEnumerator("CursorShape")), keys);
  }

  static QSizePolicy sizePolicy(const pugi::xml_node& node) {
    QSizePolicy policy;
    const auto policyOf = [](const char* name) {
      return static_cast<QSizePolicy::Policy>(
          qtEnum("Policy", name, QSizePolicy::staticMetaObject));
    };
    if (const auto h = node.attribute("hsizetype")) policy.setHorizontalPolicy(policyOf(h.value()));
    if (const auto v = node.attribute("vsizetype")) policy.setVerticalPolicy(policyOf(v.value()));
    policy.setHorizontalStretch(number(node.child("horstretch")));
    policy.setVerticalStretch(number(node.child("verstretch")));
    return policy;
  }

  // The value of a property element for object; an invalid value (and a trace) for a value
  // this builder does not read, which is then left out, as Designer's own loader does.
  QVariant value(const QObject* object, const char* name, const pugi::xml_node& value) const {
    const std::string_view kind = value.name();
    if (kind == "string") return string(value);
    if (kind == "cstring") return QByteArray(value.child_value());
    if (kind == "number") return number(value);
    if (kind == "bool") return isTrue(value.child_value());
    if (kind == "size") return size(value);
    if (kind == "rect") {
      return QRect(number(value.child("x")), number(value.child("y")), number(value.child("width")),
                   number(value.child("height")));
    }
    if (kind == "sizepolicy") return sizePolicy(value);
    if (kind == "iconset")
      return QIcon(folder_ + QLatin1Char('/') + text(value.child("normaloff")));
    if (kind == "enum" || kind == "set") {
      if (const std::optional<int> e = propertyEnum(object, name, value.child_value())) return *e;
      if (const std::optional<int> shape = cursorShape(name, value.child_value()))
        return QCursor(static_cast<Qt::CursorShape>(*shape));
    }
    trace(QStringLiteral("layout: the property %1 of %2 cannot be read")
              .arg(QLatin1String(name), object->objectName()));
    return {};
  }

  void widgetProperty(QWidget* w, const pugi::xml_node& property, bool root) const {
    const char* name = property.attribute("name").value();
    const QVariant v = value(w, name, property.first_child());
    if (!v.isValid()) return;
    // Only the size of the root's geometry counts: its place is its parent's.
    if (root && std::string_view(name) == "geometry")
      w->resize(v.toRect().size());
    else
      w->setProperty(name, v);
  }

  // Pages of a tab control join it under their titles; other children stay as made.
  void addPage(QWidget* container, QWidget* page, const pugi::xml_node& node) const {
    auto* tabs = qobject_cast<QTabWidget*>(container);
    if (!tabs) return;
    const pugi::xml_node title = node.find_child_by_attribute("attribute", "name", "title");
    tabs->addTab(page, title ? string(title.child("string")) : QString());
  }

  static QLayout* newLayout(const QString& className, QWidget* owner) {
    if (className == QLatin1String("QVBoxLayout")) return new QVBoxLayout(owner);
    if (className == QLatin1String("QHBoxLayout")) return new QHBoxLayout(owner);
    if (className == QLatin1String("QGridLayout")) return new QGridLayout(owner);
    throw BuildError{QStringLiteral("no layout of the class %1").arg(className)};
  }

  // A layout of owner's widgets: owner's own when parent is null, else nested in parent (which
  // adds it).
  QLayout* layout(const pugi::xml_node& node, QWidget* owner, QLayout* parent) {
    const Nesting level(depth_);
    if (!parent && owner->layout())
      throw BuildError{QStringLiteral("%1 has a layout already").arg(owner->objectName())};
    QLayout* l =
        newLayout(QString::fromUtf8(node.attribute("class").value()), parent ? nullptr : owner);
    l->setObjectName(QString::fromUtf8(node.attribute("name").value()));
    layoutProperties(l, node);
    for (const pugi::xml_node& item : node.children("item")) layoutItem(item, l, owner);
    return l;
  }

  void layoutProperties(QLayout* l, const pugi::xml_node& node) const {
    QMargins margins = l->contentsMargins();
    for (const pugi::xml_node& p : node.children("property")) {
      const std::string_view name = p.attribute("name").value();
      const int n = number(p.child("number"));
      if (name == "leftMargin")
        margins.setLeft(n);
      else if (name == "topMargin")
        margins.setTop(n);
      else if (name == "rightMargin")
        margins.setRight(n);
      else if (name == "bottomMargin")
        margins.setBottom(n);
      else if (name == "spacing")
        l->setSpacing(n);
      else if (const QVariant v = value(l, name.data(), p.first_child()); v.isValid())
        l->setProperty(name.data(), v);
    }
    l->setContentsMargins(margins);
  }

  static QSpacerItem* spacer(const pugi::xml_node& node) {
    QSize hint;
    QSizePolicy::Policy sizeType = QSizePolicy::Expanding;
    bool vertical = false;
    for (const pugi::xml_node& p : node.children("property")) {
      const std::string_view name = p.attribute("name").value();
      const pugi::xml_node v = p.first_child();
      if (name == "sizeHint")
        hint = size(v);
      else if (name == "sizeType")
        sizeType = static_cast<QSizePolicy::Policy>(
            qtEnum("Policy", v.child_value(), QSizePolicy::staticMetaObject));
      else if (name == "orientation")
        vertical = qtEnum("Orientation", v.child_value(), Qt::staticMetaObject) == Qt::Vertical;
    }
    return vertical ? new QSpacerItem(hint.width(), hint.height(), QSizePolicy::Minimum, sizeType)
                    : new QSpacerItem(hint.width(), hint.height(), sizeType, QSizePolicy::Minimum);
  }

  void layoutItem(const pugi::xml_node& item, QLayout* l, QWidget* owner) {
    const pugi::xml_node content = item.first_child();
    const std::string_view kind = content.name();
    const Qt::Alignment align =
        item.attribute("alignment")
            ? Qt::Alignment(
                  qtEnum("Alignment", item.attribute("alignment").value(), Qt::staticMetaObject))
            : Qt::Alignment();
    auto* grid = qobject_cast<QGridLayout*>(l);
    auto* box = qobject_cast<QBoxLayout*>(l);
    const int row = decimal(item.attribute("row").value(), 0);
    const int column = decimal(item.attribute("column").value(), 0);
    const int rows = decimal(item.attribute("rowspan").value(), 1);
    const int columns = decimal(item.attribute("colspan").value(), 1);
    const auto inGrid = [](int at, int span) {
      return at >= 0 && at < kMaxGridCell && (span == -1 || (span >= 1 && span <= kMaxGridCell));
    };
    if (grid && !(inGrid(row, rows) && inGrid(column, columns)))
      throw BuildError{QStringLiteral("a grid cell at row %1, column %2").arg(row).arg(column)};
    if (kind == "widget") {
      QWidget* w = widget(content, owner, false);
      if (grid)
        grid->addWidget(w, row, column, rows, columns, align);
      else
        box->addWidget(w, 0, align);
    } else if (kind == "layout") {
      QLayout* nested = layout(content, owner, l);
      if (grid)
        grid->addLayout(nested, row, column, rows, columns, align);
      else
        box->addLayout(nested);
    } else if (kind == "spacer") {
      QSpacerItem* s = spacer(content);
      if (grid)
        grid->addItem(s, row, column, rows, columns, align);
      else
        box->addItem(s);
    } else {
      throw BuildError{QStringLiteral("a layout item <%1>").arg(QLatin1String(content.name()))};
    }
  }

  const QString& folder_;
  const FormBuilder::WidgetMaker& maker_;
  const QByteArray context_;
  QWidget* root_ = nullptr;
  int depth_ = 0;
};

}  // namespace

FormBuilder::FormBuilder(QString resourceFolder, WidgetMaker maker)
    : folder_(std::move(resourceFolder)), maker_(std::move(maker)) {}

QWidget* FormBuilder::build(const QByteArray& document, QWidget* parent) {
  error_.clear();
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(document.constData(), document.size());
  const pugi::xml_node ui = doc.child("ui");
  const pugi::xml_node top = ui.child("widget");
  if (!parsed || !top) {
    error_ = parsed ? QStringLiteral("no <ui> with a <widget>")
                    : QString::fromUtf8(parsed.description());
    return nullptr;
  }
  Build build(folder_, maker_, QByteArray(ui.child("class").child_value()));
  try {
    return build.widget(top, parent, true);
  } catch (const BuildError& e) {
    error_ = e.message;
    delete build.root();  // nothing half built stays in parent
    return nullptr;
  }
}

}  // namespace kb
