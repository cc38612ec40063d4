#pragma once

#include "ui/toolkit/UiEvent.h"

#include <QObject>

#include <functional>
#include <vector>

class QAbstractButton;
class QAbstractItemView;
class QComboBox;
class QTabWidget;
class QWidget;

namespace kb {

// Turns the Qt signals of a window's widgets into toolkit events and hands them out:
// first to the subscribers of that sender and event id (in subscription order, until one
// marks the event handled), then, while it still bubbles up, to the host's handler (which
// offers it to its controller first).
//
// Only what the user does becomes an event; a change made by code raises none. Mapped:
// button clicked → kEvtStateChanged when the click changed its checked state, then
// kEvtCommand; slider actionTriggered → kEvtSliderPos (the new position); combo box
// activated → kEvtComboSelChange when on another entry than the one shown when the user's
// input began, then kEvtCommand (the entry, also one chosen again); line edit textEdited →
// kEvtRichEditNotify with kEnChange, inputRejected → the same with kEnRefused; tab widget
// currentChanged during the user's input to it → kEvtTabSelChanged; item view clicked →
// kEvtCommand (the row), its current row changed during the user's input to it →
// kEvtListSelChange; header sectionClicked → kEvtCommand (the section); and the controls' own
// signals keyEnter() → kEvtKeyEnter, itemHovered(int) / itemLeft(int) → kEvtTabItemHover /
// kEvtTabItemLeave.
class EventRouter : public QObject {
  Q_OBJECT
 public:
  using Handler = std::function<void(UiEvent&)>;

  explicit EventRouter(QObject* parent = nullptr);

  // Connects every widget of the tree (root included); widgets already attached are skipped,
  // so rows created later are attached by calling this again. An item view is attached with
  // the model it shows then.
  void attach(QWidget* root);
  void setHostHandler(Handler handler) { host_ = std::move(handler); }
  // A sender's subscriptions end when it is destroyed.
  void subscribe(const QObject* sender, int eventId, Handler handler);
  void unsubscribeAll(const QObject* sender);
  // Runs `action` on the user's command from `sender` (a button's click, a row's, an entry
  // chosen) with the event's value, and takes the event; a null sender subscribes nothing.
  void onCommand(const QObject* sender, std::function<void(int value)> action);
  void onCommand(const QObject* sender, std::function<void()> action);
  // The same for the button of that name below root; returns it (null when there is none).
  QAbstractButton* onCommand(QWidget* root, const char* buttonName, std::function<void()> action);

  // Hands an event out as described above; returns whether it was handled.
  bool fire(UiEvent& event);
  // Builds and fires an event from a sender.
  bool fire(QObject* sender, int eventId, int value = 0, int oldValue = 0);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private slots:
  void onKeyEnter();
  void onItemHovered(int index);
  void onItemLeft(int index);

 private:
  void attachOne(QWidget* widget);
  void attachButton(QAbstractButton* button);
  void attachCombo(QComboBox* combo);
  void attachTabs(QTabWidget* tabs);
  void attachView(QAbstractItemView* view);

  struct Subscription {
    const QObject* sender;
    int eventId;
    Handler handler;
  };
  std::vector<Subscription> subscriptions_;
  Handler host_;
};

}  // namespace kb
