/*
 * Acts as a peer of the keyboard logic through shared state values: it reads what the logic has
 * published, each value under its own lock, and publishes edits that the logic turns into keyboard
 * commands. Every edit follows one path. ready() refuses it unless the link is Connected, a range
 * or mode-flag check follows, the value is published, and finish() waits through settle_ when
 * there is one. Without settle_, an edit returns Done once published; without logic_, backups and
 * restores are refused.
 */
#include "control/KeyboardControl.h"

#include "control/BackupAnswers.h"
#include "device/KeyboardIdentity.h"
#include "keyboard/KeyboardLogic.h"

#include <mutex>
#include <string>

namespace kb {
namespace {

// A value's count, read under its lock: the dispatcher may be delivering to it.
unsigned countOf(const ShapeBase& value) {
  std::lock_guard lock(value.mutex());
  return value.count();
}

}  // namespace

KeyboardControl::KeyboardControl(std::function<bool()> settle, KeyboardLogic* logic)
    : settle_(std::move(settle)), logic_(logic) {}

LinkState KeyboardControl::linkState() const {
  std::lock_guard lock(keys_.linkState.mutex());
  // With no link state published yet, the state is whatever linkStateFromInt gives for 0.
  return linkStateFromInt(keys_.linkState.count() > 0 ? keys_.linkState.selected() : 0);
}

KeyboardStatus KeyboardControl::status() const {
  KeyboardStatus status;
  status.link = linkState();
  status.vendorId = static_cast<unsigned>(kKeyboardVendorId);
  status.productId = static_cast<unsigned>(kKeyboardProductId);
  // A keyboard that is not connected reports only its link and ids; the lists stay empty.
  if (status.link != LinkState::Connected) return status;
  {
    // Each block takes one value's lock on its own, so the status is put together from values read
    // one after another.
    std::lock_guard lock(deviceInfo_.mutex());
    if (deviceInfo_.count() > 0) status.macroSlotCount = deviceInfo_.selected().macroSlotCount;
  }
  {
    std::lock_guard lock(keys_.profileIndex.mutex());
    for (unsigned i = 0; i < keys_.profileIndex.count(); ++i)
      status.profiles.push_back(keys_.profileIndex.data()[i].getName());
    status.currentProfile = keys_.profileIndex.index();
  }
  {
    std::lock_guard lock(keys_.modeAttr.mutex());
    for (unsigned i = 0; i < keys_.modeAttr.count(); ++i)
      status.modes.push_back({keys_.modeAttr.data()[i].getName(), keys_.modeAttr.data()[i].flags});
    status.currentMode = keys_.modeAttr.index();
  }
  {
    std::lock_guard lock(keys_.selectingKeys.mutex());
    if (keys_.selectingKeys.count() > 0) status.settings = keys_.selectingKeys.selected();
  }
  {
    std::lock_guard lock(customIndex_.mutex());
    if (customIndex_.count() > 0) status.colourSet = customIndex_.selected();
  }
  std::lock_guard lock(keyCodes_.mutex());
  status.keyCodes.assign(keyCodes_.data(), keyCodes_.data() + keyCodes_.count());
  return status;
}

// Always Done, since the status also describes a keyboard that is not connected.
ControlAnswer KeyboardControl::status(bool json, std::string& text) {
  const KeyboardStatus current = status();
  text = json ? statusJson(current) : statusText(current);
  return {};
}

ControlAnswer KeyboardControl::ready() const { return linkAnswer(linkState()); }

// Example: profile 5 on a keyboard with 3 gives "there is no profile 5: the keyboard has 3 (0 to
// 2)"; with count 0 the range reads "0 to 0" instead of wrapping count - 1.
ControlAnswer KeyboardControl::outOfRange(const char* what, unsigned value, unsigned count) const {
  return {ExitCode::Usage, std::string("there is no ") + what + " " + std::to_string(value) +
                               ": the keyboard has " + std::to_string(count) + " (0 to " +
                               std::to_string(count == 0 ? 0 : count - 1) + ")"};
}

// A failed settle gives NotAnswering. A settle that succeeds but leaves the link no longer
// Connected gives the link's answer from ready().
ControlAnswer KeyboardControl::finish() {
  if (settle_ && !settle_()) return {ExitCode::NotAnswering, "the keyboard did not answer"};
  if (settle_ && linkState() != LinkState::Connected) return ready();
  return {};
}

ControlAnswer KeyboardControl::choose(const char* what, unsigned value, unsigned count,
                                      const std::function<void()>& publish) {
  // The link is checked before the range, so a keyboard that is not connected is reported as such
  // rather than as out of range.
  if (ControlAnswer answer = ready(); !answer.ok()) return answer;
  if (value >= count) return outOfRange(what, value, count);
  publish();
  return finish();
}

ControlAnswer KeyboardControl::chooseProfile(unsigned profile) {
  // Published with tag 0: the logic makes it the keyboard's current profile. Also to this
  // value's own hook, which tells of profile changes.
  return choose("profile", profile, countOf(keys_.profileIndex),
                [&] { keys_.profileIndex.select(profile, 0, true, false); });
}

ControlAnswer KeyboardControl::chooseMode(unsigned mode) {
  // Tag 0, as a choice made elsewhere than in the window: the window's mode list shows it (tag
  // 1 marks the window's own choice coming back, which the list leaves alone).
  return choose("mode", mode, countOf(keys_.modeAttr),
                [&] { keys_.modeAttr.select(mode, 0, false, false); });
}

ControlAnswer KeyboardControl::chooseColourSet(unsigned set) {
  // The range is the fixed kColourSets, 0 to 3, not a count read from the keyboard.
  return choose("colour set", set, kColourSets,
                [&] { customIndex_.writeValue(static_cast<int>(set), 0, false, false); });
}

ControlAnswer KeyboardControl::editSettings(ModeFlag flag, const char* refusal,
                                            const std::function<void(_reg_mode_t&)>& edit) {
  if (ControlAnswer answer = ready(); !answer.ok()) return answer;
  {
    std::lock_guard lock(keys_.modeAttr.mutex());
    const unsigned mode = keys_.modeAttr.index();
    // The index is checked against the list before it is used; an index past the end names the
    // mode "none", as in "the current mode (none) has no colour".
    if (mode >= keys_.modeAttr.count() || !keys_.modeAttr.data()[mode].has(flag))
      return {ExitCode::Usage,
              "the current mode (" +
                  (mode < keys_.modeAttr.count() ? keys_.modeAttr.data()[mode].getName()
                                                 : std::string("none")) +
                  ") has no " + refusal};
  }
  {
    std::lock_guard lock(keys_.selectingKeys.mutex());
    // With no settings record published yet, nothing is edited and the answer is what ready()
    // says.
    if (keys_.selectingKeys.count() == 0) return ready();
    edit(keys_.selectingKeys.selected());
  }
  keys_.selectingKeys.publishPeers(0, false);
  return finish();
}

ControlAnswer KeyboardControl::setBrightness(unsigned value) {
  // Checked before ready(), so 300 is refused as a usage error even with no keyboard connected.
  if (value > 255)
    return {ExitCode::Usage, "the brightness " + std::to_string(value) + " is not 0 to 255"};
  return editSettings(ModeForeBrightness, "brightness", [value](_reg_mode_t& settings) {
    settings.foreBrightness = static_cast<std::uint8_t>(value);
  });
}

ControlAnswer KeyboardControl::setColour(std::uint32_t rgb) {
  // The records hold red in the lowest byte.
  const std::uint32_t colour = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
  return editSettings(ModeForeColour, "colour",
                      [colour](_reg_mode_t& settings) { settings.setForeColourValue(colour); });
}

ControlAnswer KeyboardControl::factoryReset() {
  if (ControlAnswer answer = ready(); !answer.ok()) return answer;
  // -1 is written into the value and published to the peers, and finish() waits for the logic to
  // carry it out when there is a settle step.
  keys_.factoryReset.selected() = -1;
  keys_.factoryReset.publishPeers(0, true);
  return finish();
}

ControlAnswer KeyboardControl::backup(const std::string& file) {
  if (!logic_) return {ExitCode::Usage, "backups are made by the command line or the window"};
  if (ControlAnswer answer = ready(); !answer.ok()) return answer;
  // Blocks this thread on the logic's backup future, which is why a logic_ is required.
  return saveBackup(logic_->backup().get(), file);
}

ControlAnswer KeyboardControl::restore(const std::string& file, bool dryRun,
                                       std::vector<std::string>& differences) {
  if (!logic_) return {ExitCode::Usage, "restores are made by the command line or the window"};
  // A file that is refused is refused whatever the keyboard's state.
  ControlAnswer answer = restoreAnswer(logic_->restoreFile(file, dryRun).get(), differences);
  // What the logic read back reaches the peers (the status) before the command ends.
  if (settle_) settle_();
  // settle_'s result does not change the answer, which comes from the restore alone.
  return answer;
}

void KeyboardControl::onLinkState(std::function<void(LinkState)> changed) {
  keys_.linkState.setHook(
      this, [changed = std::move(changed)](int, const int* items, int count, int, int, int, int) {
        changed(linkStateFromInt(count > 0 ? items[0] : 0));
      });
}

void KeyboardControl::onProfile(std::function<void(unsigned)> changed) {
  keys_.profileIndex.setHook(this, [changed = std::move(changed)](int, const _profile_attr_t*, int,
                                                                  int, int index, int, int) {
    // A negative index is not passed on, so the callback sees only non-negative profile numbers.
    if (index >= 0) changed(static_cast<unsigned>(index));
  });
}

}  // namespace kb
