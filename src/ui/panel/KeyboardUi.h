#pragma once

#include "files/SharedFileKeys.h"
#include "records/CoordButtonInfo.h"
#include "records/KeyboardRecords.h"
#include "records/LinkState.h"
#include "records/MacroRecords.h"
#include "state/SharedKeys.h"
#include "ui/panel/ColorPanel.h"
#include "ui/panel/LightingEditor.h"
#include "ui/panel/ValuesShown.h"
#include "ui/toolkit/RouterSubscriptions.h"

#include <QPointer>

#include <QString>

#include <array>
#include <vector>

#include <functional>
#include <list>
#include <span>

class QAbstractButton;
class QComboBox;
class QLabel;
class QWidget;

namespace kb {

class CoordButtonImage;
class EventRouter;
class ShapeWindow;
struct UiEvent;

// The controller of the keyboard panel of the main window: it looks up the panel's controls
// in the main window's layout, keeps its own copies of the values shared with the keyboard
// logic, shows them in the controls and turns the user's actions into writes on them. It
// never calls the keyboard logic; every delivery to its values runs on the UI thread.
class KeyboardUi {
 public:
  // Runs the macro dialog for one key, modally; set by the application.
  using KeyDialogRunner = std::function<void(const QString& keyName, const CoordButtonInfo& key)>;
  // Asks the user whether to restore the factory settings; true to go ahead.
  using Confirmation = std::function<bool()>;
  // Runs after the user confirmed a factory reset, and calls `reset` (later, on the UI thread)
  // when the reset is to go ahead.
  using BeforeReset = std::function<void(std::function<void()> reset)>;
  // Tells the user how to grant kbconf access to the keyboard.
  using AccessHelp = std::function<void()>;

  // Builds the values (joining their peers); touches no control.
  KeyboardUi();
  KeyboardUi(const KeyboardUi&) = delete;
  KeyboardUi& operator=(const KeyboardUi&) = delete;
  ~KeyboardUi();

  // Binds the panel to the main window's controls below root, has every delivery to its
  // values run through window (on the UI thread), subscribes what the user does with its
  // controls on router and shows the values' current contents. Called once, before the
  // keyboard logic is created.
  void init(QWidget* root, ShapeWindow* window, EventRouter& router);
  // Binds the controls of a part of the window built after init (a page loaded when first
  // shown), subscribes them and shows on them what the values hold now.
  void bindPage(QWidget* page);

  // Without a runner a key click only marks the recording state open and closed again.
  void setKeyDialogRunner(KeyDialogRunner runner) { keyDialogRunner_ = std::move(runner); }
  // Without a confirmation the factory reset is never sent.
  void setFactoryResetConfirmation(Confirmation confirm) { confirmReset_ = std::move(confirm); }
  // Without a step before it the confirmed reset is sent at once.
  void setBeforeFactoryReset(BeforeReset before) { beforeReset_ = std::move(before); }
  // Runs when the user follows the status line's link to grant access.
  void setAccessHelp(AccessHelp help) { accessHelp_ = std::move(help); }

  const ColorPanel& foregroundPanel() const { return foreground_; }
  const ColorPanel& backgroundPanel() const { return background_; }

 private:
  // Ends the delivery through the window once the values are gone (declared first, so it
  // is destroyed last).
  struct WindowRegistration {
    void* owner = nullptr;
    ~WindowRegistration();
  };

  void bindHooks();
  template <class Value, class Hook>
  void bindHook(Value& value, Hook hook, bool callNow);

  void showLinkState(int channel, const int* items, int count, int oldCount, int index,
                     int oldIndex, int tag);
  void showLink(LinkState state);
  void showLinkProgress(int channel, const int* items, int count, int oldCount, int index,
                        int oldIndex, int tag);
  void showConnectionText(LinkState state);
  // Empties the lists and hides the colour panels while nothing was read from the keyboard,
  // and shows what the values hold once it was.
  void showValuesOrEmpty(bool wasShown);
  // Binds the controls below root that are not bound yet; true when the lighting page's were.
  bool bindControls(QWidget* root);
  void bindKeyboardControls(QWidget* root);
  // The panel's buttons below root, looked up once, as the router's subscribers.
  void subscribeCommands(QWidget* root);
  // The lighting page's lists, sliders and direction radios, bound just now.
  void subscribeLighting();
  // The profile list, the mode list and the colour set list (each nullptr while unbound).
  std::array<QComboBox*, 3> combos() const;
  void showProfiles(int channel, const _profile_attr_t* items, int count, int oldCount, int index,
                    int oldIndex, int tag);
  void showKeyAssignments(int channel, const macro_code_t* items, int count, int oldCount,
                          int index, int oldIndex, int tag);
  void showMacroGroups(int channel, const std::list<MacroRecordGroup>* items, int count,
                       int oldCount, int index, int oldIndex, int tag);
  // Labels and tool tips of the key picture from a key code table and the names of the lists.
  void showKeyMapOf(std::span<const macro_code_t> codes);

  void chooseProfile(int entry);
  int onKeyAssignmentClick(int id, int position, CoordButtonInfo* key, int released, int reserved,
                           int x, int y);
  // What the keyboard logic last told of the keyboard.
  LinkState linkState() const;
  void requestFactoryReset();
  // Sends the factory reset while the keyboard takes edits.
  void sendFactoryReset();
  void requestClearMasks();

  WindowRegistration registration_;
  // What the user does with the controls; ends with the panel, as the controls outlive it.
  RouterSubscriptions subscriptions_;

  QPointer<QLabel> connectionText_;
  QPointer<QLabel> connectionDot_;
  QPointer<QComboBox> profileList_;
  QPointer<CoordButtonImage> keyPicture_;
  // What writes to the keyboard: enabled only while it takes edits, and otherwise telling why
  // in its tool tip (its own tool tip, kept here, comes back with the keyboard).
  struct KeyboardControl {
    QPointer<QWidget> widget;
    QString toolTip;
  };
  std::vector<KeyboardControl> needKeyboard_;
  // The lines that say why those controls are disabled.
  std::vector<QPointer<QWidget>> applyNotices_;
  // The colour panels' widgets, hidden while no settings were read.
  std::vector<QPointer<QWidget>> colourPanels_;
  ValuesShown valuesShown_;

  ColorPanel foreground_;
  ColorPanel background_;
  // Uses the values below, which it must not outlive.
  LightingEditor editor_;

  SharedKeys keys_{false};
  KeyColoursValue keyColours_;
  CustomIndexValue customIndex_;
  MacroSettingsValue recorderSettings_;  // neither shown nor changed
  MacroGroupList macroGroups_;           // names the macros of the keys
  KeyCodesValue keyCodes_;
  // The lists of the settings file, which name the media keys and combinations of the keys.
  MediaKeysValue mediaKeys_;
  FunctionKeysValue combinations_;

  KeyDialogRunner keyDialogRunner_;
  Confirmation confirmReset_;
  BeforeReset beforeReset_;
  AccessHelp accessHelp_;
};

}  // namespace kb
