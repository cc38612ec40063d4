#pragma once

// MacroRecordDlg: the modal dialog in which the user decides what one key does (a recorded
// macro, another key, a media key or a key combination) and edits the macro groups. Opened for
// one key of the key-assignment picture:
//
//   MacroRecordDlg dlg(keyName, key, parentWidget);
//   dlg.exec();          // 1 after OK, 2 after Cancel or Escape, 65577 after Delete
//
// It opens on what the key does now. Only OK (or Ctrl+Enter) assigns the key: Enter in a
// field or a list leaves the dialog open. While the keyboard takes no edits, OK and "Restore
// the key" are disabled and a line says why; the group library keeps working. The number
// fields take only what the keyboard stores, and a refused text is shown, not dropped. A
// modal dialog is never hidden on its own: minimised (by the window manager), it takes its
// owner's window with it, and comes back when that window is restored.
//
// The behaviour lives in MacroEditor (edits, requests) and MacroRecorder (key capture); the
// dialog shows their state and forwards what the user does. While it records, it grabs the
// keyboard, so desktop shortcuts are recorded rather than acted on where the display server
// honours the grab; recording pauses while the application is not active. The keyboard hook
// is removed when the dialog closes.
//
// Needs the installed UiResources (the layout "LAYOUT:macro").

#include <QDialog>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>

#include "records/CoordButtonInfo.h"
#include "ui/macro/DecimalText.h"
#include "ui/macro/MacroEditor.h"
#include "ui/macro/MacroRecorder.h"
#include "ui/toolkit/EventRouter.h"
#include "ui/toolkit/ShapeDeliveryWindow.h"

class QAbstractButton;
class QComboBox;
class QHeaderView;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListView;
class QTabWidget;
class QTableView;

namespace kb {

class MacroGroupModel;
class MacroItemModel;

class MacroRecordDlg final : public QDialog, private MacroEditorView {
  Q_OBJECT
 public:
  static constexpr int kResultOk = 1;
  static constexpr int kResultCancel = 2;
  static constexpr int kResultDelete = 65577;  // the id of "btnDelete"

  // The questions and messages the dialog puts to the user; tests answer them in place of
  // the message boxes.
  using Confirm = std::function<bool(const QString& title, const QString& text)>;
  using Tell = std::function<void(const QString& title, const QString& text)>;

  MacroRecordDlg(const QString& keyName, const CoordButtonInfo& key, QWidget* parent = nullptr);
  ~MacroRecordDlg() override;

  // Whether the layout loaded and holds the dialog's controls.
  bool isComplete() const { return complete_; }
  MacroEditor& editor() { return editor_; }
  MacroRecorder& recorder() { return recorder_; }
  MacroGroupModel& groupModel() { return *groupModel_; }
  MacroItemModel& itemModel() { return *itemModel_; }

  void done(int result) override;
  void reject() override;

  void setQuestions(Confirm confirm, Tell tell);

  // Import and export, also reachable without the file dialog (the buttons ask for a file).
  // Each returns the message shown to the user; `failed` (when given) tells whether anything
  // failed.
  QString exportGroupsTo(const QString& path, bool selectedOnly, bool* failed = nullptr);
  QString importGroupsFrom(const QString& path, bool* failed = nullptr);

 private:
  // MacroEditorView
  void showSettings(const MacroRecordParam& settings, const MacroRecordGpInfo* info) override;
  void itemsChanged() override;
  void groupsChanged() override;
  void showApplicable(bool applicable) override;
  void showChoicePending(bool pending) override;
  // The line beside OK: why it cannot apply, or that it keeps the key as it is.
  void showNotices();

  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  QWidget* loadLayout();
  void findControls(QWidget* root);
  void setUpLists(QWidget* root);
  void fillKeyChoices();
  // Subscribes what the user does with the controls below root, looked up once.
  void subscribeControls(QWidget* root);
  void onCommand(const char* buttonName, void (MacroRecordDlg::*handler)());
  void onTextEdited(QLineEdit* edit, std::function<void()> action);
  void setUpNumberField(QLineEdit* edit, NumberRange range);
  void followOwnerWindow();

  // Handlers.
  void onPageChanged(int page);
  void onRecordClicked();
  void onCaptureClicked();
  void onDelayModeClicked(int mode);
  void sortItems(QHeaderView& header, int column);
  void onGroupClicked(int row);
  void onAddGroup();
  void onDeleteGroup();
  void onItemUp();
  void onItemDown();
  void onItemDelete();
  void onItemClear();
  void onImport();
  void onExport();
  void onOk();
  void onDelete();
  void onCancel();
  void onApplicationStateChanged(Qt::ApplicationState state);

  // Shows settings-independent state: the delay boxes, the delay field, the record box.
  void showDelayMode(const MacroRecordParam& settings);
  void showRecording(bool on);
  // The single-key capture button: checked and saying how to end it while it captures.
  void showCapture(bool on);
  void showSingleKey(std::int32_t code, const std::string& name);
  void showEventCount();
  void showRefused(const QString& text, NumberRange range);
  void selectGroupRow(int row);
  int selectedGroupRow() const;
  int selectedItemRow() const;
  void selectItemRow(int row);
  // Installs the keyboard hook on the single-key page and while recording; removes it
  // otherwise. Takes or gives back the keyboard grab with it.
  void updateCapture();
  void stopCapture();
  void stopRecording();

  MacroEditor editor_;
  MacroRecorder recorder_;
  ShapeDeliveryWindow delivery_;
  CoordButtonInfo key_;
  bool complete_ = false;
  bool grabbing_ = false;
  // Turns what the user does with the controls into events; a change made by code raises none.
  EventRouter router_;

  QWidget* root_ = nullptr;
  MacroGroupModel* groupModel_ = nullptr;
  MacroItemModel* itemModel_ = nullptr;
  QListView* groupView_ = nullptr;
  QTableView* itemView_ = nullptr;
  QLabel* keyText_ = nullptr;
  std::array<QAbstractButton*, 3> delayBoxes_{};
  QLineEdit* delayEdit_ = nullptr;
  QLineEdit* repeatEdit_ = nullptr;
  QAbstractButton* recordBox_ = nullptr;
  QAbstractButton* captureButton_ = nullptr;
  QString captureText_;  // the layout's text: how to start the capture
  QLabel* singleKey_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QComboBox* mediaKeys_ = nullptr;
  QComboBox* functionKeys_ = nullptr;
  QComboBox* playMode_ = nullptr;
  QAbstractButton* okButton_ = nullptr;
  QAbstractButton* restoreButton_ = nullptr;
  QLabel* applyNotice_ = nullptr;
  QLabel* choiceNotice_ = nullptr;
  bool applicable_ = false;
  bool choicePending_ = false;
  QLabel* inputNotice_ = nullptr;
  QLabel* eventCount_ = nullptr;
  QPointer<QWidget> owner_;
  Confirm confirm_;
  Tell tell_;
};

}  // namespace kb
