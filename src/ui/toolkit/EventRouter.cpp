#include "ui/toolkit/EventRouter.h"

#include "ui/toolkit/WidgetIds.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVariant>

#include <algorithm>

namespace kb {

namespace {

constexpr char kAttachedProperty[] = "kbEventsAttached";
// A button's checked state when the user pressed it.
constexpr char kCheckedAtPress[] = "kbCheckedAtPress";
// The entry a combo box showed when the user's input began.
constexpr char kIndexAtInput[] = "kbIndexAtInput";
// Set on a tab widget or an item view while the user's input to it (to a tab widget's tab bar,
// to a view's viewport) is being handled.
constexpr char kUserInput[] = "kbUserInput";

// The widget whose user input a watched tab widget, tab bar, item view or viewport carries.
QWidget* inputTargetOf(QObject* watched) {
  if (qobject_cast<QTabWidget*>(watched) || qobject_cast<QAbstractItemView*>(watched))
    return static_cast<QWidget*>(watched);
  QObject* parent = watched->parent();
  if (qobject_cast<QTabBar*>(watched)) return qobject_cast<QTabWidget*>(parent);
  auto* view = qobject_cast<QAbstractItemView*>(parent);
  return view && view->viewport() == watched ? view : nullptr;
}

bool isUserInput(const QWidget* target) { return target->property(kUserInput).toBool(); }

// Whether a widget belongs to a combo box's own list, which the combo box reports.
bool inComboList(const QWidget* widget) {
  for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
    if (qobject_cast<const QComboBox*>(w)) return true;
  }
  return false;
}

bool hasSignal(const QObject* object, const char* signature) {
  return object->metaObject()->indexOfSignal(
             QMetaObject::normalizedSignature(signature).constData()) >= 0;
}

}  // namespace

EventRouter::EventRouter(QObject* parent) : QObject(parent) {}

void EventRouter::attach(QWidget* root) {
  attachOne(root);
  for (QWidget* w : root->findChildren<QWidget*>()) attachOne(w);
}

void EventRouter::attachOne(QWidget* w) {
  if (w->property(kAttachedProperty).toBool()) return;
  w->setProperty(kAttachedProperty, true);
  if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    attachButton(button);
  } else if (auto* slider = qobject_cast<QSlider*>(w)) {
    // Emitted for the user's moves only (mouse, wheel, keys), before the value follows.
    connect(slider, &QSlider::actionTriggered, this,
            [this, slider] { fire(slider, kEvtSliderPos, slider->sliderPosition()); });
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    attachCombo(combo);
  } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    connect(edit, &QLineEdit::textEdited, this,
            [this, edit] { fire(edit, kEvtRichEditNotify, kEnChange); });
    connect(edit, &QLineEdit::inputRejected, this,
            [this, edit] { fire(edit, kEvtRichEditNotify, kEnRefused); });
  } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
    attachTabs(tabs);
  } else if (auto* header = qobject_cast<QHeaderView*>(w)) {
    connect(header, &QHeaderView::sectionClicked, this,
            [this, header](int section) { fire(header, kEvtCommand, section); });
  } else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && !inComboList(view)) {
    attachView(view);
  }
  // The controls' own events, found by signal signature so that this layer needs no
  // knowledge of the control classes.
  if (hasSignal(w, "keyEnter()")) {
    connect(w, SIGNAL(keyEnter()), this, SLOT(onKeyEnter()));
  }
  if (hasSignal(w, "itemHovered(int)")) {
    connect(w, SIGNAL(itemHovered(int)), this, SLOT(onItemHovered(int)));
    connect(w, SIGNAL(itemLeft(int)), this, SLOT(onItemLeft(int)));
  }
}

void EventRouter::attachButton(QAbstractButton* button) {
  // The state at the press tells whether the user's click changed it; code that checks or
  // unchecks the button (or an exclusive group's partner) raises nothing.
  connect(button, &QAbstractButton::pressed, this,
          [button] { button->setProperty(kCheckedAtPress, button->isChecked()); });
  connect(button, &QAbstractButton::clicked, this, [this, button](bool checked) {
    const QVariant before = button->property(kCheckedAtPress);
    button->setProperty(kCheckedAtPress, QVariant());
    if (button->isCheckable() && before.isValid() && before.toBool() != checked) {
      fire(button, kEvtStateChanged, checked ? kStateChecked : 0, checked ? 0 : kStateChecked);
    }
    fire(button, kEvtCommand);
  });
}

void EventRouter::attachCombo(QComboBox* combo) {
  // A user's choice ends in activated(); the entry shown when the user's input began tells
  // whether the choice changed anything. Filling the list or selecting by code raises nothing.
  combo->installEventFilter(this);
  connect(combo, &QComboBox::activated, this, [this, combo](int index) {
    const QVariant before = combo->property(kIndexAtInput);
    const int previous = before.isValid() ? before.toInt() : -1;
    combo->setProperty(kIndexAtInput, index);
    if (index != previous) fire(combo, kEvtComboSelChange, index, previous);
    fire(combo, kEvtCommand, index);
  });
}

void EventRouter::attachTabs(QTabWidget* tabs) {
  // A page change is the user's when it happens while the user's input to the tab widget or
  // its tab bar is handled (a click, a key, the wheel); pages turned by code raise nothing.
  tabs->installEventFilter(this);
  tabs->tabBar()->installEventFilter(this);
  tabs->setProperty("kbPreviousIndex", tabs->currentIndex());
  connect(tabs, &QTabWidget::currentChanged, this, [this, tabs](int index) {
    const int previous = tabs->property("kbPreviousIndex").toInt();
    tabs->setProperty("kbPreviousIndex", index);
    if (isUserInput(tabs)) fire(tabs, kEvtTabSelChanged, index, previous);
  });
}

void EventRouter::attachView(QAbstractItemView* view) {
  // As with tabs: the current row follows the user only while the user's input to the view
  // is handled; rows selected by code, or lost to a reload, raise nothing. A click on a row
  // is the user's in any case, also on the row already current.
  view->installEventFilter(this);
  view->viewport()->installEventFilter(this);
  connect(view, &QAbstractItemView::clicked, this,
          [this, view](const QModelIndex& index) { fire(view, kEvtCommand, index.row()); });
  // The selection model is the one of the view's model when it is attached.
  if (QItemSelectionModel* selection = view->selectionModel()) {
    connect(selection, &QItemSelectionModel::currentRowChanged, this,
            [this, view](const QModelIndex& current, const QModelIndex& previous) {
              if (isUserInput(view)) fire(view, kEvtListSelChange, current.row(), previous.row());
            });
  }
}

bool EventRouter::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
      if (auto* combo = qobject_cast<QComboBox*>(watched)) {
        combo->setProperty(kIndexAtInput, combo->currentIndex());
      } else if (QWidget* target = inputTargetOf(watched)) {
        // The input is handled right after this filter; the mark ends with this event's turn.
        target->setProperty(kUserInput, true);
        QTimer::singleShot(0, target, [target] { target->setProperty(kUserInput, false); });
      }
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void EventRouter::onKeyEnter() { fire(sender(), kEvtKeyEnter); }
void EventRouter::onItemHovered(int index) { fire(sender(), kEvtTabItemHover, index); }
void EventRouter::onItemLeft(int index) { fire(sender(), kEvtTabItemLeave, index); }

void EventRouter::subscribe(const QObject* sender, int eventId, Handler handler) {
  // A sender's subscriptions end with it, once per sender.
  const bool watched = std::any_of(subscriptions_.begin(), subscriptions_.end(),
                                   [sender](const Subscription& s) { return s.sender == sender; });
  if (sender && !watched) {
    connect(sender, &QObject::destroyed, this, [this, sender] { unsubscribeAll(sender); });
  }
  subscriptions_.push_back({sender, eventId, std::move(handler)});
}

void EventRouter::unsubscribeAll(const QObject* sender) {
  if (sender) disconnect(sender, &QObject::destroyed, this, nullptr);
  std::erase_if(subscriptions_, [sender](const Subscription& s) { return s.sender == sender; });
}

void EventRouter::onCommand(const QObject* sender, std::function<void(int value)> action) {
  if (!sender) return;
  subscribe(sender, kEvtCommand, [action = std::move(action)](UiEvent& event) {
    event.handled = true;
    event.bubbleUp = false;
    action(event.value);
  });
}

void EventRouter::onCommand(const QObject* sender, std::function<void()> action) {
  onCommand(sender, [action = std::move(action)](int) { action(); });
}

QAbstractButton* EventRouter::onCommand(QWidget* root, const char* buttonName,
                                        std::function<void()> action) {
  auto* button =
      root ? root->findChild<QAbstractButton*>(QString::fromLatin1(buttonName)) : nullptr;
  onCommand(button, std::move(action));
  return button;
}

bool EventRouter::fire(UiEvent& event) {
  // Handlers may subscribe while an event is handed out: walk a copy.
  const std::vector<Subscription> current = subscriptions_;
  for (const Subscription& s : current) {
    if (s.sender != event.sender.data() || s.eventId != event.id) continue;
    s.handler(event);
    if (event.handled) return true;
  }
  if (event.bubbleUp && host_) host_(event);
  return event.handled;
}

bool EventRouter::fire(QObject* sender, int eventId, int value, int oldValue) {
  UiEvent event;
  event.id = eventId;
  event.sender = sender;
  event.senderId = widgetId(sender);
  event.senderName = sender ? sender->objectName() : QString();
  event.value = value;
  event.oldValue = oldValue;
  return fire(event);
}

}  // namespace kb
