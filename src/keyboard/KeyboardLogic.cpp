#include "keyboard/KeyboardLogic.h"

#include "device/HidDiscovery.h"
#include "files/BackupFile.h"
#include "keyboard/KeyboardCommands.h"
#include "keyboard/MacroSlotDecoder.h"
#include "keyboard/MacroSlotGroups.h"
#include "state/ShapeException.h"
#include "threads/BaseRunable.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace kb {
namespace {

// The selected element a hook was given, if there is one.
template <typename T>
const T* selectedItem(const T* items, int count, int index) {
  return items && index >= 0 && index < count ? &items[index] : nullptr;
}

// A promise that is kept even when its job never runs (dropped at shutdown): the answer is
// then a default result, which says the keyboard is absent.
template <typename Result>
class Answer {
 public:
  Answer() = default;
  Answer(const Answer&) = delete;
  Answer& operator=(const Answer&) = delete;
  ~Answer() {
    if (!kept_) promise_.set_value(Result{});
  }

  std::future<Result> future() { return promise_.get_future(); }
  void keep(Result result) {
    promise_.set_value(std::move(result));
    kept_ = true;
  }

 private:
  std::promise<Result> promise_;
  bool kept_ = false;
};

template <typename Result, typename Job>
std::future<Result> postAnswered(WorkQueue& jobs, Job job) {
  auto answer = std::make_shared<Answer<Result>>();
  std::future<Result> future = answer->future();
  jobs.post([answer, job = std::move(job)] { answer->keep(job()); });
  return future;
}

// A timer task that fires once, on the runner's timer thread.
class FireOnce : public BaseRunable {
 public:
  FireOnce(std::chrono::milliseconds after, std::function<void()> fire) : fire_(std::move(fire)) {
    period = static_cast<std::uint32_t>(after.count());
    repeat = 1;
  }
  std::unique_ptr<BaseRunable> makeTask() override {
    fire_();
    return nullptr;
  }
  void run(std::uint32_t, std::uint32_t, void*, std::uint32_t) override {}

 private:
  std::function<void()> fire_;
};

}  // namespace

KeyboardLogic::KeyboardLogic(HidDevice& device, std::chrono::milliseconds firstRetryPause,
                             std::chrono::milliseconds retryInterval)
    : device_(device), firstRetryPause_(firstRetryPause), retryInterval_(retryInterval) {
  installHooks();
  workerA_.setIdleCallback(this, &KeyboardLogic::idle);
  workerB_.setIdleCallback(this, &KeyboardLogic::idle);
  const int connection = openPresentKeyboard(device_);
  // A peer that joins from here on (the bus interface) copies what the logic knows of the
  // keyboard, rather than an absent keyboard that a connect is about to replace.
  publishLinkState(connection > 0                     ? LinkState::Connecting
                   : connection == kConnectionRefused ? LinkState::NoPermission
                                                      : LinkState::Absent);
  {
    std::lock_guard lock(connection_.mutex());
    connection_.selected() = connection;
  }
  connection_.publishAll(1, false);
}

KeyboardLogic::~KeyboardLogic() {
  closing_ = true;
  retryWake_.set();
  // A job in progress fails at its next transfer once the device is closed.
  closeHidDevice(device_);
  jobs_.clear();
  waitForHooks();
  jobs_.clear();
  jobs_.drain();
  workerA_.stop();
  workerB_.stop();
}

void KeyboardLogic::installHooks() {
  keyColours_.setHook(this, &KeyboardLogic::onKeyColours);
  connection_.setHook(this, &KeyboardLogic::onConnection);
  customIndex_.setHook(this, &KeyboardLogic::onCustomIndex);
  assignment_.setHook(this, &KeyboardLogic::onAssignment);
  slotGroups_.setHook(this, &KeyboardLogic::onSlotGroups);
  keys_.recordEnable.setHook(this, &KeyboardLogic::onRecordEnable);
  keys_.factoryReset.setHook(this, &KeyboardLogic::onFactoryReset);
  keys_.notifyMask.setHook(this, &KeyboardLogic::onNotifyMask);
  keys_.selectingKeys.setHook(this, &KeyboardLogic::onSettings);
  keys_.modeAttr.setHook(this, &KeyboardLogic::onMode);
  keys_.profileIndex.setHook(this, &KeyboardLogic::onProfile);
}

// A hook runs with its value's lock held: taking each lock once waits for a hook in
// progress, and every hook that starts later sees closing_ and returns.
void KeyboardLogic::waitForHooks() {
  const ShapeBase* hooked[] = {&keyColours_,        &connection_,       &customIndex_,
                               &assignment_,        &slotGroups_,       &keys_.recordEnable,
                               &keys_.factoryReset, &keys_.notifyMask,  &keys_.selectingKeys,
                               &keys_.modeAttr,     &keys_.profileIndex};
  for (const ShapeBase* value : hooked) std::lock_guard lock(value->mutex());
}

void KeyboardLogic::writeConnection(int connection) {
  connection_.writeValue(connection, 0, true, false);
}

ConnectionWriter KeyboardLogic::connectionWriter() {
  return [this](int connection) { writeConnection(connection); };
}

std::future<bool> KeyboardLogic::settled() {
  auto done = std::make_shared<std::promise<bool>>();
  std::future<bool> result = done->get_future();
  jobs_.post([this, done] {
    done->set_value(!writeFailed_);
    writeFailed_ = false;
  });
  return result;
}

bool KeyboardLogic::noteWrite(bool ok) {
  if (!ok) writeFailed_ = true;
  return ok;
}

// ---------------------------------------------------------------- connection

void KeyboardLogic::onConnection(int, const int* items, int count, int, int index, int, int) {
  const int* connection = selectedItem(items, count, index);
  if (closing_ || !connection) return;
  const unsigned generation = ++generation_;
  retryWake_.set();
  if (*connection > 0) {
    jobs_.post([this, generation] { connectWithRetries(generation); });
  } else {
    const LinkState state =
        *connection == kConnectionRefused ? LinkState::NoPermission : LinkState::Absent;
    jobs_.post([this, state] { disconnect(state); });
  }
}

void KeyboardLogic::disconnect(LinkState state) {
  workerA_.stop();
  workerB_.stop();
  keyColoursRead_ = false;
  publishLinkState(state);
  keyCodes_.assign(nullptr, static_cast<int>(keyCodes_.count()), false);
  keyCodes_.publishPeers(0, false);
}

// Runs the connect sequence until it succeeds, the keyboard leaves or the attempts are used
// up. Nothing the keyboard answered is used unless a whole sequence succeeded.
bool KeyboardLogic::connectWithRetries(unsigned generation, KeyboardSnapshot* snapshot) {
  if (superseded(generation)) return false;
  workerA_.start(this);
  workerB_.start(this);
  publishLinkState(LinkState::Connecting);
  for (unsigned attempt = 0; attempt < kConnectAttempts; ++attempt) {
    if (attempt > 0 && !waitBeforeRetry(attempt, generation)) return false;
    if (connect(snapshot)) {
      // A removal during the last transfers leaves the state to the disconnect that follows.
      if (superseded(generation)) return false;
      publishLinkState(LinkState::Connected);
      return true;
    }
  }
  if (superseded(generation)) return false;
  publishLinkState(LinkState::NotAnswering);
  retryLater(generation);
  return false;
}

// The timer runs on the first worker, which a removal stops (dropping the timer); a retry that
// fires after a later connection change or at shutdown does nothing.
void KeyboardLogic::retryLater(unsigned generation) {
  workerA_.addTimer(std::make_unique<FireOnce>(retryInterval_, [this, generation] {
    jobs_.post([this, generation] { retry(generation); });
  }));
}

// The state stays NotAnswering while the sequence runs again, so that the window does not
// flicker between the words every few seconds.
void KeyboardLogic::retry(unsigned generation) {
  if (superseded(generation)) return;
  if (!connect(nullptr)) {
    if (!superseded(generation)) retryLater(generation);
    return;
  }
  if (!superseded(generation)) publishLinkState(LinkState::Connected);
}

// Pauses before a further attempt; a connection change or shutdown ends the pause at once (a
// wake left over from an earlier change only makes the loop look again). False when the
// attempt should not be made.
bool KeyboardLogic::waitBeforeRetry(unsigned attempt, unsigned generation) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point until = Clock::now() + firstRetryPause_ * (1u << (attempt - 1));
  while (!superseded(generation)) {
    const Clock::time_point now = Clock::now();
    if (now >= until) return true;
    retryWake_.waitFor(std::chrono::ceil<std::chrono::milliseconds>(until - now));
  }
  return false;
}

// Whether a connect has been overtaken: by a later connection change, or by shutdown.
bool KeyboardLogic::superseded(unsigned generation) const {
  return closing_ || generation_.load() != generation;
}

bool KeyboardLogic::connect(KeyboardSnapshot* snapshot) {
  keyColoursRead_ = false;
  KeyboardReading reading;
  const std::size_t keys = keyCodes_.count();
  const std::size_t colours = keyColours_.count();
  publishProgress(0);
  ReadProgress progress([this](int percent) { publishProgress(percent); });
  if (!(snapshot ? readSnapshot(device_, keys, colours, reading, *snapshot)
                 : readKeyboard(device_, keys, colours, reading, std::move(progress))))
    return false;
  applyReading(reading);
  return true;
}

// Stores a whole reading in the logic's values and tells the peers: the selections, the key
// colours, the key codes, and the macro slots' groups.
void KeyboardLogic::applyReading(KeyboardReading& reading) {
  macroSlotCount_ = reading.info.macroSlotCount;
  deviceInfo_.setSelected(&reading.info);
  deviceInfo_.publishPeers(0, false);
  keys_.modeAttr.assign(reading.modes.data(), static_cast<int>(reading.modes.size()), false);
  const int customIndex = reading.colourSet;
  customIndex_.setSelected(&customIndex);

  const unsigned previousProfile = registers_.index();
  registers_.assign(nullptr, 0, false);
  keys_.profileIndex.assign(nullptr, 0, false);
  for (std::size_t profile = 0; profile < reading.profiles.size(); ++profile) {
    const KeyboardReading::Profile& read = reading.profiles[profile];
    ModeRegisterList list;
    list.assign(read.registers.data(), static_cast<int>(read.registers.size()), false);
    // A mode number beyond the list leaves the first mode selected.
    list.setIndex(read.currentMode);
    registers_.append(&list, 1);
    _profile_attr_t attributes{};
    attributes.setName("P" + std::to_string(profile));
    keys_.profileIndex.append(&attributes, 1);
  }
  // A profile number beyond the list leaves the previous selection.
  registers_.setIndex(previousProfile);
  registers_.setIndex(reading.currentProfile);
  publishSelection();

  keyCodes_.assign(reading.keyCodes.data(), static_cast<int>(reading.keyCodes.size()), false);
  keyCodes_.publishPeers(0, false);
  publishSlotGroups(reading.slotGroups);
  keyColours_.assign(reading.keyColours.data(), static_cast<int>(reading.keyColours.size()), false);
  keyColours_.publishPeers(0, false);
  keyColoursRead_ = true;
}

// Hands groups read from (or just written into) the keyboard's slots to the library merge,
// which runs after every library change published before.
void KeyboardLogic::publishSlotGroups(const std::vector<MacroRecordGroup>& groups) {
  {
    std::lock_guard lock(slotGroups_.mutex());
    if (auto* list = slotGroups_.container()) list->assign(groups.begin(), groups.end());
  }
  slotGroups_.notifySelf(0, false);
}

// Tells the panel the current mode, its settings, the colour set and the current profile.
// Stops silently at the first selection outside its list.
void KeyboardLogic::publishSelection() {
  try {
    ModeRegisterList& profile = registers_.selected();
    keys_.modeAttr.setIndex(profile.index());
    keys_.modeAttr.publishPeers(0, false);
    keys_.selectingKeys.setSelected(&profile.selected());
    keys_.selectingKeys.publishPeers(0, false);
    customIndex_.publishPeers(1, false);
    keys_.profileIndex.setIndex(registers_.index());
    keys_.profileIndex.publishPeers(0, true);
  } catch (const ShapeException&) {
  }
}

void KeyboardLogic::publishLinkState(LinkState state) {
  state_ = state;
  const int value = static_cast<int>(state);
  keys_.linkState.setSelected(&value);
  keys_.linkState.publishPeers(0, false);
}

void KeyboardLogic::publishProgress(int percent) {
  keys_.linkProgress.setSelected(&percent);
  keys_.linkProgress.publishPeers(0, false);
}

// ---------------------------------------------------------------- macro slot groups

void KeyboardLogic::onSlotGroups(int, const std::list<MacroRecordGroup>* items, int count, int,
                                 int index, int, int) {
  const std::list<MacroRecordGroup>* slotGroups = selectedItem(items, count, index);
  if (closing_ || !slotGroups || slotGroups->empty()) return;
  {
    std::lock_guard lock(groups_.mutex());
    auto* groups = groups_.container();
    if (!groups) return;
    for (const MacroRecordGroup& group : *slotGroups) replaceMacroSlotGroup(*groups, group);
  }
  groups_.publishPeers(0, false);
}

// ---------------------------------------------------------------- lighting modes and profiles

void KeyboardLogic::onSettings(int, const _reg_mode_t* items, int count, int, int index, int, int) {
  const _reg_mode_t* reg = selectedItem(items, count, index);
  if (closing_ || !reg) return;
  jobs_.post(CoalesceSettings, [this, copy = *reg] { applySettings(copy); });
}

void KeyboardLogic::applySettings(const _reg_mode_t& reg) {
  if (closing_ || !acceptsEdits()) return;
  try {
    // Throws when there is no current profile, or it has no modes.
    registers_.selected().selected() = reg;
    noteWrite(sendModeRegister(device_, currentRegisterNumber(registers_), reg));
  } catch (const ShapeException&) {
  }
}

void KeyboardLogic::onMode(int, const _mode_attr_t*, int, int, int index, int, int) {
  if (closing_ || index < 0) return;
  jobs_.post([this, mode = static_cast<unsigned>(index)] { chooseMode(mode); });
}

void KeyboardLogic::chooseMode(unsigned mode) {
  if (closing_ || !acceptsEdits()) return;
  try {
    // A mode beyond the list leaves the current one.
    registers_.selected().setIndex(mode);
    publishCurrentSettings();
    // The panel may meanwhile have been told an older current mode (a profile change queued
    // before this choice answers with the profile's mode as it was): tell it again, last.
    publishCurrentMode();
    noteWrite(sendProfileMode(device_, static_cast<std::uint8_t>(mode)));
  } catch (const ShapeException&) {
  }
}

void KeyboardLogic::onProfile(int, const _profile_attr_t*, int, int, int index, int, int tag) {
  if (closing_ || index < 0) return;
  jobs_.post(
      [this, profile = static_cast<unsigned>(index), tag] { chooseProfile(profile, tag != 0); });
}

void KeyboardLogic::chooseProfile(unsigned profile, bool fromKeyboard) {
  if (closing_ || !acceptsEdits()) return;
  try {
    // A profile beyond the list leaves the current one.
    registers_.setIndex(profile);
    publishCurrentSettings();
    publishCurrentMode();
    // A change that came from the keyboard is not written back.
    if (!fromKeyboard) noteWrite(sendCurrentProfile(device_, static_cast<std::uint8_t>(profile)));
  } catch (const ShapeException&) {
  }
}

// Forced: the panel holds back its edits until the chosen mode's settings arrive, even when
// they equal the ones it shows.
void KeyboardLogic::publishCurrentSettings() {
  keys_.selectingKeys.setSelected(&registers_.selected().selected());
  keys_.selectingKeys.publishPeers(0, true);
}

void KeyboardLogic::publishCurrentMode() {
  keys_.modeAttr.setIndex(registers_.selected().index());
  keys_.modeAttr.publishPeers(0, false);
}

// ---------------------------------------------------------------- per-key colours

// Only a table that was read from the keyboard in this connection, for the colour set shown,
// is ever written back whole.
void KeyboardLogic::onKeyColours(int, const rgba_t* items, int count, int, int, int, int) {
  if (closing_ || !items || count < 0) return;
  jobs_.post(CoalesceKeyColours, [this, colours = std::vector<rgba_t>(items, items + count)] {
    if (!closing_ && acceptsEdits() && keyColoursRead_) sendKeyColours(device_, colours);
  });
}

void KeyboardLogic::onCustomIndex(int, const int* items, int count, int, int index, int, int tag) {
  const int* set = selectedItem(items, count, index);
  if (closing_ || !set) return;
  jobs_.post([this, set = *set, tag] { chooseColourSet(set, tag != 0); });
}

void KeyboardLogic::chooseColourSet(int set, bool fromKeyboard) {
  if (closing_ || !acceptsEdits()) return;
  // A set number that came from the keyboard is not written back.
  if (!fromKeyboard && !noteWrite(sendColourSet(device_, static_cast<std::uint8_t>(set)))) return;
  keyColoursRead_ = false;
  std::vector<rgba_t> colours(keyColours_.count());
  if (!noteWrite(readKeyColours(device_, static_cast<unsigned>(set), colours))) return;
  keyColoursRead_ = true;
  keyColours_.assign(colours.data(), static_cast<int>(colours.size()), false);
  keyColours_.publishPeers(0, false);
}

// ---------------------------------------------------------------- key assignment

void KeyboardLogic::onAssignment(int, const macrokey_pack_t* items, int count, int, int index, int,
                                 int) {
  const macrokey_pack_t* request = selectedItem(items, count, index);
  if (closing_ || !request) return;
  jobs_.post([this, copy = *request] { assign(copy); });
}

// The new table is built aside: it replaces the logic's table only with what the keyboard
// answers after taking it, so an entry that never reached the keyboard is not kept (and
// later sent along with another key's change).
// A macro written into a slot is merged into the library as a connect would read it back, so
// that its group now stands for that slot.
void KeyboardLogic::assign(const macrokey_pack_t& request) {
  if (closing_ || !acceptsEdits()) return;
  std::vector<macro_code_t> codes(keyCodes_.data(), keyCodes_.data() + keyCodes_.count());
  if (request.keyIndex >= codes.size()) return;
  std::optional<unsigned> slot;
  if (!macro_code_t::isMacroType(request.type))
    codes[request.keyIndex] = macro_code_t::make(request.type, request.value);
  else if (!(slot = assignMacro(request, codes)))
    return;
  if (!sendKeyCodes(device_, codes) || !readKeyCodes(device_, codes)) return;
  keyCodes_.assign(codes.data(), static_cast<int>(codes.size()), false);
  keyCodes_.publishPeers(0, false);
  if (slot && request.record.eventCount > 0)
    publishSlotGroups({decodeMacroSlot(request.record, static_cast<std::int32_t>(*slot))});
}

// Downloads the macro into the first slot no group stands for and points the key at it.
// Returns the slot, none when there is no free one or the download failed.
std::optional<unsigned> KeyboardLogic::assignMacro(const macrokey_pack_t& request,
                                                   std::vector<macro_code_t>& codes) {
  std::optional<unsigned> slot;
  {
    std::lock_guard lock(groups_.mutex());
    if (const auto* groups = groups_.container())
      slot = findFreeMacroSlot(*groups, macroSlotCount_);
  }
  if (!slot) return std::nullopt;
  codes[request.keyIndex] = macro_code_t::make(request.type, *slot);
  if (!sendMacroSlot(device_, *slot, request.record)) return std::nullopt;
  return slot;
}

// ---------------------------------------------------------------- device control

// Empty on purpose: the keyboard needs no command while the macro dialog is open.
void KeyboardLogic::onRecordEnable(int, const int*, int, int, int, int, int) {}

void KeyboardLogic::onFactoryReset(int, const int* items, int count, int, int index, int, int) {
  const int* word = selectedItem(items, count, index);
  if (closing_ || !word) return;
  jobs_.post([this, word = static_cast<std::uint16_t>(*word)] { factoryReset(word); });
}

// After the reset the keyboard is read again, as at a connect, so that the window shows the
// factory settings at once.
void KeyboardLogic::factoryReset(std::uint16_t word) {
  if (closing_ || !acceptsEdits()) return;
  if (!noteWrite(sendControlWord(device_, ControlFactoryReset, word))) return;
  connectWithRetries(generation_.load());
}

void KeyboardLogic::onNotifyMask(int, const int* items, int count, int, int index, int, int) {
  const int* word = selectedItem(items, count, index);
  if (closing_ || !word) return;
  jobs_.post([this, word = static_cast<std::uint16_t>(*word)] {
    if (!closing_ && acceptsEdits()) sendControlWord(device_, ControlNotifyMask, word);
  });
}

// ---------------------------------------------------------------- backup and restore

std::future<BackupResult> KeyboardLogic::backup() {
  return postAnswered<BackupResult>(jobs_, [this] { return readBackup(); });
}

std::future<RestoreResult> KeyboardLogic::restore(KeyboardSnapshot wanted, bool dryRun) {
  return postAnswered<RestoreResult>(
      jobs_, [this, wanted = std::move(wanted), dryRun] { return putBack(wanted, dryRun); });
}

std::future<RestoreResult> KeyboardLogic::restoreFile(std::filesystem::path file, bool dryRun) {
  return postAnswered<RestoreResult>(
      jobs_, [this, file = std::move(file), dryRun] { return putBackFile(file, dryRun); });
}

// A read that fails counts as a keyboard that does not answer; the window is not told, as
// the next edit or connect finds out for itself.
BackupResult KeyboardLogic::readBackup() {
  BackupResult result;
  if (closing_) return result;
  result.linkState = state_;
  if (!acceptsEdits()) return result;
  KeyboardReading reading;
  KeyboardSnapshot snapshot;
  if (!readSnapshot(device_, keyCodes_.count(), keyColours_.count(), reading, snapshot))
    result.linkState = LinkState::NotAnswering;
  else
    result.snapshot = std::move(snapshot);
  return result;
}

// The keyboard is read first, so that a snapshot for another keyboard is refused before
// anything is written, and a snapshot equal to the keyboard writes nothing. After writing,
// the keyboard is read again as after a factory reset, so that the window shows it at once.
RestoreResult KeyboardLogic::putBack(const KeyboardSnapshot& wanted, bool dryRun) {
  RestoreResult result;
  const BackupResult present = readBackup();
  result.linkState = present.linkState;
  if (!present.snapshot) return result;
  result.refusal = describeMismatch(wanted, *present.snapshot);
  if (!result.refusal) result.refusal = describeInconsistency(wanted);
  if (result.refusal) return result;
  result.differences = compareSnapshots(*present.snapshot, wanted);
  if (dryRun || result.differences.empty()) return result;

  result.written = true;
  writeSnapshot(device_, wanted);
  KeyboardSnapshot readBack;
  if (!connectWithRetries(generation_.load(), &readBack)) {
    // A connect overtaken by a removal leaves the state to the disconnect that follows.
    result.linkState = state_ == LinkState::Connecting ? LinkState::Absent : state_;
    result.differences.clear();
    return result;
  }
  result.linkState = LinkState::Connected;
  result.differences = compareSnapshots(readBack, wanted);
  return result;
}

RestoreResult KeyboardLogic::putBackFile(const std::filesystem::path& file, bool dryRun) {
  BackupFileRead read = readBackupFile(file);
  if (read.ok()) {
    RestoreResult result = putBack(read.snapshot, dryRun);
    if (result.refusal) result.refusal = file.string() + ": " + *result.refusal;
    return result;
  }
  RestoreResult result;
  result.linkState = closing_ ? LinkState::Absent : state_;
  result.refusal = std::move(read.message);
  return result;
}

// ---------------------------------------------------------------- workers

// The idle step of both workers: sleep until a task is queued (a timer task queues one when
// it fires) or the worker is stopped, so a connected keyboard that is left alone wakes no
// thread.
void KeyboardLogic::idle(SimpleThread& runner, void*) { runner.waitForWork(); }

}  // namespace kb
