/*
 * Controller of the keyboard panel: it binds named widgets found below a root, subscribes their
 * events on the EventRouter and hooks its shared values so that each delivery updates the
 * controls. init binds controls and hooks, then shows the link state. bindPage repeats the binding
 * for pages built later and shows again what the values already hold. The profile choice, factory
 * reset, mask clearing and key clicks become writes or publishes on the shared values, each gated
 * by acceptsEdits on the current link state. showLink enables or disables the keyboard controls
 * and notices and, through valuesShown_, decides whether the values or empty controls are shown.
 */
#include "ui/panel/KeyboardUi.h"

#include "state/HookerWindow.h"
#include "ui/controls/CoordButtonImage.h"
#include "ui/panel/KeyMapText.h"
#include "ui/panel/LinkStateText.h"
#include "ui/panel/NameList.h"
#include "ui/panel/ShowContents.h"
#include "ui/toolkit/DiagnosticsLog.h"
#include "ui/toolkit/EventRouter.h"
#include "ui/toolkit/UiEvent.h"
#include "ui/toolkit/WidgetIds.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QVariant>

#include <algorithm>
#include <array>
#include <mutex>

namespace kb {

namespace {

// Forwards a hook call to a member of another object.
template <class Target, class T>
auto forwardTo(Target* target, void (Target::*member)(int, const T*, int, int, int, int, int)) {
  // The lambda captures the target pointer, so the target must outlive every hook holding it; the
  // arguments are passed on unchanged.
  return [target, member](int channel, const T* items, int count, int oldCount, int index,
                          int oldIndex, int tag) {
    (target->*member)(channel, items, count, oldCount, index, oldIndex, tag);
  };
}

// Stops the event from bubbling up to parent handlers and marks it handled.
void consume(UiEvent& event) {
  event.bubbleUp = false;
  event.handled = true;
}

// Restyles a widget after a dynamic property the style sheet looks at changed.
void setStyleState(QWidget* widget, const char* property, bool on) {
  if (!widget) return;
  widget->setProperty(property, on);
  // Unpolish followed by polish makes the style sheet read the new property value; an unbound
  // QPointer arrives as null and is skipped.
  widget->style()->unpolish(widget);
  widget->style()->polish(widget);
  widget->update();
}

}  // namespace

KeyboardUi::WindowRegistration::~WindowRegistration() {
  // Unregisters only if init set owner, so a panel that was never initialised unregisters nothing.
  if (owner) unregisterHookerWindow(owner);
}

KeyboardUi::KeyboardUi() : editor_(keys_, keyColours_, customIndex_) {}

KeyboardUi::~KeyboardUi() {
  // The controls outlive the panel: nothing of theirs may call back into it.
  if (keyPicture_) keyPicture_->setListener(nullptr);
  if (editor_.picture()) editor_.picture()->setListener(nullptr);
}

void KeyboardUi::init(QWidget* root, ShapeWindow* window, EventRouter& router) {
  // The colour panels get their listeners and the editor its panels before bindControls runs, and
  // hooks are bound last, so their first showing finds the controls bound.
  registration_.owner = this;
  registerHookerWindow(this, window);
  subscriptions_.setRouter(router);
  foreground_.setListener(std::make_unique<ColorPanel::Listener<LightingEditor>>(
      &editor_, &LightingEditor::chooseForegroundColour));
  background_.setListener(std::make_unique<ColorPanel::Listener<LightingEditor>>(
      &editor_, &LightingEditor::chooseBackgroundColour));
  editor_.setForegroundPanel(&foreground_);
  editor_.setBackgroundPanel(&background_);
  bindControls(root);
  bindHooks();
  // The hooks showed what the values hold at start, which may not come from a keyboard.
  showLink(linkState());
}

void KeyboardUi::bindPage(QWidget* page) {
  // Whether the profile list was already bound, so the profiles are shown here only when this page
  // supplied the list.
  const bool profilesBound = profileList_;
  const bool lightingBound = bindControls(page);
  // What the hooks showed before these controls existed.
  if (lightingBound) editor_.showCurrent();
  if (!profilesBound && profileList_)
    showContents(keys_.profileIndex, forwardTo(this, &KeyboardUi::showProfiles));
  // Key assignments are shown again in any case, as the page may have brought the key picture.
  showContents(keyCodes_, forwardTo(this, &KeyboardUi::showKeyAssignments));
  showLink(linkState());
}

bool KeyboardUi::bindControls(QWidget* root) {
  const QString window = QStringLiteral("window");
  // Remembered so the link signal is connected only when a new label was bound, not again on a
  // later call.
  const QLabel* textBefore = connectionText_;
  bindByName(connectionText_, root, QStringLiteral("statever"), QStringLiteral("text"));
  if (connectionText_ && connectionText_ != textBefore) {
    connectionText_->setTextFormat(Qt::RichText);
    QObject::connect(connectionText_, &QLabel::linkActivated, connectionText_, [this] {
      if (accessHelp_) accessHelp_();
    });
  }
  bindByName(connectionDot_, root, QStringLiteral("conn_dot"), QStringLiteral("text"));
  // The profile list is bound and subscribed once; later calls leave it as it is.
  if (!profileList_) {
    bindByName(profileList_, root, QStringLiteral("kb_cmb_profile"), QStringLiteral("combobox"));
    subscriptions_.subscribe(profileList_, kEvtComboSelChange,
                             [this](UiEvent& e) { chooseProfile(e.value); });
  }
  // True only when the lighting page's controls were found below root; only then are the lighting
  // events, colour panels and lighting picture wired.
  const bool lightingBound = editor_.bind(root);

  if (lightingBound) {
    subscribeLighting();
    EventRouter& router = *subscriptions_.router();
    if (QWidget* c = findWidgetByName(root, QStringLiteral("win_color_panel_foreground"), window)) {
      foreground_.init(c, router);
      // Collected so showValuesOrEmpty can hide or show both panels.
      colourPanels_.emplace_back(c);
    }
    if (QWidget* c = findWidgetByName(root, QStringLiteral("win_color_panel_background"), window)) {
      background_.init(c, router);
      colourPanels_.emplace_back(c);
    }
    if (CoordButtonImage* picture = editor_.picture()) {
      picture->setListener(std::make_unique<ListenerProxy<LightingEditor>>(
          &editor_, nullptr, &LightingEditor::selectKeys));
    }
  }

  // The key picture is bound once; its listener sends clicks to onKeyAssignmentClick.
  if (!keyPicture_) {
    bindByName(keyPicture_, root, QStringLiteral("cbimg_macro_record"), QStringLiteral("cbimg"));
    if (keyPicture_) {
      keyPicture_->setListener(std::make_unique<ListenerProxy<KeyboardUi>>(
          this, &KeyboardUi::onKeyAssignmentClick, nullptr));
    }
  }
  bindKeyboardControls(root);
  subscribeCommands(root);
  return lightingBound;
}

void KeyboardUi::subscribeCommands(QWidget* root) {
  // Looks up each button by object name below root and hands it, with its action, to
  // subscriptions_.
  const auto command = [this, root](const char* name, std::function<void()> action) {
    subscriptions_.onCommand(root->findChild<QAbstractButton*>(QString::fromLatin1(name)),
                             std::move(action));
  };
  command("btn_kb_restore_factory", [this] { requestFactoryReset(); });
  command("btn_clear_all_mask", [this] { requestClearMasks(); });
  // Buttons of features the keyboard does not have: taken, nothing else.
  for (const char* unsupported : {"btn_kb_reset_led", "btn_kb_reset_led_custom",
                                  "btn_kb_reset_macro", "btn_set_key_mask", "btn_set_other_mask"})
    command(unsupported, [] {});
}

void KeyboardUi::subscribeLighting() {
  subscriptions_.subscribe(editor_.modeList(), kEvtComboSelChange,
                           [this](UiEvent& e) { editor_.chooseMode(e.value); });
  subscriptions_.subscribe(editor_.customIndexList(), kEvtComboSelChange,
                           [this](UiEvent& e) { editor_.chooseCustomIndex(e.value); });
  // Each slider's subscription captures its own which; its events are consumed so they go no
  // further.
  for (LightingEditor::Slider which : LightingEditor::kSliders) {
    subscriptions_.subscribe(editor_.slider(which), kEvtSliderPos, [this, which](UiEvent& e) {
      editor_.moveSlider(which, e.value);
      consume(e);
    });
  }
  // The radio at index i stands for direction kDirectionRadioIds[i].
  for (std::size_t i = 0; i < LightingEditor::kDirectionRadioIds.size(); ++i) {
    subscriptions_.onCommand(editor_.directionRadio(i), [this, i] {
      editor_.chooseDirection(LightingEditor::kDirectionRadioIds[i]);
    });
  }
}

std::array<QComboBox*, 3> KeyboardUi::combos() const {
  // data() gives nullptr for a QPointer that is unbound or whose widget is gone.
  return {profileList_.data(), editor_.modeList(), editor_.customIndexList()};
}

void KeyboardUi::bindKeyboardControls(QWidget* root) {
  // The key picture stays enabled: its dialog serves the macro library, which needs no keyboard.
  // Each part of the window is bound once, so no control is found twice.
  const QString window = QStringLiteral("window");
  for (const char* name :
       {"kb_cmb_profile", "cmb_mainled_light_mode_normal", "cmb_custom_index",
        "bar_mainled_speed_parent", "bar_mainled_fgbrightness_parent",
        "bar_mainled_bgbrightness_parent", "wnd_dir_parent", "win_color_panel_foreground",
        "win_color_panel_background", "btn_kb_restore_factory", "btn_clear_all_mask"}) {
    // Each control's own tool tip is kept so showLink can put it back when the keyboard takes
    // edits again.
    if (QWidget* w = findWidgetByName(root, QString::fromLatin1(name), window))
      needKeyboard_.push_back({w, w->toolTip()});
  }
  for (const char* name : {"keys_apply_notice", "lighting_apply_notice", "device_apply_notice"}) {
    if (QWidget* w = findWidgetByName(root, QString::fromLatin1(name), window))
      applyNotices_.emplace_back(w);
  }
}

template <class Value, class Hook>
void KeyboardUi::bindHook(Value& value, Hook hook, bool callNow) {
  // Under the value's lock a delivery cannot slip in between the hook and the first showing.
  std::lock_guard guard(value.mutex());
  value.setHook(static_cast<void*>(this), hook);
  if (!callNow) return;
  // The first showing passes the current count and index as both new and old values, with tag 0.
  const int count = static_cast<int>(value.count());
  const int index = static_cast<int>(value.index());
  hook(value.channel(), value.data(), count, count, index, index, 0);
}

// Hooks bound with callNow false are not shown at binding; linkProgress is read each time the
// connection text is drawn.
void KeyboardUi::bindHooks() {
  bindHook(keys_.linkState, forwardTo(this, &KeyboardUi::showLinkState), true);
  bindHook(keys_.linkProgress, forwardTo(this, &KeyboardUi::showLinkProgress), false);
  bindHook(keys_.selectingKeys, forwardTo(&editor_, &LightingEditor::showSettings), true);
  bindHook(keys_.modeAttr, forwardTo(&editor_, &LightingEditor::showModes), true);
  bindHook(keys_.profileIndex, forwardTo(this, &KeyboardUi::showProfiles), true);
  bindHook(customIndex_, forwardTo(&editor_, &LightingEditor::showCustomIndex), true);
  bindHook(keyCodes_, forwardTo(this, &KeyboardUi::showKeyAssignments), true);
  bindHook(macroGroups_, forwardTo(this, &KeyboardUi::showMacroGroups), false);
  bindHook(keys_.ledSelection, forwardTo(&editor_, &LightingEditor::showSelectionColours), false);
  bindHook(keyColours_, forwardTo(&editor_, &LightingEditor::showKeyColours), false);
}

// ---------------------------------------------------------------- user actions

void KeyboardUi::chooseProfile(int entry) {
  // Published with tag 0: the keyboard logic makes it the keyboard's current profile.
  if (entry < 0) return;
  // Choosing a profile other than the current one tells the editor to await that profile's
  // settings; a negative entry, no selection, is ignored.
  if (static_cast<unsigned>(entry) != keys_.profileIndex.index()) editor_.awaitProfileSettings();
  keys_.profileIndex.select(static_cast<unsigned>(entry), 0, false, false);
}

LinkState KeyboardUi::linkState() const {
  // Read under the value's own lock.
  std::lock_guard lock(keys_.linkState.mutex());
  return linkStateFromInt(keys_.linkState.selected());
}

void KeyboardUi::requestFactoryReset() {
  // Nothing happens unless the keyboard takes edits, a confirmation is set and the user agrees;
  // with beforeReset_ set, the send is left to it.
  if (!acceptsEdits(linkState()) || !confirmReset_ || !confirmReset_()) return;
  if (beforeReset_)
    beforeReset_([this] { sendFactoryReset(); });
  else
    sendFactoryReset();
}

void KeyboardUi::sendFactoryReset() {
  // The keyboard may have gone while the question was open, or the backup was made.
  if (!acceptsEdits(linkState())) return;
  // Setting the selection to -1 and publishing it to the peers with tag 0 is how the request goes
  // out; requestClearMasks does the same on notifyMask.
  keys_.factoryReset.selected() = -1;
  keys_.factoryReset.publishPeers(0, true);
}

void KeyboardUi::requestClearMasks() {
  if (!acceptsEdits(linkState())) return;
  keys_.notifyMask.selected() = -1;
  keys_.notifyMask.publishPeers(0, true);
}

int KeyboardUi::onKeyAssignmentClick(int id, int, CoordButtonInfo* key, int released, int, int,
                                     int) {
  // Only a release on a key with a non-zero id opens the dialog; the return value is always 0.
  if (!released || id == 0 || !key) return 0;
  // The hooks that run while the dialog is open may change the picture's keys.
  const CoordButtonInfo clicked = *key;
  // recordEnable is 1 while the dialog runs and 0 after it, whether or not a runner is set.
  keys_.recordEnable.writeValue(1, 0, true, false);
  if (keyDialogRunner_) keyDialogRunner_(QString::fromStdString(clicked.name), clicked);
  keys_.recordEnable.writeValue(0, 0, true, false);
  return 0;
}

// ---------------------------------------------------------------- hooks

void KeyboardUi::showLinkState(int, const int* items, int count, int, int, int, int) {
  // An empty delivery counts as link state 0.
  const LinkState state = linkStateFromInt(count > 0 ? items[0] : 0);
  qCDebug(kbDiagnostics, "link state %d", static_cast<int>(state));
  // Edits held for settings that may never come are dropped whenever the link changes.
  editor_.dropHeldEdits();
  showLink(state);
}

void KeyboardUi::showLink(LinkState state) {
  const bool accepts = acceptsEdits(state);
  editor_.setAcceptsEdits(accepts);
  for (const KeyboardControl& c : needKeyboard_) {
    if (!c.widget) continue;
    c.widget->setEnabled(accepts);
    c.widget->setToolTip(accepts ? c.toolTip : connectToApplyText());
  }
  // Whether values were shown before this state, so showValuesOrEmpty can tell whether that
  // changed.
  const bool wasShown = valuesShown_.shown();
  valuesShown_.follow(state);
  // Before anything was read, the notices say what is going on rather than what to do.
  const QString notice = valuesShown_.shown() ? connectToApplyText() : linkStateText(state);
  for (QWidget* w : applyNotices_) {
    if (!w) continue;
    // The notices are visible only while edits are not accepted.
    w->setVisible(!accepts);
    if (auto* label = qobject_cast<QLabel*>(w)) label->setText(notice);
  }
  showValuesOrEmpty(wasShown);
  showConnectionText(state);
  setStyleState(connectionDot_, "connected", accepts);
  // Both properties are set on every call, so the dot always leaves its previous state.
  setStyleState(connectionDot_, "connecting", state == LinkState::Connecting);
}

void KeyboardUi::showValuesOrEmpty(bool wasShown) {
  const bool shown = valuesShown_.shown();
  if (shown && wasShown) return;  // the current mode decides which colour panels show
  // While nothing is shown, every call hides the panels and clears the combos to no selection; on
  // becoming shown, the editor and the profiles are shown again.
  for (QWidget* panel : colourPanels_)
    if (panel) panel->setVisible(shown);
  if (!shown) {
    for (QComboBox* combo : combos())
      if (combo) combo->setCurrentIndex(-1);
    return;
  }
  editor_.showCurrent();
  if (profileList_) showContents(keys_.profileIndex, forwardTo(this, &KeyboardUi::showProfiles));
}

void KeyboardUi::showLinkProgress(int, const int*, int, int, int, int, int) {
  // A progress change only redraws the connection text with the current link state.
  showConnectionText(linkState());
}

void KeyboardUi::showConnectionText(LinkState state) {
  if (!connectionText_) return;
  int progress = 0;
  {
    std::lock_guard lock(keys_.linkProgress.mutex());
    // Progress stays 0 while the value holds no entry.
    if (keys_.linkProgress.count() > 0) progress = keys_.linkProgress.selected();
  }
  connectionText_->setText(linkStateLabel(state, progress));
}

void KeyboardUi::showProfiles(int, const _profile_attr_t* items, int count, int oldCount, int index,
                              int, int) {
  if (!profileList_) return;
  // The list is refilled only when the number of profiles changed, otherwise only the current
  // entry moves; an index at or past count shows no selection.
  if (count != oldCount) refillNameList(*profileList_, items, count);
  // A current profile the keyboard changed itself (a factory reset) is shown too.
  profileList_->setCurrentIndex(index < count ? index : -1);
}

void KeyboardUi::showKeyAssignments(int, const macro_code_t* items, int count, int, int, int, int) {
  // A negative count is taken as an empty table.
  showKeyMapOf({items, static_cast<std::size_t>(std::max(count, 0))});
}

// A group renamed, or the group of a slot just written, changes what the keys say.
void KeyboardUi::showMacroGroups(int, const std::list<MacroRecordGroup>*, int, int, int, int, int) {
  // Reads the key codes under their lock, as this delivery brings only the groups.
  std::lock_guard lock(keyCodes_.mutex());
  showKeyMapOf({keyCodes_.data(), keyCodes_.count()});
}

void KeyboardUi::showKeyMapOf(std::span<const macro_code_t> codes) {
  if (!keyPicture_) return;
  // Used while macroGroups_ holds no list, so every macro is named by its slot number.
  static const std::list<MacroRecordGroup> noGroups;
  const std::list<MacroRecordGroup>* groups = macroGroups_.container();
  const KeyMapText text(groups ? *groups : noGroups, {mediaKeys_.data(), mediaKeys_.count()},
                        {combinations_.data(), combinations_.count()});
  // Rewrites every key's mark, label and tip in place, then redraws the picture.
  showKeyMap(keyPicture_->keys(), codes, text);
  keyPicture_->update();
}

}  // namespace kb
