#pragma once

// KeyboardLogic: the device side of the program. It holds the same shared state values as
// the keyboard panel and the macro editor, finds and opens the keyboard when it is built,
// reads the keyboard's whole state into those values whenever the keyboard becomes
// connected (the connect sequence), and turns changes of the values into keyboard commands.
// It never calls the user interface; all exchange goes through the values.
//
//   HidDevice device(backend);
//   KeyboardLogic logic(device);   // opens the keyboard if present, publishes the connection
//   HotplugWorker hotplug(device, logic.connectionWriter());
//   hotplug.arrival(path);         // later: hotplug.removal(path)
//
// The hooks run on the state model's dispatcher thread and only copy what they were given
// into a job for the logic's own keyboard thread, which does every transfer, one job at a
// time in the order the changes came. So the dispatcher (and with it every save of
// macro.xml) never waits for the keyboard.
//
// The logic publishes what it knows of the keyboard as "kb.link.state" (LinkState). Edits
// reach the keyboard only while it is Connected, that is after the connect sequence read
// every table in this connection; a sequence that fails is tried again a few times, then the
// state becomes NotAnswering and the sequence is tried once every retry interval (on a timer,
// so jobs queued meanwhile run) until it succeeds or the keyboard leaves. While a sequence
// reads, "kb.link.progress" tells how far it is, in percent.
//
// Backup and restore run as jobs on the keyboard thread too, after the jobs queued before
// them, and answer through a future; the caller may wait for it on any thread but the
// dispatcher's and the keyboard's. A job dropped at shutdown answers Absent. The connect
// sequence is queued by the dispatcher: one asked for right after construction may run
// before it and answer Absent, so a caller first waits for "kb.link.state" to settle.

#include "device/HidDevice.h"
#include "device/HidHotplug.h"
#include "files/MacroRecordGroup.h"
#include "files/SharedFileKeys.h"
#include "keyboard/KeyboardBackup.h"
#include "keyboard/KeyboardReading.h"
#include "keyboard/ModeRegisters.h"
#include "records/KeyboardRecords.h"
#include "records/LinkState.h"
#include "state/SharedKeys.h"
#include "threads/Event.h"
#include "threads/SimpleThread.h"
#include "threads/WorkQueue.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <future>
#include <list>
#include <optional>
#include <vector>

namespace kb {

class KeyboardLogic {
 public:
  // How often a failing connect sequence is run before the keyboard counts as not answering,
  // and the pause before the second run (doubled before each further one).
  static constexpr unsigned kConnectAttempts = 3;
  static constexpr std::chrono::milliseconds kFirstBackOff{250};
  // The pause between two runs once the keyboard counts as not answering.
  static constexpr std::chrono::milliseconds kRetryInterval{5000};

  // Joins the values, installs the hooks, opens the first keyboard interface present and
  // publishes the connection value (to itself too). firstRetryPause: the pause before the
  // second run of a failed connect sequence; retryInterval: the pause between runs once the
  // keyboard does not answer.
  explicit KeyboardLogic(HidDevice& device,
                         std::chrono::milliseconds firstRetryPause = kFirstBackOff,
                         std::chrono::milliseconds retryInterval = kRetryInterval);
  // Closes the device, waits for a hook and a job in progress, stops the workers.
  ~KeyboardLogic();

  KeyboardLogic(const KeyboardLogic&) = delete;
  KeyboardLogic& operator=(const KeyboardLogic&) = delete;

  // Writes the connection value (the handles opened on arrival, 0 on removal,
  // kConnectionRefused when the keyboard may not be opened) and publishes it to its peers and
  // to the logic itself; an unchanged value publishes nothing.
  void writeConnection(int connection);
  ConnectionWriter connectionWriter();

  // Reads everything the keyboard holds, while it is Connected.
  std::future<BackupResult> backup();
  // Puts a snapshot back, while the keyboard is Connected and the snapshot was read from a
  // keyboard of the same identity and geometry: writes it (unless dryRun, or nothing
  // differs), reads the whole keyboard again as a connect does, publishes what it read to the
  // peers, and compares. The differences go from what the keyboard holds to the snapshot.
  std::future<RestoreResult> restore(KeyboardSnapshot wanted, bool dryRun);
  // The same for a backup file. A file that cannot be read, is damaged or of a newer format
  // is refused (the refusal names the file) before the keyboard is asked anything.
  std::future<RestoreResult> restoreFile(std::filesystem::path file, bool dryRun);

  // Resolves once every job queued before it has run: true when every transfer of the edits
  // since the previous call went through. A change published to the logic reaches its queue
  // only when the dispatcher delivers it, so a caller waits for the dispatcher first.
  std::future<bool> settled();

 private:
  enum CoalesceKey : int { NoCoalescing = 0, CoalesceSettings, CoalesceKeyColours };

  void installHooks();
  void waitForHooks();

  // Connection hook and the connect sequence (keyboard thread).
  void onConnection(int channel, const int* items, int count, int oldCount, int index, int oldIndex,
                    int tag);
  void disconnect(LinkState state);
  // With a snapshot, each run reads the whole keyboard into it as well.
  bool connectWithRetries(unsigned generation, KeyboardSnapshot* snapshot = nullptr);
  bool waitBeforeRetry(unsigned attempt, unsigned generation);
  // Runs the sequence once more after the retry interval, unless the connection changed.
  void retryLater(unsigned generation);
  void retry(unsigned generation);
  bool superseded(unsigned generation) const;
  bool connect(KeyboardSnapshot* snapshot);
  void applyReading(KeyboardReading& reading);
  void publishSelection();
  void publishSlotGroups(const std::vector<MacroRecordGroup>& groups);
  void publishLinkState(LinkState state);
  void publishProgress(int percent);
  bool acceptsEdits() const { return kb::acceptsEdits(state_); }
  // Notes a write that did not go through, for settled(); gives ok back.
  bool noteWrite(bool ok);

  // Lighting modes and profiles.
  void onSettings(int channel, const _reg_mode_t* items, int count, int oldCount, int index,
                  int oldIndex, int tag);
  void onMode(int channel, const _mode_attr_t* items, int count, int oldCount, int index,
              int oldIndex, int tag);
  void onProfile(int channel, const _profile_attr_t* items, int count, int oldCount, int index,
                 int oldIndex, int tag);
  void applySettings(const _reg_mode_t& reg);
  void chooseMode(unsigned mode);
  void chooseProfile(unsigned profile, bool fromKeyboard);
  void publishCurrentSettings();
  void publishCurrentMode();

  // Per-key colours.
  void onKeyColours(int channel, const rgba_t* items, int count, int oldCount, int index,
                    int oldIndex, int tag);
  void onCustomIndex(int channel, const int* items, int count, int oldCount, int index,
                     int oldIndex, int tag);
  void chooseColourSet(int set, bool fromKeyboard);

  // Key assignment.
  void onAssignment(int channel, const macrokey_pack_t* items, int count, int oldCount, int index,
                    int oldIndex, int tag);
  void assign(const macrokey_pack_t& request);
  std::optional<unsigned> assignMacro(const macrokey_pack_t& request,
                                      std::vector<macro_code_t>& codes);

  // Macro groups read from the keyboard's slots, merged into the library on the dispatcher
  // thread, after every library change published before them.
  void onSlotGroups(int channel, const std::list<MacroRecordGroup>* items, int count, int oldCount,
                    int index, int oldIndex, int tag);

  // Device control.
  void onRecordEnable(int channel, const int* items, int count, int oldCount, int index,
                      int oldIndex, int tag);
  void onFactoryReset(int channel, const int* items, int count, int oldCount, int index,
                      int oldIndex, int tag);
  void onNotifyMask(int channel, const int* items, int count, int oldCount, int index, int oldIndex,
                    int tag);
  void factoryReset(std::uint16_t word);

  // Backup and restore (keyboard thread).
  BackupResult readBackup();
  RestoreResult putBack(const KeyboardSnapshot& wanted, bool dryRun);
  RestoreResult putBackFile(const std::filesystem::path& file, bool dryRun);

  // Idle step of the two workers.
  void idle(SimpleThread& runner, void* owner);

  MacroGroupList groups_;
  KeyColoursValue keyColours_;
  ConnectionValue connection_;
  CustomIndexValue customIndex_;
  AssignmentRequestValue assignment_;
  KeyCodesValue keyCodes_;
  DeviceInfoValue deviceInfo_;
  SlotGroupList slotGroups_;
  ModeRegisters registers_;
  SimpleThread workerA_;
  SimpleThread workerB_;
  SharedKeys keys_{true};
  HidDevice& device_;
  const std::chrono::milliseconds firstRetryPause_;
  const std::chrono::milliseconds retryInterval_;
  std::uint16_t macroSlotCount_ = 0;
  // Keyboard thread only: what the logic knows of the keyboard, and whether the key colours
  // of the current colour set were read in this connection.
  LinkState state_ = LinkState::Absent;
  bool keyColoursRead_ = false;
  bool writeFailed_ = false;
  // Counts connection changes, so that a connect in progress ends when the keyboard left.
  std::atomic<unsigned> generation_{0};
  // Set at every connection change and at shutdown: ends a pause between connect attempts.
  Event retryWake_{Event::Reset::Auto};
  // Set first thing by the destructor: hooks and jobs that start afterwards do nothing.
  std::atomic<bool> closing_{false};
  // Declared last: destroyed first, so that no job runs on members that are gone.
  WorkQueue jobs_;
};

}  // namespace kb
