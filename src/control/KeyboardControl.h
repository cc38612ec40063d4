#pragma once

// KeyboardControl: what kbconf's verbs and its bus interface do with the keyboard, as a peer
// of the keyboard logic through the shared state values, like the panel: it reads the values
// the logic publishes and publishes the changes the logic turns into commands.
//
//   KeyboardControl control;                  // in the window: changes are not waited for
//   KeyboardControl control(settle, &logic);  // headless: each change waits for the logic
//   ControlAnswer answer = control.chooseProfile(2);

#include "control/ExitCode.h"
#include "control/KeyboardAccess.h"
#include "control/KeyboardStatus.h"
#include "records/KeyboardRecords.h"
#include "state/SharedKeys.h"

#include <cstdint>
#include <functional>

namespace kb {

class KeyboardLogic;

class KeyboardControl final : public KeyboardAccess {
 public:
  // The number of key colour sets the keyboard keeps.
  static constexpr unsigned kColourSets = 4;

  // settle: waits until the logic has carried out every change published so far and says
  // whether its transfers went through; empty when changes are not waited for.
  // logic: the one to wait for backups and restores on; without it (in the window, whose
  // thread must not wait) they are refused.
  explicit KeyboardControl(std::function<bool()> settle = {}, KeyboardLogic* logic = nullptr);

  KeyboardStatus status() const;

  ControlAnswer status(bool json, std::string& text) override;
  ControlAnswer chooseProfile(unsigned profile) override;
  ControlAnswer chooseMode(unsigned mode) override;
  ControlAnswer chooseColourSet(unsigned set) override;
  // The current mode's foreground brightness (0 to 255), where its flags offer one.
  ControlAnswer setBrightness(unsigned value) override;
  // The current mode's foreground colour as 0xRRGGBB, where its flags offer one.
  ControlAnswer setColour(std::uint32_t rgb) override;
  ControlAnswer factoryReset() override;
  ControlAnswer backup(const std::string& file) override;
  ControlAnswer restore(const std::string& file, bool dryRun,
                        std::vector<std::string>& differences) override;

  // Runs on the dispatcher thread whenever the logic publishes the link state, or the current
  // profile.
  void onLinkState(std::function<void(LinkState)> changed);
  void onProfile(std::function<void(unsigned)> changed);

 private:
  LinkState linkState() const;
  // Done when edits may be sent, otherwise why not.
  ControlAnswer ready() const;
  ControlAnswer outOfRange(const char* what, unsigned value, unsigned count) const;
  // Publishes a choice of value among count when edits may be sent and it is in range.
  ControlAnswer choose(const char* what, unsigned value, unsigned count,
                       const std::function<void()>& publish);
  // Changes the current mode's settings where `flag` allows.
  ControlAnswer editSettings(ModeFlag flag, const char* refusal,
                             const std::function<void(_reg_mode_t&)>& edit);
  // Waits for the logic when there is a settle step.
  ControlAnswer finish();

  std::function<bool()> settle_;
  KeyboardLogic* logic_ = nullptr;
  SharedKeys keys_{false};
  CustomIndexValue customIndex_;
  KeyCodesValue keyCodes_;
  DeviceInfoValue deviceInfo_;
};

}  // namespace kb
