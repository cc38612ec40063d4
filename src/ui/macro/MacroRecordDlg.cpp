/*
 * Builds the macro dialog from the layout "LAYOUT:macro" and wires its controls through router_ to
 * handlers that pass each user action on to editor_ or recorder_. As the editor's view, it shows
 * settings, groups, items and notices whenever the editor calls back. Construction runs in a fixed
 * order: the editor is registered for its hooks, the layout and models are built, and the router
 * is attached; only then is the dialog handed to editor_.start as its view. Key capture runs
 * through updateCapture, which installs or removes the keyboard hook and takes or releases the
 * grab according to the page, recording and pause state; done and the destructor undo both. A
 * control pointer stays null when the layout lacks that control, and the show methods check for
 * that.
 */
#include "ui/macro/MacroRecordDlg.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

#include "files/MacroGroupExchange.h"
#include "keyboard/MacroSlotEncoder.h"
#include "records/KeyTable.h"
#include "state/HookerWindow.h"
#include "ui/controls/ControlRegistration.h"
#include "ui/macro/KeyboardHook.h"
#include "ui/macro/LiveEditDelegate.h"
#include "ui/macro/MacroGroupModel.h"
#include "ui/macro/MacroItemModel.h"
#include "ui/macro/NumberValidator.h"
#include "ui/toolkit/ControlRegistry.h"
#include "ui/toolkit/LayoutLoader.h"
#include "ui/toolkit/ReportBox.h"
#include "ui/toolkit/UiEvent.h"
#include "ui/toolkit/UiResources.h"
#include "ui/toolkit/WidgetIds.h"
#include "ui/toolkit/WindowCaption.h"

namespace kb {
namespace {

// The index in this array is the delay mode number: box i sends setDelayMode(i), and showDelayMode
// checks box i when dlmode equals i.
constexpr const char* kDelayBoxNames[] = {"chk_macro_realy_delay", "chk_macro_fixed_delay",
                                          "chk_macro_no_delay"};

// QFile::encodeName gives the local 8-bit file-name bytes, so the std::filesystem path names the
// same file that the Qt file dialog returned.
std::filesystem::path filePath(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// QString::fromStdString reads the bytes as UTF-8, which is how editor and key-table names are
// shown.
QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

// The program's own texts, in the translator's context for them.
QString text(const char* source, const char* disambiguation = nullptr, int n = -1) {
  // All of the dialog's own texts share the "kbconf" context; n selects the %n plural form where a
  // count is given.
  return QCoreApplication::translate("kbconf", source, disambiguation, n);
}

}  // namespace

MacroRecordDlg::MacroRecordDlg(const QString& keyName, const CoordButtonInfo& key, QWidget* parent)
    : QDialog(parent), editor_(key.position), recorder_(editor_), key_(key) {
  // No minimise button: a modal dialog hidden on its own would leave its owner dead.
  setWindowFlag(Qt::WindowMinimizeButtonHint, false);
  // The defaults ask and warn through message boxes parented to the dialog; setQuestions can
  // replace both later.
  setQuestions(
      [this](const QString& title, const QString& question) {
        return QMessageBox::question(this, title, question, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
      },
      [this](const QString& title, const QString& message) {
        QMessageBox::warning(this, title, message);
      });
  // Registered before anything else so that the editor's hooks can reach it; the destructor
  // unregisters it as its last step.
  registerHookerWindow(&editor_, &delivery_);
  // A null root means there were no resources or no layout: every control pointer then stays null,
  // complete_ stays false, and nothing gets subscribed.
  root_ = loadLayout();
  if (QWidget* root = root_) {
    findControls(root);
    setUpLists(root);
    fillKeyChoices();
    // Only what the user does with a control reaches the handlers; what the dialog shows
    // raises nothing.
    router_.attach(root);
    subscribeControls(root);
  }
  if (keyText_) keyText_->setText(keyName);
  // All boxes start unchecked; showDelayMode checks the one that matches the editor's dlmode once
  // settings are shown.
  for (QAbstractButton* box : delayBoxes_) {
    if (box) box->setChecked(false);
  }
  showRecording(false);
  showCapture(false);
  // The recorder reports each captured single key here, so that the label and capture button
  // follow it.
  recorder_.onSingleKey(
      [this](std::int32_t code, const std::string& name) { showSingleKey(code, name); });
  // Removing first keeps the recorder listed only once, even if it was already a listener.
  KeyboardHook::removeListener(&recorder_);
  KeyboardHook::addListener(&recorder_);
  // Leaving the application pauses recording and gives back the keyboard grab (see
  // onApplicationStateChanged).
  connect(qApp, &QGuiApplication::applicationStateChanged, this,
          &MacroRecordDlg::onApplicationStateChanged);
  // Comes after every control and model exists, because the editor calls back into the view
  // methods that update them.
  editor_.start(this);
  // Brings the recorder to the tab the layout opened on, so updateCapture decides from the right
  // page.
  if (tabs_) recorder_.setPage(tabs_->currentIndex());
  followOwnerWindow();
}

MacroRecordDlg::~MacroRecordDlg() {
  // The editor stops showing first: what the controls do as they go (a tab widget changes its
  // page, an open cell editor commits) still reaches the editor, but its hooks, which run on
  // the dispatcher thread once the window is unregistered, no longer reach this dialog.
  editor_.stop();
  // The controls and models go next: an open cell editor commits into the editor as it
  // loses the focus, and the editor is destroyed before the dialog's children.
  delete root_;
  delete groupModel_;
  delete itemModel_;
  // Releases any keyboard grab that is still held and removes the hook, in case done was never
  // reached.
  stopCapture();
  KeyboardHook::removeListener(&recorder_);
  unregisterHookerWindow(&editor_);
}

// Every close (OK, Delete, Cancel, Escape, the caption's close button) ends here, so capture stops
// and the recorder leaves the hook before the dialog hides.
void MacroRecordDlg::done(int result) {
  stopCapture();
  KeyboardHook::removeListener(&recorder_);
  QDialog::done(result);
}

// Escape and the close button therefore both return kResultCancel.
void MacroRecordDlg::reject() { onCancel(); }

void MacroRecordDlg::setQuestions(Confirm confirm, Tell tell) {
  confirm_ = std::move(confirm);
  tell_ = std::move(tell);
}

// ---------------------------------------------------------------- set-up

QWidget* MacroRecordDlg::loadLayout() {
  const UiResources* resources = UiResources::current();
  if (!resources) return nullptr;
  ControlRegistry registry;
  registerProgramControls(registry);
  LayoutLoader loader(*resources, registry);
  // The loaded root is parented to the dialog and is owned by it until the destructor deletes it
  // explicitly.
  QWidget* root = loader.loadLayout(QStringLiteral("LAYOUT:macro"), this);
  if (!root) return nullptr;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(root);
  setWindowTitle(root->windowTitle());
  // Frameless like the main window: its own caption moves it, and its close button cancels.
  setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
  new WindowCaption(this, root->findChild<QWidget*>(QStringLiteral("macro_caption")),
                    WindowCaption::DoubleClick::Nothing);
  // The dialog fits the screen it opens on.
  QSize size = root->size();
  // Uses the owner's screen when there is a parent, and the primary screen otherwise; boundedTo
  // clips each side separately: a 1200x900 layout on a screen with 1920x860 available opens at
  // 1200x860.
  if (const QScreen* screen =
          parent() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableGeometry().size());
  resize(size);
  return root;
}

void MacroRecordDlg::findControls(QWidget* root) {
  groupView_ =
      findByName<QListView>(root, QStringLiteral("macro_group"), QStringLiteral("listview"));
  itemView_ =
      findByName<QTableView>(root, QStringLiteral("macro_items"), QStringLiteral("mclistview"));
  keyText_ =
      findByName<QLabel>(root, QStringLiteral("text_recording_keys"), QStringLiteral("text"));
  // Looked up in mode order, so delayBoxes_[i] matches kDelayBoxNames[i].
  for (std::size_t i = 0; i < delayBoxes_.size(); ++i) {
    delayBoxes_[i] = findByName<QAbstractButton>(root, QString::fromLatin1(kDelayBoxNames[i]),
                                                 QStringLiteral("check"));
  }
  delayEdit_ =
      findByName<QLineEdit>(root, QStringLiteral("edit_macro_delay_time"), QStringLiteral("edit"));
  repeatEdit_ = findByName<QLineEdit>(root, QStringLiteral("edit_macro_repeat_times"),
                                      QStringLiteral("edit"));
  recordBox_ = findByName<QAbstractButton>(root, QStringLiteral("chk_macro_record"),
                                           QStringLiteral("checkex"));
  singleKey_ = findByName<QLabel>(root, QStringLiteral("edit_single_key"), QStringLiteral("text"));
  captureButton_ = root->findChild<QAbstractButton*>(QStringLiteral("btn_single_key_capture"));
  // The layout's own text is kept so that showCapture can restore it when capture ends.
  if (captureButton_) captureText_ = captureButton_->text();
  tabs_ = findByName<QTabWidget>(root, QStringLiteral("tab_macro_mode_selection"),
                                 QStringLiteral("tabctrl2"));
  mediaKeys_ =
      findByName<QComboBox>(root, QStringLiteral("cmb_media_keys"), QStringLiteral("combobox"));
  functionKeys_ =
      findByName<QComboBox>(root, QStringLiteral("cmb_function_keys"), QStringLiteral("combobox"));
  playMode_ =
      findByName<QComboBox>(root, QStringLiteral("macro_play_mode"), QStringLiteral("combobox"));
  okButton_ = root->findChild<QAbstractButton*>(QStringLiteral("btnOK"));
  restoreButton_ = root->findChild<QAbstractButton*>(QStringLiteral("btnDelete"));
  applyNotice_ = root->findChild<QLabel*>(QStringLiteral("text_apply_notice"));
  choiceNotice_ = root->findChild<QLabel*>(QStringLiteral("text_choice_notice"));
  inputNotice_ = root->findChild<QLabel*>(QStringLiteral("text_input_notice"));
  eventCount_ = root->findChild<QLabel*>(QStringLiteral("text_event_count"));
  // Kept hidden until a number field refuses a text.
  if (inputNotice_) inputNotice_->hide();
  // Enter belongs to the focused field or list: no button is pressed by it.
  for (QPushButton* button : root->findChildren<QPushButton*>()) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  // OK, Restore, the capture button, the notices and the event count are optional; only the
  // controls listed here decide isComplete.
  complete_ = groupView_ && itemView_ && keyText_ && delayEdit_ && repeatEdit_ && recordBox_ &&
              singleKey_ && tabs_ && mediaKeys_ && functionKeys_ && playMode_ &&
              std::all_of(delayBoxes_.begin(), delayBoxes_.end(), [](auto* b) { return b; });
}

void MacroRecordDlg::setUpLists(QWidget* root) {
  // Both models are children of the dialog and see the same editor; the destructor deletes them
  // after the controls that use them.
  groupModel_ = new MacroGroupModel(editor_, this);
  itemModel_ = new MacroItemModel(editor_, this);
  QStringList headers;
  // Header texts come from the layout's labels "col1" to "col4"; when a label is missing, its name
  // itself becomes the header.
  for (int column = 0; column < MacroItemModel::ColumnCount; ++column) {
    auto* label = root->findChild<QLabel*>(MacroItemModel::columnName(column));
    headers << (label ? label->text() : MacroItemModel::columnName(column));
  }
  itemModel_->setHeaders(headers);
  if (groupView_) {
    groupView_->setModel(groupModel_);
    groupView_->setItemDelegate(new LiveEditDelegate({}, groupView_));
  }
  if (!itemView_) return;
  itemView_->setModel(itemModel_);
  // The lambda is true only when the typed text reads as an accepted delay equal to the cell's
  // stored value: "250" over a stored 250 gives true, while "25" or "abc" gives false.
  itemView_->setItemDelegateForColumn(
      MacroItemModel::DelayColumn,
      new LiveEditDelegate(
          [](const QString& text, const QModelIndex& index) {
            std::int32_t typed = 0;
            return readNumberText(text.toStdString(), kDelayRange, typed) == NumberText::Accepted &&
                   typed == index.data(Qt::EditRole).toInt();
          },
          itemView_, [this](QLineEdit* edit) { setUpNumberField(edit, kDelayRange); }));
  itemView_->verticalHeader()->hide();
  QHeaderView* header = itemView_->horizontalHeader();
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  header->setStretchLastSection(true);
  header->setSectionsClickable(true);
  // The indicator stays hidden until the first header click; sortItems turns it on.
  header->setSortIndicatorShown(false);
}

void MacroRecordDlg::fillKeyChoices() {
  if (mediaKeys_) {
    const auto& keys = editor_.mediaKeys();
    // Entries are added in the editor's order, so a combo index is the editor's index, used both
    // by chooseMediaKey and by setCurrentIndex in showSettings.
    for (unsigned i = 0; i < keys.count(); ++i)
      mediaKeys_->addItem(QCoreApplication::translate("", keys.data()[i].name.c_str()));
  }
  if (functionKeys_) {
    const auto& keys = editor_.functionKeys();
    for (unsigned i = 0; i < keys.count(); ++i)
      functionKeys_->addItem(QCoreApplication::translate("", keys.data()[i].name.c_str()));
  }
}

void MacroRecordDlg::onCommand(const char* name, void (MacroRecordDlg::*handler)()) {
  // The button is found by name under root_; the member pointer is called on this dialog when that
  // button is pressed.
  router_.onCommand(root_, name, [this, handler] { (this->*handler)(); });
}

void MacroRecordDlg::subscribeControls(QWidget* root) {
  router_.subscribe(tabs_, kEvtTabSelChanged, [this](UiEvent& e) { onPageChanged(e.value); });
  router_.onCommand(recordBox_, [this] { onRecordClicked(); });
  router_.onCommand(captureButton_, [this] { onCaptureClicked(); });
  for (std::size_t i = 0; i < delayBoxes_.size(); ++i)
    router_.onCommand(delayBoxes_[i], [this, i] { onDelayModeClicked(static_cast<int>(i)); });
  if (delayEdit_) {
    setUpNumberField(delayEdit_, kDelayRange);
    // Each change sends the field's whole text to the editor, which decides what the text means.
    onTextEdited(delayEdit_, [this] { editor_.setPeriodText(delayEdit_->text().toStdString()); });
  }
  if (repeatEdit_) {
    setUpNumberField(repeatEdit_, kRepeatRange);
    onTextEdited(repeatEdit_, [this] { editor_.setRepeatText(repeatEdit_->text().toStdString()); });
  }
  // A combo box's command is any entry the user chose, also the one shown.
  router_.onCommand(mediaKeys_, [this](int entry) { editor_.chooseMediaKey(entry); });
  router_.onCommand(functionKeys_, [this](int entry) {
    editor_.chooseFunctionKey(entry);
    showEventCount();
  });
  router_.onCommand(playMode_, [this](int entry) { editor_.setPlayMode(entry); });
  router_.subscribe(groupView_, kEvtListSelChange, [this](UiEvent& e) {
    // A cleared selection reports a negative row, and that is ignored rather than passed on as a
    // group.
    if (e.value >= 0) onGroupClicked(e.value);
  });
  // A click on the group already selected chooses it for the key all the same.
  router_.onCommand(groupView_, [this](int row) {
    if (row >= 0 && row == editor_.settings().gpsel) onGroupClicked(row);
  });
  if (itemView_) {
    QHeaderView* header = itemView_->horizontalHeader();
    // A header click reports the section, which is the model column to sort.
    router_.onCommand(header, [this, header](int column) { sortItems(*header, column); });
  }
  // Buttons found by name below root_; each runs its handler with no argument.
  onCommand("groupAdd", &MacroRecordDlg::onAddGroup);
  onCommand("groupDel", &MacroRecordDlg::onDeleteGroup);
  onCommand("groupImport", &MacroRecordDlg::onImport);
  onCommand("groupExport", &MacroRecordDlg::onExport);
  onCommand("item_up", &MacroRecordDlg::onItemUp);
  onCommand("item_down", &MacroRecordDlg::onItemDown);
  onCommand("item_delete", &MacroRecordDlg::onItemDelete);
  onCommand("item_clear", &MacroRecordDlg::onItemClear);
  onCommand("btnOK", &MacroRecordDlg::onOk);
  onCommand("btnCancel", &MacroRecordDlg::onCancel);
  onCommand("btnDelete", &MacroRecordDlg::onDelete);
  // Frameless: the dialog's own caption buttons.
  router_.onCommand(root, "btnClose", [this] { reject(); });
  router_.onCommand(root, "btnRestore", [this] { showNormal(); });
}

void MacroRecordDlg::onTextEdited(QLineEdit* edit, std::function<void()> action) {
  // Only kEnChange notifications run the action; the field's other notifications are left to other
  // subscribers.
  router_.subscribe(edit, kEvtRichEditNotify, [action = std::move(action)](UiEvent& e) {
    if (e.value == kEnChange) action();
  });
}

// Each number field takes only what the keyboard stores; a refused text is shown.
void MacroRecordDlg::setUpNumberField(QLineEdit* edit, NumberRange range) {
  // The validator is a child of the field and is destroyed with it, so the lambda below cannot
  // outlive it.
  auto* validator = new NumberValidator(range, edit);
  edit->setValidator(validator);
  // The cell editors of the delay column come and go: each is attached as it is made.
  router_.attach(edit);
  // A refusal shows the refused text with the range; any other notification from the field, such
  // as a change, hides the notice again.
  router_.subscribe(edit, kEvtRichEditNotify, [this, validator](UiEvent& e) {
    if (e.value == kEnRefused) {
      showRefused(validator->lastRefused(), validator->range());
    } else if (inputNotice_) {
      inputNotice_->hide();
    }
  });
}

// The dialog's owner window: minimised and restored together with the dialog.
void MacroRecordDlg::followOwnerWindow() {
  // The owner is the parent's top-level window; QPointer turns owner_ to null if that window is
  // destroyed first.
  owner_ = parentWidget() ? parentWidget()->window() : nullptr;
  if (owner_) owner_->installEventFilter(this);
}

void MacroRecordDlg::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Only the change into the minimised state is handled; restoring comes through eventFilter.
  if (event->type() != QEvent::WindowStateChange || !(windowState() & Qt::WindowMinimized)) return;
  // The owner is minimised along with the dialog; an owner that is already minimised is left as it
  // is.
  if (owner_ && !owner_->isMinimized()) {
    owner_->showMinimized();
  } else if (!owner_) {
    // Nothing to go with: the dialog stays in view.
    setWindowState(windowState() & ~Qt::WindowMinimized);
  }
}

bool MacroRecordDlg::eventFilter(QObject* watched, QEvent* event) {
  // While the dialog is minimised, the owner coming back (a state change out of minimised, a Show,
  // or activation) brings the dialog back as well.
  const bool ownerBack = watched == owner_ && isMinimized() &&
                         ((event->type() == QEvent::WindowStateChange && !owner_->isMinimized()) ||
                          event->type() == QEvent::Show || event->type() == QEvent::WindowActivate);
  if (ownerBack) {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
  }
  // The event is only observed, so the owner still handles it itself.
  return QDialog::eventFilter(watched, event);
}

void MacroRecordDlg::keyPressEvent(QKeyEvent* event) {
  // Enter is consumed so that QDialog's default-button handling never runs; only Ctrl+Enter
  // applies, and Escape still reaches QDialog, which calls reject.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (!enter) {
    QDialog::keyPressEvent(event);
    return;
  }
  event->accept();
  if (event->modifiers() & Qt::ControlModifier) onOk();
}

// ---------------------------------------------------------------- the view

void MacroRecordDlg::showSettings(const MacroRecordParam& s, const MacroRecordGpInfo* info) {
  // A singlekey of 0 means no key is set and leaves the label empty; any other code is shown by
  // its key-table name.
  if (singleKey_)
    singleKey_->setText(s.singlekey == 0 ? QString()
                                         : fromUtf8(std::string(keyByCode(s.singlekey).name)));
  if (mediaKeys_) mediaKeys_->setCurrentIndex(s.funcsel);
  if (functionKeys_) functionKeys_->setCurrentIndex(s.cmbsel);
  if (tabs_) tabs_->setCurrentIndex(s.page);
  // Reselects only when the row differs; a gpsel outside the list clears the selection (see
  // selectGroupRow).
  if (selectedGroupRow() != s.gpsel) selectGroupRow(s.gpsel);
  // The repeat count belongs to the group, so it is shown only when group info is given.
  if (repeatEdit_ && info) repeatEdit_->setText(QString::number(info->repeat));
  showDelayMode(s);
  // The play mode is shown only when the settings produce a delay field.
  if (delayFieldFor(s) && playMode_) playMode_->setCurrentIndex(s.playmode);
  if (tabs_) recorder_.setPage(tabs_->currentIndex());
  updateCapture();
  showEventCount();
}

void MacroRecordDlg::showApplicable(bool applicable) {
  if (okButton_) okButton_->setEnabled(applicable);
  if (restoreButton_) restoreButton_->setEnabled(applicable);
  applicable_ = applicable;
  showNotices();
}

void MacroRecordDlg::showChoicePending(bool pending) {
  choicePending_ = pending;
  showNotices();
}

void MacroRecordDlg::showNotices() {
  // The apply notice shows while nothing can be applied, and the choice notice only while it can
  // and a choice is pending, so at most one of the two is visible.
  if (applyNotice_) applyNotice_->setVisible(!applicable_);
  if (choiceNotice_) choiceNotice_->setVisible(applicable_ && choicePending_);
}

void MacroRecordDlg::showEventCount() {
  if (!eventCount_) return;
  const std::optional<std::size_t> events = editor_.eventsTaken();
  // The label is hidden when the editor has no count, for example on a page where nothing is
  // counted.
  eventCount_->setVisible(events.has_value());
  if (!events) return;
  // fitsInSlot picks the wording, and %2 is always the keyboard's limit,
  // MacroSlotRecord::kMaxEvents.
  const char* format =
      fitsInSlot(*events) ? "%1 of %2 events" : "%1 events: more than the %2 the keyboard holds";
  eventCount_->setText(text(format).arg(*events).arg(MacroSlotRecord::kMaxEvents));
}

void MacroRecordDlg::showRefused(const QString& typed, NumberRange range) {
  if (!inputNotice_) return;
  inputNotice_->setText(text("\"%1\" is refused: enter a whole number from %2 to %3.")
                            .arg(typed)
                            .arg(range.min)
                            .arg(range.max));
  inputNotice_->show();
}

void MacroRecordDlg::showDelayMode(const MacroRecordParam& s) {
  for (std::size_t i = 0; i < delayBoxes_.size(); ++i) {
    // Exactly the box whose index equals dlmode is checked; a dlmode outside 0 to 2 leaves all
    // three unchecked.
    if (delayBoxes_[i]) delayBoxes_[i]->setChecked(static_cast<int>(i) == s.dlmode);
  }
  const std::optional<DelayField> field = delayFieldFor(s);
  if (!field || !delayEdit_) return;
  delayEdit_->setText(fromUtf8(field->text));
  delayEdit_->setEnabled(field->enabled);
}

void MacroRecordDlg::itemsChanged() {
  if (!itemModel_) return;
  // The selected row is read before reload, which replaces all the rows.
  const int row = selectedItemRow();
  itemModel_->reload();
  // The same row is selected again only if it still exists: row 5 after a deletion that leaves
  // five rows (0 to 4) stays unselected.
  if (row >= 0 && row < itemModel_->rowCount()) selectItemRow(row);
  // While recording, the end of the list is kept in view.
  if (recorder_.recording() && itemView_) itemView_->scrollToBottom();
  showEventCount();
}

void MacroRecordDlg::groupsChanged() {
  if (!groupModel_) return;
  groupModel_->reload();
  // After a reload, the selection follows the editor's gpsel rather than the old row.
  selectGroupRow(editor_.settings().gpsel);
}

void MacroRecordDlg::showRecording(bool on) {
  if (!recordBox_) return;
  recordBox_->setChecked(on);
  recordBox_->setText(on ? text("Stop record") : text("Start record"));
}

void MacroRecordDlg::showCapture(bool on) {
  if (!captureButton_) return;
  captureButton_->setChecked(on);
  // Restores the layout's text that findControls saved.
  captureButton_->setText(on ? text("Stop capture") : captureText_);
}

void MacroRecordDlg::showSingleKey(std::int32_t code, const std::string& name) {
  // The button follows the recorder's capture state, which may have changed together with the key.
  showCapture(recorder_.capturingSingleKey());
  if (!singleKey_) return;
  singleKey_->setText(fromUtf8(name));
  // The code is kept on the label as the "keyCode" property next to the name it shows.
  singleKey_->setProperty("keyCode", code);
}

void MacroRecordDlg::selectGroupRow(int row) {
  if (!groupView_ || !groupModel_) return;
  // Any row outside the list, -1 included, clears the selection instead.
  if (row >= 0 && row < groupModel_->rowCount()) {
    groupView_->setCurrentIndex(groupModel_->index(row));
  } else {
    groupView_->selectionModel()->clear();
  }
}

int MacroRecordDlg::selectedGroupRow() const {
  // -1 stands for no selection; the handlers below check for it before using a row.
  if (!groupView_ || !groupView_->selectionModel()->hasSelection()) return -1;
  return groupView_->currentIndex().row();
}

int MacroRecordDlg::selectedItemRow() const {
  if (!itemView_ || !itemView_->selectionModel()->hasSelection()) return -1;
  return itemView_->currentIndex().row();
}

void MacroRecordDlg::selectItemRow(int row) {
  if (itemView_ && itemModel_) itemView_->selectRow(row);
}

// ---------------------------------------------------------------- handlers

void MacroRecordDlg::onPageChanged(int page) {
  // The editor keeps the page as a setting and the recorder uses it for capture; both are told
  // before updateCapture reads recorder_.page().
  editor_.setPage(page);
  recorder_.setPage(page);
  showCapture(recorder_.capturingSingleKey());
  updateCapture();
}

void MacroRecordDlg::onCaptureClicked() {
  // The button's new checked state is the request; showCapture then shows what the recorder
  // actually took.
  recorder_.setCapturingSingleKey(captureButton_->isChecked());
  showCapture(recorder_.capturingSingleKey());
}

void MacroRecordDlg::onRecordClicked() {
  // With no group selected, the box is turned back off, so the line below keeps recording off.
  if (selectedGroupRow() < 0) {
    recordBox_->setChecked(false);
  } else {
    showRecording(recordBox_->isChecked());
  }
  // The recorder follows the box's final state, so box and recorder agree.
  recorder_.setRecording(recordBox_->isChecked());
  updateCapture();
}

void MacroRecordDlg::sortItems(QHeaderView& header, int column) {
  itemModel_->sort(column);
  // The model hands out flags 1 and 2 in turn: the first click on a column shows an ascending
  // arrow, the second a descending one.
  const int flag = itemModel_->sortFlags()[static_cast<std::size_t>(column)];
  header.setSortIndicatorShown(true);
  header.setSortIndicator(column, flag == 1 ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void MacroRecordDlg::onDelayModeClicked(int mode) {
  editor_.setDelayMode(mode);
  // The boxes and field are shown again from the editor's settings, so they show the mode the
  // editor kept.
  showDelayMode(editor_.settings());
}

void MacroRecordDlg::onGroupClicked(int row) { editor_.selectGroup(row); }

void MacroRecordDlg::onAddGroup() {
  editor_.addGroup();
  selectGroupRow(editor_.settings().gpsel);
}

void MacroRecordDlg::onDeleteGroup() {
  const int row = selectedGroupRow();
  // Checked against the editor's own count, since the view's row may be stale.
  if (row < 0 || static_cast<std::size_t>(row) >= editor_.groupCount()) return;
  // The confirm box takes the keyboard, so recording stops before it opens.
  stopRecording();
  // std::next walks from begin, so the groups container need not support indexing.
  const MacroRecordGroup& group = *std::next(editor_.groups().begin(), row);
  // The item count picks the plural form of %n; %1 is the group name.
  const QString question = text("Delete the group \"%1\" and its %n item(s)?", nullptr,
                                static_cast<int>(group.items().size()))
                               .arg(fromUtf8(group.name()));
  // A No answer deletes nothing.
  if (!confirm_(text("Delete group"), question)) return;
  editor_.deleteGroup(row);
}

void MacroRecordDlg::onItemUp() {
  const int row = selectedItemRow();
  // Row 0 cannot move up; if the editor refuses the move, the selection stays where it is.
  if (row > 0 && editor_.moveItemUp(row)) {
    selectItemRow(row - 1);
    // The editor is then told the current group again, as after every item change below.
    editor_.selectGroup(selectedGroupRow());
  }
}

void MacroRecordDlg::onItemDown() {
  const int row = selectedItemRow();
  if (row >= 0 && editor_.moveItemDown(row)) {
    // The selection moves along with the item, one row down.
    selectItemRow(row + 1);
    editor_.selectGroup(selectedGroupRow());
  }
}

void MacroRecordDlg::onItemDelete() {
  editor_.deleteItem(selectedItemRow());
  editor_.selectGroup(selectedGroupRow());
}

void MacroRecordDlg::onItemClear() {
  editor_.clearItems();
  editor_.selectGroup(selectedGroupRow());
}

void MacroRecordDlg::onOk() {
  // Nothing happens while the editor cannot apply, matching the disabled OK button.
  if (!editor_.canApply()) return;
  const std::optional<std::size_t> events = editor_.eventsTaken();
  // Only an edited key with more events than fit is refused; an unchanged key applies as it is.
  if (events && !fitsInSlot(*events) && editor_.changed()) {
    // Recording stops before the message box takes the keyboard.
    stopRecording();
    tell_(text("Key settings"),
          text("This takes %1 events, and the keyboard holds at most %2 for a key. Shorten it "
               "to apply.")
              .arg(*events)
              .arg(MacroSlotRecord::kMaxEvents));
    return;
  }
  // The editor applies before the dialog closes with kResultOk.
  editor_.accept();
  done(kResultOk);
}

void MacroRecordDlg::onDelete() {
  // The dialog closes only if the editor restored the key; otherwise it stays open.
  if (editor_.restoreKey()) done(kResultDelete);
}

void MacroRecordDlg::onCancel() { done(kResultCancel); }

void MacroRecordDlg::onApplicationStateChanged(Qt::ApplicationState state) {
  // Any state other than active pauses the recorder, and updateCapture then gives back the grab.
  recorder_.setPaused(state != Qt::ApplicationActive);
  updateCapture();
}

// ---------------------------------------------------------------- import and export

// A file or message window takes the keyboard: recording stops first, so that nothing typed
// into it is recorded.
void MacroRecordDlg::stopRecording() {
  // Nothing to do when not recording, so the record box and capture stay untouched.
  if (!recorder_.recording()) return;
  showRecording(false);
  recorder_.setRecording(false);
  updateCapture();
}

void MacroRecordDlg::onExport() {
  stopRecording();
  // With no groups, nothing is asked and no file dialog opens.
  if (editor_.groupCount() == 0) {
    QMessageBox::information(this, text("Export macro groups"),
                             text("There is no macro group to export."));
    return;
  }
  bool selectedOnly = false;
  // The question is asked only when there is a choice: a selected group plus at least one other.
  if (editor_.selectedGroup() && editor_.groupCount() > 1) {
    QMessageBox ask(QMessageBox::Question, text("Export macro groups"),
                    text("Export the selected group or all groups?"), QMessageBox::Cancel, this);
    QPushButton* selected = ask.addButton(text("Selected group"), QMessageBox::AcceptRole);
    QPushButton* all = ask.addButton(text("All groups"), QMessageBox::AcceptRole);
    ask.exec();
    // Cancel, or closing the box, clicks neither button, and nothing is exported.
    if (ask.clickedButton() != selected && ask.clickedButton() != all) return;
    selectedOnly = ask.clickedButton() == selected;
  } else {
    // Without a choice, a single selected group exports alone; with no selection, all groups
    // export.
    selectedOnly = editor_.selectedGroup() != nullptr && editor_.groupCount() == 1;
  }
  const QString path = QFileDialog::getSaveFileName(
      this, text("Export macro groups"), QStringLiteral("macro-groups.xml"),
      text("Macro groups (*.xml)"), nullptr, QFileDialog::DontUseNativeDialog);
  // An empty path means the file dialog was cancelled.
  if (path.isEmpty()) return;
  bool failed = false;
  const QString report = exportGroupsTo(path, selectedOnly, &failed);
  showReport(this, text("Export macro groups"), report, failed);
}

void MacroRecordDlg::onImport() {
  stopRecording();
  const QString path = QFileDialog::getOpenFileName(this, text("Import macro groups"), QString(),
                                                    text("Macro groups (*.xml);;All files (*)"),
                                                    nullptr, QFileDialog::DontUseNativeDialog);
  if (path.isEmpty()) return;
  bool failed = false;
  const QString report = importGroupsFrom(path, &failed);
  showReport(this, text("Import macro groups"), report, failed);
}

QString MacroRecordDlg::exportGroupsTo(const QString& path, bool selectedOnly, bool* failed) {
  const std::vector<MacroGroupContents> groups = editor_.groupsForExport(selectedOnly);
  // With no groups, nothing is written, and the default FileResult stands in place of a write.
  const FileResult result =
      groups.empty() ? FileResult{} : writeMacroGroupFile(filePath(path), groups);
  // Having no groups counts as failed, just as a write error does.
  if (failed) *failed = groups.empty() || !result.ok();
  if (groups.empty()) return text("There is no macro group to export.");
  if (!result.ok()) return text("The groups could not be written: %1").arg(fromUtf8(result.detail));
  return text("%n group(s) exported to %1.", nullptr, static_cast<int>(groups.size())).arg(path);
}

QString MacroRecordDlg::importGroupsFrom(const QString& path, bool* failed) {
  const MacroGroupFile file = readMacroGroupFile(filePath(path));
  // A file that cannot be read imports nothing, and the editor is left untouched.
  if (failed) *failed = !file.result.ok();
  if (!file.result.ok()) {
    return text("Nothing was imported. %1").arg(fromUtf8(file.result.detail));
  }
  // The editor adds what fits: added holds the groups taken, and left holds those refused.
  const MacroGroupImport fit = editor_.importGroups(file.groups);
  QString message = text("%n group(s) imported.", nullptr, static_cast<int>(fit.added.size()));
  if (!fit.left.empty()) {
    // A partial import is reported as failed even though the file read without error.
    if (failed) *failed = true;
    QStringList names;
    for (const MacroGroupContents& group : fit.left) names << fromUtf8(group.info.name);
    message += QLatin1Char(' ') + text("%n group(s) did not fit, as there can be at most ten: %1",
                                       nullptr, static_cast<int>(fit.left.size()))
                                      .arg(names.join(QStringLiteral(", ")));
  }
  return message;
}

// ---------------------------------------------------------------- capture

void MacroRecordDlg::updateCapture() {
  const int page = recorder_.page();
  // Recording counts only on the record page; recording on another page installs nothing here.
  const bool recording = page == MacroPageRecord && recorder_.recording();
  // The hook is needed on the single-key page for capture and while recording; on any other page
  // it is removed.
  if (page == MacroPageSingleKey || recording) {
    KeyboardHook::install();
  } else {
    KeyboardHook::remove();
  }
  // The keyboard is grabbed only while actually recording, not paused, and with the dialog
  // visible.
  const bool grab = recording && !recorder_.paused() && isVisible();
  // grabbing_ pairs each grabKeyboard with exactly one releaseKeyboard, whatever the order of
  // calls.
  if (grab && !grabbing_) {
    grabKeyboard();
    grabbing_ = true;
  } else if (!grab && grabbing_) {
    releaseKeyboard();
    grabbing_ = false;
  }
}

void MacroRecordDlg::stopCapture() {
  // Releases only a grab that is held; the hook is removed in any case.
  if (grabbing_) releaseKeyboard();
  grabbing_ = false;
  KeyboardHook::remove();
}

}  // namespace kb
