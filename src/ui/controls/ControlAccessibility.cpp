/*
 * Supplies Qt accessibility interfaces for the program's own controls through a factory that
 * installControlAccessibility registers once. The factory wraps objects by class name. The
 * keyboard picture becomes a list whose keys are child interfaces created on demand. Picture-only
 * toggles and the colour pad are named by their text or tool tip, and a tab control is named after
 * its current page. Key interfaces hold a guarded pointer to their picture and read its key list
 * on every query, so they follow its current keys and turn invalid once it is gone.
 */
#include "ui/controls/ControlAccessibility.h"

#include "ui/controls/CoordButtonImage.h"
#include "ui/controls/SCheckBoxEx.h"
#include "ui/controls/SRadioBoxEx.h"
#include "ui/controls/SSImage.h"
#include "ui/controls/STabCtrl2.h"

#include <QCoreApplication>
#include <QPointer>

namespace kb {

namespace {

// One key of a keyboard picture.
class KeyAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  // index_ is a position in the picture's keys(). No copy of the key is kept, so every query reads
  // the live entry.
  KeyAccessible(CoordButtonImage* picture, int index) : picture_(picture), index_(index) {}

  bool isValid() const override {
    // Turns false once the picture is destroyed (the QPointer goes null) or its key list shrinks
    // to index_ or fewer keys.
    return picture_ && index_ < static_cast<int>(picture_->keys().size());
  }
  QObject* object() const override { return nullptr; }
  // A key has no window of its own; it takes the window of the picture's interface.
  QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
  QAccessibleInterface* parent() const override {
    return picture_ ? QAccessible::queryAccessibleInterface(picture_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    const CoordButtonInfo& key = info();
    switch (t) {
      case QAccessible::Name:
        return QString::fromStdString(key.name);
      case QAccessible::Description:
        // A key without a tip is described by its name.
        return QString::fromStdString(key.tip.empty() ? key.name : key.tip);
      default:
        return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    const KeyRect& r = info().rect;
    // Key rectangles are in the picture's coordinates, so they are mapped to the screen. A key at
    // (10, 20) in a picture whose top-left is at screen (100, 200) reports (110, 220).
    return QRect(picture_->mapToGlobal(QPoint(r.left, r.top)), QSize(r.width(), r.height()));
  }
  QAccessible::Role role() const override {
    // In select mode the keys act as items of a multi-selection list; otherwise each key is a
    // button.
    return picture_ && picture_->selectMode() ? QAccessible::ListItem : QAccessible::Button;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    const CoordButtonInfo& key = info();
    // A key is disabled when it is marked so or when the whole picture is disabled.
    s.disabled = key.disabled || !picture_->isEnabled();
    s.invisible = !picture_->isVisible();
    s.focusable = true;
    // Only one key can be focused: the picture's focused key, and only while the picture has
    // keyboard focus.
    s.focused = picture_->hasFocus() && picture_->focusedKey() == index_;
    // Selection states are reported only in select mode, where a key's checked flag is its
    // selection.
    if (picture_->selectMode()) {
      s.selectable = true;
      s.multiSelectable = true;
      s.selected = key.checked;
    }
    return s;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The action interface is the only extra interface offered.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }
  QStringList actionNames() const override {
    // There is one action, matching the role: toggle for a list item, press for a button.
    return {picture_ && picture_->selectMode() ? toggleAction() : pressAction()};
  }
  void doAction(const QString& name) override {
    // The name is checked against the current list, so a press requested while the picture is in
    // select mode does nothing.
    if (isValid() && actionNames().contains(name)) picture_->actOnKey(index_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  // Callers check isValid() first; the index is not bounds-checked here.
  const CoordButtonInfo& info() const { return picture_->keys()[static_cast<std::size_t>(index_)]; }

  QPointer<CoordButtonImage> picture_;
  int index_;
};

// A control named by its tool tip when it has no name of its own (the colour pad).
class TipNamedAccessible : public QAccessibleWidget {
 public:
  TipNamedAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}
  QString text(QAccessible::Text t) const override {
    const QString own = QAccessibleWidget::text(t);
    // Only an empty Name falls back to the tool tip; other texts and a set name pass through
    // unchanged.
    return t == QAccessible::Name && own.isEmpty() ? widget()->toolTip() : own;
  }
};

// The program's radio and check controls, many of them pictures without text: named by
// their text, else by their tool tip, with their checked state and a toggle action.
class ToggleAccessible : public TipNamedAccessible {
 public:
  ToggleAccessible(QAbstractButton* button, QAccessible::Role role)
      : TipNamedAccessible(button, role) {}
  QString text(QAccessible::Text t) const override {
    // An explicitly set accessible name wins; the button text is only a fallback.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      QString own = button()->text();
      // Mnemonic markers are dropped, so "&Apply" is read as "Apply".
      own.remove(QLatin1Char('&'));
      // A text of only spaces counts as no text, and the tool tip is used instead.
      if (!own.trimmed().isEmpty()) return own;
    }
    return TipNamedAccessible::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = TipNamedAccessible::state();
    s.checkable = true;
    s.checked = button()->isChecked();
    return s;
  }
  QStringList actionNames() const override { return {toggleAction()}; }
  void doAction(const QString& name) override {
    // click() takes the button's normal path and emits its signals; a disabled button does not
    // toggle.
    if (name == toggleAction() && button()->isEnabled()) button()->click();
  }

 private:
  QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

// The pages of a tab control: a pane named after the page it shows (its tab bar is the
// list of tabs a reader moves through).
class TabsAccessible : public QAccessibleWidget {
 public:
  explicit TabsAccessible(STabCtrl2* tabs) : QAccessibleWidget(tabs, QAccessible::Pane) {}
  QString text(QAccessible::Text t) const override {
    const QString own = QAccessibleWidget::text(t);
    if (t != QAccessible::Name || !own.isEmpty()) return own;
    const auto* tabs = static_cast<const STabCtrl2*>(widget());
    // Without a name of its own, the pane is named after the current page's tab text.
    return tabs->tabText(tabs->currentIndex());
  }
};

// Compares the class name that Qt passes in with fully qualified names; returning null leaves
// every other object to Qt's own interfaces.
QAccessibleInterface* controlAccessible(const QString& className, QObject* object) {
  if (className == QLatin1String("kb::CoordButtonImage"))
    return new KeyPictureAccessible(static_cast<CoordButtonImage*>(object));
  if (className == QLatin1String("kb::SSImage"))
    return new TipNamedAccessible(static_cast<SSImage*>(object), QAccessible::ColorChooser);
  if (className == QLatin1String("kb::SRadioBoxEx"))
    return new ToggleAccessible(static_cast<SRadioBoxEx*>(object), QAccessible::RadioButton);
  if (className == QLatin1String("kb::SCheckBoxEx"))
    return new ToggleAccessible(static_cast<SCheckBoxEx*>(object), QAccessible::CheckBox);
  if (className == QLatin1String("kb::STabCtrl2"))
    return new TabsAccessible(static_cast<STabCtrl2*>(object));
  // A plain widget shown as a top-level window (the frameless main window): a reader takes
  // it for the application's window, not for a filler.
  if (className == QLatin1String("QWidget") && object->isWidgetType() &&
      static_cast<QWidget*>(object)->isWindow())
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
  return nullptr;
}

}  // namespace

// The picture is a list whose children are its keys.
KeyPictureAccessible::KeyPictureAccessible(CoordButtonImage* picture)
    : QAccessibleWidget(picture, QAccessible::List) {}

// Deletes the key interfaces that were registered; an id of 0 marks a key whose interface was
// never created.
KeyPictureAccessible::~KeyPictureAccessible() {
  for (QAccessible::Id id : children_) {
    if (id != 0) QAccessible::deleteAccessibleInterface(id);
  }
}

CoordButtonImage* KeyPictureAccessible::picture() const {
  return static_cast<CoordButtonImage*>(widget());
}

// There is one child per key of the picture's current key list.
int KeyPictureAccessible::childCount() const { return static_cast<int>(picture()->keys().size()); }

QAccessibleInterface* KeyPictureAccessible::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  // The cache grows with zeros up to the index: child(5) on an empty cache makes six slots and
  // fills only slot 5.
  if (children_.size() <= static_cast<std::size_t>(index)) children_.resize(index + 1, 0);
  QAccessible::Id& id = children_[static_cast<std::size_t>(index)];
  // Registering gives Qt an id for the new interface; the destructor deletes it through that id.
  if (id == 0) id = QAccessible::registerAccessibleInterface(new KeyAccessible(picture(), index));
  return QAccessible::accessibleInterface(id);
}

// Only children already handed out by child() are found; any other interface gives -1.
int KeyPictureAccessible::indexOfChild(const QAccessibleInterface* child) const {
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (children_[i] != 0 && QAccessible::accessibleInterface(children_[i]) == child)
      return static_cast<int>(i);
  }
  return -1;
}

QAccessibleInterface* KeyPictureAccessible::childAt(int x, int y) const {
  // The point arrives in screen coordinates and is mapped into the picture's, where the key
  // rectangles live.
  const QPoint p = picture()->mapFromGlobal(QPoint(x, y));
  const std::vector<CoordButtonInfo>& keys = picture()->keys();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // When key rectangles overlap, the key with the lowest index wins.
    if (keys[i].rect.contains(p.x(), p.y())) return child(static_cast<int>(i));
  }
  return nullptr;
}

QAccessibleInterface* KeyPictureAccessible::focusChild() const {
  const int i = picture()->focusedKey();
  // A negative focused key or an unfocused picture gives no focus child.
  return picture()->hasFocus() && i >= 0 ? child(i) : nullptr;
}

void installControlAccessibility() {
  // Initialising a function-local static runs once, even with concurrent callers, so the factory
  // is installed a single time.
  static const bool installed = [] {
    QAccessible::installFactory(controlAccessible);
    return true;
  }();
  (void)installed;
}

}  // namespace kb
