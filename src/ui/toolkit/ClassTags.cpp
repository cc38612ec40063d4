/*
 * Maps Qt objects to layout tags. A class's own "kbTag" class info wins; otherwise a built-in
 * table of Qt class names is used. tagOf walks up the superclasses for the nearest tag, while
 * isOfClass matches any tag along the chain.
 */
#include "ui/toolkit/ClassTags.h"

#include <QMetaClassInfo>
#include <QMetaObject>
#include <QObject>

#include <cstring>

namespace kb {

namespace {

struct BuiltInTag {
  const char* qtClass;
  const char* tag;
};

constexpr BuiltInTag kBuiltIn[] = {
    {"QWidget", "window"},     {"QLabel", "text"},        {"QComboBox", "combobox"},
    {"QSlider", "sliderbar"},  {"QRadioButton", "radio"}, {"QCheckBox", "check"},
    {"QLineEdit", "edit"},     {"QListView", "listview"}, {"QTableView", "mclistview"},
    {"QTabWidget", "tabctrl"}, {"QPushButton", "button"}, {"QToolButton", "imgbtn"},
    {"QGroupBox", "group"},    {"QFrame", "frame"},       {"QProgressBar", "progress"},
};

}  // namespace

QString ownTagOf(const QMetaObject& meta) {
  // Starting at classInfoOffset looks only at class info this class declares itself, so each level
  // of the chain is tested on its own.
  for (int i = meta.classInfoOffset(); i < meta.classInfoCount(); ++i) {
    const QMetaClassInfo info = meta.classInfo(i);
    if (std::strcmp(info.name(), "kbTag") == 0) return QString::fromLatin1(info.value());
  }
  for (const BuiltInTag& b : kBuiltIn) {
    // Exact class names only: a subclass without its own tag gets nothing here, and the callers
    // move on to its superclass.
    if (std::strcmp(meta.className(), b.qtClass) == 0) return QString::fromLatin1(b.tag);
  }
  return {};
}

QString tagOf(const QObject* object) {
  // A QSlider subclass without kbTag yields "sliderbar"; a null object yields an empty tag.
  for (const QMetaObject* m = object ? object->metaObject() : nullptr; m; m = m->superClass()) {
    QString tag = ownTagOf(*m);
    if (!tag.isEmpty()) return tag;
  }
  return {};
}

bool isOfClass(const QObject* object, const QString& tag) {
  for (const QMetaObject* m = object ? object->metaObject() : nullptr; m; m = m->superClass()) {
    // Unlike tagOf, this keeps walking past the first tag, so anything derived from QWidget is
    // also of "window".
    if (ownTagOf(*m) == tag) return true;
  }
  return false;
}

}  // namespace kb
