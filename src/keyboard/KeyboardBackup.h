#pragma once

// Backup and restore of everything the keyboard holds, over the keyboard's own commands: the
// reads of the connect sequence and then every macro slot and every colour set; the writes in
// an order that never points a key at a slot not yet written; and the comparison of two
// snapshots as a list of lines for people. The keyboard logic runs these on its own thread
// (KeyboardLogic::backup, KeyboardLogic::restore) and hands back the results below.

#include "device/HidDevice.h"
#include "keyboard/KeyboardReading.h"
#include "records/KeyboardSnapshot.h"
#include "records/LinkState.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kb {

// The keyboard does not report how many colour sets it keeps; the model keeps four (the
// window offers four).
inline constexpr unsigned kKeyboardColourSets = 4;

struct BackupResult {
  // Connected when the keyboard was read in full; otherwise why not: Absent, NoPermission,
  // NotAnswering (also when a read failed), or Connecting when the keyboard is being read.
  LinkState linkState = LinkState::Absent;
  std::optional<KeyboardSnapshot> snapshot;  // set when linkState is Connected
};

struct RestoreResult {
  // As for a backup. After a restore that wrote, the state the read-back left: Connected
  // when the keyboard was read again in full, NotAnswering when it was not, Absent when the
  // keyboard left meanwhile.
  LinkState linkState = LinkState::Absent;
  // Why the snapshot was not put back, when it belongs to another keyboard or does not hold
  // together; nothing was written then.
  std::optional<std::string> refusal;
  // Whether writing began (the keyboard was then read again, even when a write failed).
  bool written = false;
  // A dry run: what would change. Otherwise: where the keyboard read back after writing
  // differs from the snapshot (empty when the restore took).
  std::vector<std::string> differences;
};

// Reads the whole keyboard: first as the connect sequence does (into reading), then every
// macro slot and the key colours of every colour set. The identity comes from the interface
// path of the device. False at the first transfer that fails; neither result is then to be
// used.
bool readSnapshot(HidDevice& device, std::size_t keyCodeCount, std::size_t keyColourCount,
                  KeyboardReading& reading, KeyboardSnapshot& snapshot);

// Writes a snapshot back: the macro slots, then the key code table, the mode registers, each
// profile's current mode (selecting the profile), the current profile, each colour set's key
// colours (selecting the set) and the current colour set. Device information and mode
// descriptions cannot be written. Stops at the first write that fails and returns false.
bool writeSnapshot(HidDevice& device, const KeyboardSnapshot& snapshot);

// What differs from `from` to `to`, one line per thing, in the order of writeSnapshot; the
// records compare as the keyboard logic compares them (the kept bit of a register, bytes
// after a name's end do not count). Identity, geometry, device information and mode
// descriptions are not compared.
std::vector<std::string> compareSnapshots(const KeyboardSnapshot& from, const KeyboardSnapshot& to);

}  // namespace kb
