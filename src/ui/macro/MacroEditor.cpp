/*
 * Carries out the macro dialog's edits on shared state values: the settings, the group list, the
 * request, and working copies of the selected group's header and items. start installs a hook on
 * each value and runs it once. Each edit changes a value and publishes it. Settings and group
 * changes refresh the working copies and the view from the selected group. Item and repeat changes
 * are written back into that group, and the group list is published. stop holds every value's lock
 * while setting stopped_, and from then on each hook returns at once.
 */
#include "ui/macro/MacroEditor.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "keyboard/MacroSlotEncoder.h"
#include "state/SharedKeys.h"
#include "ui/macro/KeyAssignmentChoice.h"

namespace kb {
namespace {

constexpr int kMaxGroupNameLength = 100;

// A negative row fails too: casting -1 to uint32 gives 4294967295, which is above any count, so
// one comparison covers both ends.
bool selects(std::int32_t row, std::size_t count) {
  return static_cast<std::uint32_t>(row) < count;
}

// Builds the default name for a new group, e.g. id 3 gives "Group 3"; snprintf cuts the text to
// fit the 100-character buffer.
std::string groupName(std::int32_t id) {
  char name[kMaxGroupNameLength + 1];
  std::snprintf(name, sizeof name, "Group %d", id);
  return name;
}

// groupOf and contentsOf copy a group's header and items to and from the plain contents used by
// import and export.
MacroRecordGroup groupOf(const MacroGroupContents& contents) {
  MacroRecordGroup group;
  group.info() = contents.info;
  group.setItems({contents.items.begin(), contents.items.end()});
  return group;
}

MacroGroupContents contentsOf(const MacroRecordGroup& group) {
  return {group.info(), {group.items().begin(), group.items().end()}};
}

}  // namespace

// Measured mode shows 10 and no-delay mode shows 0, both read-only. Only fixed mode shows the
// stored period and lets it be edited, and an unknown mode gives no field at all.
std::optional<DelayField> delayFieldFor(const MacroRecordParam& settings) {
  switch (settings.dlmode) {
    case MacroDelayMeasured:
      return DelayField{"10", false};
    case MacroDelayFixed:
      return DelayField{std::to_string(settings.period), true};
    case MacroDelayNone:
      return DelayField{"0", false};
    default:
      return std::nullopt;
  }
}

// Only the link state is bound to a shared key here; every other value member is
// default-constructed.
MacroEditor::MacroEditor(std::int32_t keyPosition)
    : keyPosition_(keyPosition), linkState_(SharedKeys::kLinkState, 0, false) {}

// The hooks are installed before any notifySelf, so each value's first notification already
// reaches its hook and fills the view. showKeyAssignment runs after that and may replace the
// settings and refresh again.
void MacroEditor::start(MacroEditorView* view) {
  view_ = view;
  groups_.setHook(this, &MacroEditor::onGroups);
  settings_.setHook(this, &MacroEditor::onSettings);
  workingItems_.setHook(this, &MacroEditor::onItems);
  workingInfo_.setHook(this, &MacroEditor::onInfo);
  linkState_.setHook(this, &MacroEditor::onLinkState);
  groups_.notifySelf(0, true);
  settings_.notifySelf(0, true);
  workingItems_.notifySelf(0, true);
  workingInfo_.notifySelf(0, true);
  linkState_.notifySelf(0, true);
  showKeyAssignment();
  // Reported last, once showKeyAssignment has set ownFunction_, on which choicePending depends.
  if (view_) view_->showChoicePending(choicePending());
}

// Each hook runs under its value's lock, so taking them all leaves no hook half-way through;
// the hooks that come later do nothing, as the editor's members may be going meanwhile.
void MacroEditor::stop() {
  std::scoped_lock guard(groups_.mutex(), settings_.mutex(), workingItems_.mutex(),
                         workingInfo_.mutex(), linkState_.mutex());
  view_ = nullptr;
  stopped_ = true;
}

// Shown without a publication: opening the dialog saves nothing; the next change does.
void MacroEditor::showKeyAssignment() {
  macro_code_t code{};
  {
    // The keyboard logic may publish a new table meanwhile.
    std::lock_guard lock(keyCodes_.mutex());
    // A key position outside the table returns here, leaving the settings and ownFunction_ as they
    // are.
    if (!selects(keyPosition_, keyCodes_.count())) return;
    code = keyCodes_.data()[keyPosition_];
  }
  const std::optional<MacroRecordParam> choices =
      choicesForAssignment(code, settings(), groups(), {mediaKeys_.data(), mediaKeys_.count()},
                           {functionKeys_.data(), functionKeys_.count()});
  // When the code yields no choices, the key is taken to have its own function, and the stored
  // settings stay on show.
  ownFunction_ = !choices;
  // The settings are edited in place without a publish, so nothing is saved; refresh still updates
  // the working copies and the view.
  if (!choices || *choices == settings()) return;
  editSettings() = *choices;
  refresh();
}

void MacroEditor::markChanged() {
  // Runs its body once. Only the first change can turn choicePending from true to false, so only
  // then is the view told.
  if (changed_) return;
  changed_ = true;
  if (ownFunction_ && view_ && !stopped_) view_->showChoicePending(false);
}

bool MacroEditor::canApply() const {
  // With no link state entry at all, edits are refused.
  return linkState_.count() > 0 && acceptsEdits(linkStateFromInt(linkState_.selected()));
}

std::optional<std::size_t> MacroEditor::eventsTaken() const {
  // On the record page the count is the selected group's stored items. With no selected group, or
  // on any page other than record and function key, there is no count, and accept checks no slot
  // size.
  if (settings().page == MacroPageRecord && selectedGroup()) return selectedGroup()->items().size();
  if (settings().page != MacroPageFunctionKey) return std::nullopt;
  const MacroCombKey* combination = chosenCombination();
  if (!combination) return std::nullopt;
  return combinationEventCount(*combination);
}

const std::list<MacroRecordGroup>& MacroEditor::groups() const {
  // A static empty list is returned when the value holds no container, so callers can iterate
  // without checking for null.
  static const std::list<MacroRecordGroup> none;
  const auto* list = groups_.container();
  return list ? *list : none;
}

const MacroRecordGroup* MacroEditor::selectedGroup() const {
  // groupAt is non-const, so the const method casts; the lookup changes nothing.
  return const_cast<MacroEditor*>(this)->groupAt(settings().gpsel);
}

MacroRecordGroup* MacroEditor::groupAt(std::int32_t row) {
  if (!selects(row, groupCount())) return nullptr;
  // The row has been checked against the count, so findAt gets neither a negative row nor one past
  // the end.
  return groups_.findAt(static_cast<unsigned>(row));
}

const std::list<MacroRecordGpItem>& MacroEditor::items() const {
  static const std::list<MacroRecordGpItem> none;
  const auto* list = workingItems_.container();
  return list ? *list : none;
}

// ---------------------------------------------------------------- settings

void MacroEditor::setPage(std::int32_t page) {
  // Choosing the page counts as a change even when the same page is chosen again.
  markChanged();
  editSettings().page = page;
  settings_.publishAll(1, false);
}

void MacroEditor::setDelayMode(std::int32_t mode) {
  // Unlike the other setters, the delay mode does not call markChanged, so on its own it neither
  // enables OK nor clears the pending-choice state.
  editSettings().dlmode = mode;
  settings_.publishPeers(0, false);
}

NumberText MacroEditor::setRepeatText(std::string_view text) {
  std::int32_t repeat = 0;
  const NumberText read = readNumberText(text, kRepeatRange, repeat);
  // A refused or partial number, or the current count typed again, returns without marking a
  // change or storing anything.
  if (read != NumberText::Accepted || repeat == workingInfo_.selected().repeat) return read;
  markChanged();
  workingInfo_.selected().repeat = repeat;
  // This notification reaches onInfo, which writes the count into the selected group and publishes
  // the groups.
  workingInfo_.notifySelf(0, false);
  return read;
}

NumberText MacroEditor::setPeriodText(std::string_view text) {
  std::int32_t period = 0;
  const NumberText read = readNumberText(text, kDelayRange, period);
  // A period is stored only in fixed mode, and unlike the repeat count it does not mark the dialog
  // changed.
  if (read != NumberText::Accepted || settings().dlmode != MacroDelayFixed ||
      period == settings().period)
    return read;
  editSettings().period = period;
  settings_.publishPeers(0, false);
  return read;
}

// Media and function key choices are stored as indexes; chosenMediaKey and chosenCombination
// resolve them, and a negative index means the table's own current entry.
void MacroEditor::chooseMediaKey(std::int32_t entry) {
  markChanged();
  editSettings().funcsel = entry;
  settings_.publishPeers(0, false);
}

void MacroEditor::chooseFunctionKey(std::int32_t entry) {
  markChanged();
  editSettings().cmbsel = entry;
  settings_.publishPeers(0, false);
}

void MacroEditor::setPlayMode(std::int32_t entry) {
  markChanged();
  editSettings().playmode = entry;
  settings_.publishAll(1, false);
}

void MacroEditor::setSingleKey(std::int32_t code) {
  markChanged();
  editSettings().singlekey = code;
  settings_.publishAll(1, false);
}

void MacroEditor::selectGroup(std::int32_t row) {
  markChanged();
  editSettings().gpsel = row;
  settings_.publishAll(1, false);
}

// ---------------------------------------------------------------- groups

bool MacroEditor::addGroup() {
  // Takes the lowest id below kMaxMacroGroups that no group has. E.g. with ids 0, 1 and 3 taken,
  // the new group gets id 2 and is named Group 2.
  std::vector<std::int32_t> ids;
  for (const MacroRecordGroup& group : groups()) ids.push_back(group.id());
  std::int32_t id = 0;
  while (id < static_cast<std::int32_t>(kMaxMacroGroups) &&
         std::find(ids.begin(), ids.end(), id) != ids.end())
    ++id;
  // When every id is taken, nothing is added, but the selection below still runs.
  const bool added = id < static_cast<std::int32_t>(kMaxMacroGroups);
  if (added) {
    MacroRecordGroup group;
    group.setName(groupName(id));
    group.setId(id);
    groups_.pushBack(group);
    if (view_) view_->groupsChanged();
  }
  // Selects the last row: count minus one, which is row 0 when there is one group.
  selectGroup(groupCount() == 1 ? 0 : static_cast<std::int32_t>(groupCount()) - 1);
  return added;
}

void MacroEditor::deleteGroup(std::int32_t row) {
  // Out-of-range rows, negative ones included, are ignored before anything is marked changed.
  if (!selects(row, groupCount())) return;
  markChanged();
  // E.g. deleting row 2 of three groups leaves two, and gpsel becomes 1. Deleting the only group
  // sets gpsel to -1, which selects none.
  groups_.eraseAt(static_cast<unsigned>(row));
  // The group that took the deleted one's place is selected, or else the one before it.
  editSettings().gpsel = std::min(row, static_cast<std::int32_t>(groupCount()) - 1);
  if (view_) view_->groupsChanged();
  settings_.publishAll(1, false);
}

void MacroEditor::renameGroup(std::int32_t row, std::string name) {
  MacroRecordGroup* group = groupAt(row);
  if (!group) return;
  // Only renaming the selected group counts as a change, since that group's name goes into the
  // record-page request.
  if (row == settings().gpsel) markChanged();
  group->setName(std::move(name));
  groups_.publishPeers(0, false);
}

std::vector<MacroGroupContents> MacroEditor::groupsForExport(bool selectedOnly) const {
  std::vector<MacroGroupContents> contents;
  // With selectedOnly and no group selected, the result is empty.
  if (selectedOnly) {
    if (const MacroRecordGroup* group = selectedGroup()) contents.push_back(contentsOf(*group));
    return contents;
  }
  for (const MacroRecordGroup& group : groups()) contents.push_back(contentsOf(group));
  return contents;
}

MacroGroupImport MacroEditor::importGroups(std::vector<MacroGroupContents> incoming) {
  std::vector<MacroRecordGpInfo> existing;
  for (const MacroRecordGroup& group : groups()) existing.push_back(group.info());
  // fitImportedGroups decides which incoming groups are added, using the existing headers.
  MacroGroupImport fit = fitImportedGroups(existing, std::move(incoming));
  auto* list = groups_.container();
  // With nothing to add, or no container, the groups are neither changed nor published.
  if (fit.added.empty() || !list) return fit;
  // The groups are appended straight to the container and then published once with a single
  // publish call.
  for (const MacroGroupContents& contents : fit.added) list->push_back(groupOf(contents));
  groups_.publish(0, ShapeFlagSelf | ShapeFlagCopy | ShapeFlagHook);
  if (view_) view_->groupsChanged();
  return fit;
}

// ---------------------------------------------------------------- items

bool MacroEditor::addItem(std::int32_t code, std::string name, std::int32_t state,
                          std::int32_t delay) {
  // A zero code is refused before anything is marked changed.
  if (code == 0) return false;
  markChanged();
  const bool added = workingItems_.pushBack({code, state, delay, std::move(name)});
  if (view_) view_->itemsChanged();
  return added;
}

bool MacroEditor::moveItemUp(std::int32_t row) {
  // Row 0 cannot move up. Only an actual move marks a change, but the view is told either way.
  const bool moved = row > 0 && workingItems_.moveUp(static_cast<unsigned>(row));
  if (moved) markChanged();
  if (view_) view_->itemsChanged();
  return moved;
}

bool MacroEditor::moveItemDown(std::int32_t row) {
  const bool moved = row >= 0 && workingItems_.moveDown(static_cast<unsigned>(row));
  if (moved) markChanged();
  if (view_) view_->itemsChanged();
  return moved;
}

void MacroEditor::deleteItem(std::int32_t row) {
  // The row is checked against the working items, not against the group's stored items.
  if (!selects(row, items().size())) return;
  markChanged();
  workingItems_.eraseAt(static_cast<unsigned>(row));
  if (view_) view_->itemsChanged();
}

void MacroEditor::clearItems() {
  if (auto* list = workingItems_.container()) {
    // Clearing an empty list is not a change, but the list is still published.
    if (!list->empty()) markChanged();
    list->clear();
    workingItems_.publish(0, ShapeFlagSelf | ShapeFlagCopy | ShapeFlagHook);
  }
  if (view_) view_->itemsChanged();
}

bool MacroEditor::setItemDelay(std::int32_t row, std::string_view text) {
  std::int32_t delay = 0;
  if (readNumberText(text, kDelayRange, delay) != NumberText::Accepted) return false;
  // Expects a valid row; MacroItemModel::setData checks it against the row count before calling.
  MacroRecordGpItem& item = workingItems_.itemAt(static_cast<unsigned>(row));
  // An unchanged delay reports success but marks nothing and publishes nothing.
  if (item.delay == delay) return true;
  markChanged();
  item.delay = delay;
  workingItems_.publish(0, ShapeFlagSelf | ShapeFlagCopy | ShapeFlagHook);
  return true;
}

void MacroEditor::setLastItemDelay(std::int32_t delay) {
  auto* list = workingItems_.container();
  if (list && !list->empty()) list->back().delay = delay;
}

// ---------------------------------------------------------------- the key's assignment

bool MacroEditor::buildRequest(macrokey_pack_t& request) const {
  // Each page builds its own kind of request. The record page needs a selected group, the media
  // and function pages need an entry that resolves, and an unknown page builds nothing.
  const MacroRecordParam& s = settings();
  switch (s.page) {
    case MacroPageRecord: {
      const MacroRecordGroup* group = selectedGroup();
      if (!group) return false;
      // The repeat count comes from the working header, while the name and items come from the
      // stored group.
      buildMacroRequest(request, keyPosition_, group->name(), workingInfo_.selected().repeat,
                        group->items(), s.playmode);
      return true;
    }
    case MacroPageSingleKey:
      buildSingleKeyRequest(request, keyPosition_, s.singlekey);
      return true;
    case MacroPageMediaKey: {
      const MacroFuncKey* mediaKey = chosenMediaKey();
      if (mediaKey) buildMediaKeyRequest(request, keyPosition_, *mediaKey);
      return mediaKey != nullptr;
    }
    case MacroPageFunctionKey: {
      const MacroCombKey* combination = chosenCombination();
      if (combination) buildFunctionKeyRequest(request, keyPosition_, *combination);
      return combination != nullptr;
    }
    default:
      return false;
  }
}

const MacroFuncKey* MacroEditor::chosenMediaKey() const {
  const std::int32_t s = settings().funcsel;
  // A negative funcsel falls back to the media keys' current index. E.g. funcsel -1 with index 2
  // picks entry 2 if the table has at least three entries, and otherwise none.
  const std::int32_t entry = s >= 0 ? s : static_cast<std::int32_t>(mediaKeys_.index());
  return selects(entry, mediaKeys_.count()) ? &mediaKeys_.data()[entry] : nullptr;
}

const MacroCombKey* MacroEditor::chosenCombination() const {
  const std::int32_t s = settings().cmbsel;
  const std::int32_t entry = s >= 0 ? s : static_cast<std::int32_t>(functionKeys_.index());
  return selects(entry, functionKeys_.count()) ? &functionKeys_.data()[entry] : nullptr;
}

bool MacroEditor::accept() {
  // The checks run in order: link state and change first, then slot capacity, then the build. A
  // request is published only once it was built.
  if (!canApply() || !changed_) return false;
  const std::optional<std::size_t> events = eventsTaken();
  if (events && !fitsInSlot(*events)) return false;
  if (!buildRequest(request_.selected())) return false;
  publishRequest();
  return true;
}

bool MacroEditor::restoreKey() {
  if (!canApply()) return false;
  // Unlike accept, this needs no prior change: the key can get its own function back whenever the
  // keyboard takes edits.
  buildRestoreRequest(request_.selected(), keyPosition_);
  publishRequest();
  return true;
}

void MacroEditor::publishRequest() { request_.publishAll(1, true); }

// ---------------------------------------------------------------- hooks

// Shows the settings whether or not a group is selected: OK acts on the stored page and
// choices, so the dialog must never show others. Without a selected group the item list is
// empty (no items of a deleted group stay on show).
void MacroEditor::refresh() {
  MacroRecordGroup* group = groupAt(settings().gpsel);
  if (!group) {
    const std::list<MacroRecordGpItem> none;
    // Without a selected group, the working items are emptied unless they are empty already.
    if (!items().empty()) workingItems_.assign(&none, 1, false);
    if (view_) view_->itemsChanged();
    if (view_) view_->showSettings(settings(), nullptr);
    return;
  }
  const auto& groupItems = group->itemList();
  if (!workingItems_.equals(groupItems.data(), static_cast<int>(groupItems.count())))
    workingItems_.assign(groupItems.data(), static_cast<int>(groupItems.count()), false);
  if (view_) view_->itemsChanged();
  const auto& info = group->infoValue();
  if (!workingInfo_.equals(info.data(), static_cast<int>(info.count())))
    workingInfo_.assign(info.data(), static_cast<int>(info.count()), false);
  // The view gets the working header, whose repeat count setRepeatText edits.
  if (view_) view_->showSettings(settings(), &workingInfo_.selected());
}

// The groups may have changed under the working copies (the keyboard logic reads the groups
// of its macro slots when it connects): take the selected group's contents again, so that the
// next edit is not written over it from a stale copy.
void MacroEditor::onGroups(int, const std::list<MacroRecordGroup>*, int, int, int, int, int) {
  if (stopped_) return;
  if (view_) view_->groupsChanged();
  refresh();
}

void MacroEditor::onSettings(int, const MacroRecordParam*, int, int, int, int, int) {
  if (!stopped_) refresh();
}

void MacroEditor::onLinkState(int, const int*, int, int, int, int, int) {
  // A link-state change only reshows whether the key can be applied; the settings and items are
  // not refreshed.
  if (!stopped_ && view_) view_->showApplicable(canApply());
}

void MacroEditor::onItems(int, const std::list<MacroRecordGpItem>*, int, int, int, int, int) {
  if (stopped_) return;
  MacroRecordGroup* group = groupAt(settings().gpsel);
  if (!group) return;
  // gpsel is read again here, so the working items are copied into whichever group is selected
  // now.
  group->itemList().receive(&workingItems_, static_cast<int>(group->itemList().count()),
                            static_cast<int>(group->itemList().index()), 0,
                            ShapeFlagCopy | ShapeFlagHook);
  groups_.publishPeers(0, false);
}

// Only the repeat count is written back: the working header is a copy taken at the last
// refresh, and its name (renamed in the list since) or id (reassigned by the keyboard since)
// may be stale.
void MacroEditor::onInfo(int, const MacroRecordGpInfo*, int, int, int, int, int) {
  if (stopped_) return;
  MacroRecordGroup* group = groupAt(settings().gpsel);
  if (!group) return;
  group->setRepeat(workingInfo_.selected().repeat);
  groups_.publishPeers(0, false);
}

}  // namespace kb
