// The layout builder against Qt Designer's own loader: every layout of the resource folder,
// in English and in Chinese, gives the same tree, and a damaged document fails cleanly.

#include "gui/UiFixture.h"
#include "ui/toolkit/FormBuilder.h"
#include "ui/toolkit/Trace.h"
#include "ui/toolkit/Translation.h"

#include <QBuffer>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QIcon>
#include <QLayout>
#include <QMetaProperty>
#include <QSizePolicy>
#include <QTabWidget>
#include <QTranslator>
#include <QUiLoader>

#include <gtest/gtest.h>

#include <memory>

namespace kb {
namespace {

// Designer's own loader, making the registered controls as the program does.
class DesignerLoader : public QUiLoader {
 public:
  // Relative resource paths in the form are resolved against the same folder the builder gets.
  DesignerLoader(const ControlRegistry& registry, const QString& folder) : registry_(registry) {
    setWorkingDirectory(QDir(folder));
  }
  QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override {
    // Registered class names are made through the registry, as the builder does. QUiLoader leaves
    // naming to this override, so the name has to be set here. Any other class falls back to
    // Designer's own factory.
    if (QWidget* w = registry_.create(className, parent)) {
      w->setObjectName(name);
      return w;
    }
    return QUiLoader::createWidget(className, parent, name);
  }

 private:
  const ControlRegistry& registry_;
};

// Turns a property value into text that can be compared between the two loaders. Types whose
// string form is missing or loses detail get their own format: a policy by its four parts, an icon
// by one pixel, a cursor by its shape, sizes and rectangles by their numbers. Anything else that
// converts uses toString. What remains shows only its type name, so such values are compared by
// type alone.
QString valueText(const QVariant& v) {
  if (v.metaType() == QMetaType::fromType<QSizePolicy>()) {
    const auto p = v.value<QSizePolicy>();
    return QStringLiteral("policy %1 %2 %3 %4")
        .arg(p.horizontalPolicy())
        .arg(p.verticalPolicy())
        .arg(p.horizontalStretch())
        .arg(p.verticalStretch());
  }
  if (v.metaType() == QMetaType::fromType<QIcon>()) {
    const auto icon = v.value<QIcon>();
    // This samples the middle pixel of a 16-pixel rendering, so two icons that differ only
    // elsewhere compare equal.
    return icon.isNull() ? QStringLiteral("no icon")
                         : QStringLiteral("icon %1").arg(icon.pixmap(16).toImage().pixel(8, 8));
  }
  if (v.metaType() == QMetaType::fromType<QCursor>())
    return QStringLiteral("cursor %1").arg(v.value<QCursor>().shape());
  if (v.metaType() == QMetaType::fromType<QSize>()) {
    const QSize s = v.toSize();
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
  }
  if (v.metaType() == QMetaType::fromType<QRect>()) {
    const QRect r = v.toRect();
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
  }
  if (v.canConvert<QString>()) return v.toString();
  return QString::fromLatin1(v.typeName());
}

// One line per layout item: its index and alignment, its cell and span in a grid, and the widget,
// layout or spacer it holds, with the spacer's size hint and policy.
void dumpItem(QLayout* layout, int index, QStringList& out) {
  QLayoutItem* item = layout->itemAt(index);
  QString line = QStringLiteral("  item %1 align %2").arg(index).arg(item->alignment());
  if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    line += QStringLiteral(" at %1,%2 %3x%4").arg(row).arg(column).arg(rows).arg(columns);
  }
  if (item->widget()) line += QStringLiteral(" widget ") + item->widget()->objectName();
  if (item->layout()) line += QStringLiteral(" layout ") + item->layout()->objectName();
  if (QSpacerItem* s = item->spacerItem()) {
    line += QStringLiteral(" spacer %1 %2")
                .arg(valueText(s->sizeHint()), valueText(QVariant::fromValue(s->sizePolicy())));
  }
  out << line;
}

// Every object under root in order, with its class, name, properties, layout items, list
// entries and tab titles.
void dump(QObject* object, QStringList& out) {
  const QMetaObject* meta = object->metaObject();
  // Designer's loader leaves a helper for translations changed while running; the program
  // does not change its language while running.
  if (QLatin1String(meta->className()) == QLatin1String("QFormInternal::TranslationWatcher"))
    return;
  // The parent's name is part of the line, so a control placed under a different parent changes
  // the dump.
  out << QStringLiteral("%1 %2 parent %3")
             .arg(QLatin1String(meta->className()), object->objectName(),
                  object->parent() ? object->parent()->objectName() : QString());
  for (int i = 0; i < meta->propertyCount(); ++i) {
    const QMetaProperty p = meta->property(i);
    // Only readable, stored properties are compared; those are the ones a form records.
    if (!p.isReadable() || !p.isStored()) continue;
    // Designer's loader drops a cursor written as an enumeration (the colour pad's cross-hair);
    // the builder sets it (tested below).
    if (QLatin1String(p.name()) == QLatin1String("cursor")) continue;
    out << QStringLiteral("  %1 = %2").arg(QLatin1String(p.name()), valueText(p.read(object)));
  }
  for (const QByteArray& name : object->dynamicPropertyNames()) {
    // Designer's loader also leaves a layout's margins as plain values that nothing reads;
    // the margins themselves are compared above.
    if (qobject_cast<QLayout*>(object) && name.endsWith("Margin")) continue;
    out << QStringLiteral("  [%1] = %2")
               .arg(QString::fromLatin1(name), valueText(object->property(name)));
  }
  if (auto* layout = qobject_cast<QLayout*>(object)) {
    for (int i = 0; i < layout->count(); ++i) dumpItem(layout, i, out);
  }
  if (auto* combo = qobject_cast<QComboBox*>(object)) {
    for (int i = 0; i < combo->count(); ++i) out << QStringLiteral("  entry ") + combo->itemText(i);
  }
  if (auto* tabs = qobject_cast<QTabWidget*>(object)) {
    for (int i = 0; i < tabs->count(); ++i)
      out << QStringLiteral("  tab %1 %2").arg(tabs->tabText(i), tabs->widget(i)->objectName());
  }
  // Children are dumped in their own order, so both loaders must create them in the same order for
  // the lines to match.
  for (QObject* child : object->children()) dump(child, out);
}

QStringList dumped(QWidget* root) {
  QStringList out;
  if (root) dump(root, out);
  return out;
}

class FormBuilderTest : public ::testing::Test {
 protected:
  test::UiFixture ui;
  // Members are set up in declaration order, so ui must stay declared before folder, and folder
  // before builder.
  QString folder = ui.resources.index().folder();
  // The builder makes its controls through the same registry as DesignerLoader, so both trees hold
  // the same classes.
  FormBuilder builder{folder, [this](const QString& className, QWidget* parent) {
                        return ui.registry.create(className, parent);
                      }};

  QStringList layouts() const {
    return QDir(folder + QStringLiteral("/layout")).entryList({QStringLiteral("*.ui")});
  }
  static QByteArray read(const QString& path) {
    QFile file(path);
    // An unreadable file gives empty bytes, which the caller turns into a failed assertion.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // Both loaders build the layout; their trees must read the same, line by line.
  void expectSameAsDesigner(const QString& name) {
    QByteArray bytes = read(folder + QStringLiteral("/layout/") + name);
    ASSERT_FALSE(bytes.isEmpty()) << name.toStdString();
    std::unique_ptr<QWidget> ours(builder.build(bytes, nullptr));
    ASSERT_TRUE(ours) << name.toStdString() << ": " << builder.error().toStdString();
    DesignerLoader designer(ui.registry, folder);
    // QBuffer reads bytes in place, so bytes must outlive the buffer and the load.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    std::unique_ptr<QWidget> theirs(designer.load(&buffer));
    ASSERT_TRUE(theirs) << name.toStdString();
    const QStringList a = dumped(ours.get()), b = dumped(theirs.get());
    // Comparing up to the shorter length first reports the first line that differs, rather than
    // only a count that doesn't match.
    for (int i = 0; i < std::min(a.size(), b.size()); ++i) {
      ASSERT_EQ(a[i].toStdString(), b[i].toStdString()) << name.toStdString() << " line " << i;
    }
    EXPECT_EQ(a.size(), b.size()) << name.toStdString();
  }
};

TEST_F(FormBuilderTest, EveryLayoutIsBuiltAsDesignersOwnLoaderBuildsIt) {
  // Requiring at least ten layouts stops a wrong folder from passing with nothing compared.
  ASSERT_GE(layouts().size(), 10);
  for (const QString& name : layouts()) expectSameAsDesigner(name);
}

TEST_F(FormBuilderTest, EveryLayoutIsTranslatedAsDesignersOwnLoaderTranslatesIt) {
  QObject owner;
  // The translator is tied to owner, which lives only for this test.
  ASSERT_TRUE(installTranslator(ui.resources, QStringLiteral("lang_cn"), &owner));
  for (const QString& name : layouts()) expectSameAsDesigner(name);
}

TEST_F(FormBuilderTest, AStringMarkedNotToTranslateStaysAsWritten) {
  QObject owner;
  ASSERT_TRUE(installTranslator(ui.resources, QStringLiteral("lang_cn"), &owner));
  const struct {
    const char* mark;
    const char* shown;
  } cases[] = {{"", "按键"},
               {" notr=\"false\"", "按键"},
               {" notr=\"true\"", "Keys"},
               {" notr=\"yes\"", "Keys"}};
  for (const auto& c : cases) {
    const QByteArray bytes = QByteArray(
                                 "<ui version=\"4.0\"><class>MainWnd</class>"
                                 "<widget class=\"QLabel\"><property name=\"text\">"
                                 "<string") +
                             c.mark + ">Keys</string></property></widget></ui>";
    std::unique_ptr<QWidget> label(builder.build(bytes, nullptr));
    ASSERT_TRUE(label) << c.mark;
    EXPECT_EQ(label->property("text").toString(), QString::fromUtf8(c.shown)) << c.mark;
  }
}

TEST_F(FormBuilderTest, TheColourPadShowsTheCrossHairItsLayoutAsksFor) {
  std::unique_ptr<QWidget> panel(
      builder.build(read(folder + QStringLiteral("/layout/color_panel.ui")), nullptr));
  ASSERT_TRUE(panel);
  auto* pad = panel->findChild<QWidget*>(QStringLiteral("color_panel_pad"));
  ASSERT_TRUE(pad);
  EXPECT_EQ(pad->cursor().shape(), Qt::CrossCursor);
}

TEST_F(FormBuilderTest, ADamagedDocumentBuildsNothingAndSaysWhy) {
  const auto document = [](const char* body) {
    return QByteArray("<ui version=\"4.0\"><class>T</class>") + body + "</ui>";
  };
  struct Case {
    QByteArray bytes;
    const char* says;
  };
  // Each broken case must return null, give an error containing the fragment, and leave nothing on
  // the host. The cases cover empty input, an unclosed element, no widget, unknown classes (one
  // after a valid sibling, so partial work must be undone), an unknown form layout, a bad enum, an
  // unknown item child, a second layout, grid rows or columns out of range, and nesting 100 deep.
  const Case cases[] = {
      {"", "No document element"},
      {"<ui version=\"4.0\"><widget class=\"QWidget\">", "end"},
      {document(""), "no <ui> with a <widget>"},
      {document("<widget class=\"QNoSuchWidget\"/>"), "QNoSuchWidget"},
      {document("<widget class=\"QWidget\"><layout class=\"QFormLayout\"/></widget>"),
       "QFormLayout"},
      {document("<widget class=\"QWidget\"><layout class=\"QVBoxLayout\"><item>"
                "<widget class=\"QLabel\"/></item><item><widget class=\"QNoSuchWidget\"/>"
                "</item></layout></widget>"),
       "QNoSuchWidget"},
      {document("<widget class=\"QWidget\"><layout class=\"QHBoxLayout\"><item><spacer>"
                "<property name=\"orientation\"><enum>Qt::Sideways</enum></property>"
                "</spacer></item></layout></widget>"),
       "Sideways"},
      {document("<widget class=\"QWidget\"><layout class=\"QHBoxLayout\"><item><column/>"
                "</item></layout></widget>"),
       "column"},
      {document("<widget class=\"QWidget\" name=\"twice\"><layout class=\"QVBoxLayout\"/>"
                "<layout class=\"QHBoxLayout\"/></widget>"),
       "twice has a layout already"},
      {document("<widget class=\"QWidget\"><layout class=\"QGridLayout\">"
                "<item row=\"2000000000\" column=\"0\"><widget class=\"QLabel\"/></item>"
                "</layout></widget>"),
       "row 2000000000"},
      {document("<widget class=\"QWidget\"><layout class=\"QGridLayout\">"
                "<item row=\"0\" column=\"-3\"><widget class=\"QLabel\"/></item>"
                "</layout></widget>"),
       "column -3"},
      {document(QByteArray("<widget class=\"QWidget\">").repeated(100) +
                QByteArray("</widget>").repeated(100)),
       "nested more than 64 deep"},
  };
  for (const Case& c : cases) {
    QWidget host;
    // host is passed as the parent so that anything made before the failure would show up among
    // its children.
    EXPECT_EQ(builder.build(c.bytes, &host), nullptr) << c.bytes.constData();
    EXPECT_TRUE(builder.error().contains(QLatin1String(c.says)))
        << c.bytes.constData() << " says " << builder.error().toStdString();
    EXPECT_TRUE(host.children().isEmpty()) << c.bytes.constData();  // nothing half built left
  }
}

TEST_F(FormBuilderTest, APropertyItCannotReadIsLeftOutAndTheRestIsBuilt) {
  QStringList traced;
  // The sink gathers trace messages for this one build.
  const TraceSink previous = setTraceSink([&traced](const QString& m) { traced << m; });
  const QByteArray bytes =
      "<ui version=\"4.0\"><class>T</class><widget class=\"QLabel\" name=\"label\">"
      "<property name=\"alignment\"><set>Qt::AlignNowhere</set></property>"
      "<property name=\"toolTip\"><palette/></property>"
      "<property name=\"text\"><string>Shown</string></property></widget></ui>";
  std::unique_ptr<QWidget> label(builder.build(bytes, nullptr));
  // The previous sink is put back before any assertion, so a failed ASSERT cannot leave a sink
  // installed that captures this local list.
  setTraceSink(previous);
  ASSERT_TRUE(label);
  EXPECT_EQ(label->property("text").toString(), QStringLiteral("Shown"));
  // One trace line for each of the two properties it could not read, while the text property is
  // still applied.
  EXPECT_EQ(traced.size(), 2);
}

}  // namespace
}  // namespace kb
