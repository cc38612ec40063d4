#pragma once

// MacroEditor: what the macro dialog does, without its widgets. It holds the dialog's state
// values (the media and function keys of config.xml, the recorder settings and macro groups of
// macro.xml, the key-assignment request, and private copies of the selected group's header and
// items), carries out every edit the dialog offers through them, and tells its view what to
// show. Every edit of a group or a setting reaches the MacroStore peers, which save macro.xml.
//
//   MacroEditor editor(key.position);          // the values join their peers here
//   registerHookerWindow(&editor, &window);    // its hooks then run on the window's thread
//   editor.start(&view);                       // hooks installed, each run once
//
// The dialog opens on what the key does now, read from the key code table; the stored
// settings are the choices shown for a key with its own function, and they are saved again
// only with the user's next change. OK sends a request only after the user changed a choice
// or the macro, and only while the keyboard takes edits (the shared link state).
//
// Hooks: a change of the settings or of the group list refreshes the working copies from the
// selected group and the view; a change of the working items or of the working repeat count is
// written back into the selected group, and the group list is published to its peers.

#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/MacroGroupExchange.h"
#include "files/MacroRecordGroup.h"
#include "files/SharedFileKeys.h"
#include "records/ConfigRecords.h"
#include "records/KeyboardRecords.h"
#include "records/LinkState.h"
#include "records/MacroRecords.h"
#include "state/SharedKeys.h"
#include "ui/macro/DecimalText.h"

namespace kb {

// What the editor's view shows; called on the thread that runs the editor's hooks.
class MacroEditorView {
 public:
  virtual ~MacroEditorView() = default;
  // The settings changed: show them; `info` is the selected group's header, or null when no
  // group is selected.
  virtual void showSettings(const MacroRecordParam& settings, const MacroRecordGpInfo* info) = 0;
  // The working items were replaced or edited as a whole.
  virtual void itemsChanged() = 0;
  // The group list changed.
  virtual void groupsChanged() = 0;
  // Whether the keyboard takes the key's assignment now.
  virtual void showApplicable(bool applicable) = 0;
  // Whether OK would leave the key as it is because the key has its own function and the user
  // has chosen nothing for it yet (the choices on show are only the stored defaults).
  virtual void showChoicePending(bool pending) = 0;
};

// The fixed-delay field for a delay mode: its text and whether it can be edited.
struct DelayField {
  std::string text;
  bool enabled = false;
};
std::optional<DelayField> delayFieldFor(const MacroRecordParam& settings);

class MacroEditor {
 public:
  using InfoValue = MacroRecordGroup::InfoValue;
  using ItemList = MacroRecordGroup::ItemList;

  explicit MacroEditor(std::int32_t keyPosition);
  MacroEditor(const MacroEditor&) = delete;
  MacroEditor& operator=(const MacroEditor&) = delete;

  // Installs the hooks and runs each once with its value's contents.
  void start(MacroEditorView* view);
  // Stops following the values: no hook does anything from now on, whichever thread delivers
  // it. Called before the view and the editor go.
  void stop();

  // --- Reading.
  const MacroRecordParam& settings() const { return settings_.selected(); }
  const std::list<MacroRecordGroup>& groups() const;
  std::size_t groupCount() const { return groups().size(); }
  // The group at gpsel, or null when gpsel selects none.
  const MacroRecordGroup* selectedGroup() const;
  // The selected group's items as the item list shows them.
  const std::list<MacroRecordGpItem>& items() const;
  const MediaKeysValue& mediaKeys() const { return mediaKeys_; }
  const FunctionKeysValue& functionKeys() const { return functionKeys_; }
  std::int32_t keyPosition() const { return keyPosition_; }
  // Whether the keyboard takes edits now.
  bool canApply() const;
  // Whether the user changed a choice, a group or an item since the dialog opened.
  bool changed() const { return changed_; }
  // Whether the key has its own function and nothing was changed yet: OK then sends nothing.
  bool choicePending() const { return ownFunction_ && !changed_; }
  // The events of a macro slot that the current page's choice takes: the selected group's
  // items, or the key combination's presses and releases; none on the other pages.
  std::optional<std::size_t> eventsTaken() const;

  // --- Settings.
  void setPage(std::int32_t page);
  void setDelayMode(std::int32_t mode);
  // Texts typed into the repeat and delay fields; only an accepted number is stored.
  NumberText setRepeatText(std::string_view text);
  NumberText setPeriodText(std::string_view text);
  void chooseMediaKey(std::int32_t entry);
  void chooseFunctionKey(std::int32_t entry);
  void setPlayMode(std::int32_t entry);
  void setSingleKey(std::int32_t code);
  // Selects a group (gpsel) and refreshes; also used after item edits with the list's row.
  void selectGroup(std::int32_t row);

  // --- Groups.
  // Adds "Group n" with the first free id 0-9 and selects the last group; false when ten ids
  // are taken (the last group is selected all the same).
  bool addGroup();
  void deleteGroup(std::int32_t row);
  void renameGroup(std::int32_t row, std::string name);
  std::vector<MacroGroupContents> groupsForExport(bool selectedOnly) const;
  // Appends the groups that fit, with names no group has, in one publication; the rest are
  // returned as left out.
  MacroGroupImport importGroups(std::vector<MacroGroupContents> incoming);

  // --- Items of the selected group.
  bool addItem(std::int32_t code, std::string name, std::int32_t state, std::int32_t delay);
  bool moveItemUp(std::int32_t row);
  bool moveItemDown(std::int32_t row);
  void deleteItem(std::int32_t row);
  void clearItems();
  // Stores the text as the item's delay; false (nothing stored) when it is not an accepted
  // delay.
  bool setItemDelay(std::int32_t row, std::string_view text);
  // The newest item's delay, written without a publication (the next append carries it).
  void setLastItemDelay(std::int32_t delay);

  // --- The key's assignment.
  // OK: builds the request for the current page and publishes it; false when nothing is sent:
  // the keyboard takes no edits, nothing was changed, no request is built, or the choice
  // does not fit into a slot.
  bool accept();
  // Delete: gives the key its own function back; false when the keyboard takes no edits.
  bool restoreKey();

 private:
  MacroRecordParam& editSettings() { return settings_.selected(); }
  MacroRecordGroup* groupAt(std::int32_t row);
  bool buildRequest(macrokey_pack_t& request) const;
  const MacroFuncKey* chosenMediaKey() const;
  const MacroCombKey* chosenCombination() const;
  void showKeyAssignment();
  void markChanged();
  void publishRequest();
  void refresh();

  void onGroups(int channel, const std::list<MacroRecordGroup>* items, int count, int oldCount,
                int index, int oldIndex, int tag);
  void onSettings(int channel, const MacroRecordParam* items, int count, int oldCount, int index,
                  int oldIndex, int tag);
  void onItems(int channel, const std::list<MacroRecordGpItem>* items, int count, int oldCount,
               int index, int oldIndex, int tag);
  void onInfo(int channel, const MacroRecordGpInfo* items, int count, int oldCount, int index,
              int oldIndex, int tag);
  void onLinkState(int channel, const int* items, int count, int oldCount, int index, int oldIndex,
                   int tag);

  const std::int32_t keyPosition_;
  MacroEditorView* view_ = nullptr;
  bool stopped_ = false;  // set by stop(): hooks do nothing from then on
  bool changed_ = false;
  bool ownFunction_ = false;  // the key code table gives the key its own function

  MediaKeysValue mediaKeys_;
  FunctionKeysValue functionKeys_;
  MacroSettingsValue settings_;
  MacroGroupList groups_;
  AssignmentRequestValue request_;
  InfoValue workingInfo_;
  ItemList workingItems_;
  KeyCodesValue keyCodes_;
  SharedKeys::LinkStateValue linkState_;
};

}  // namespace kb
