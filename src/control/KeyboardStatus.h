#pragma once

#include "records/KeyboardRecords.h"
#include "records/LinkState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kb {

// What a status request shows of the keyboard. Everything but the link state and the
// identity is empty (or 0) unless the keyboard is connected.
struct KeyboardStatus {
  struct Mode {
    std::string name;
    std::uint16_t flags = 0;  // ModeFlag bits
  };

  LinkState link = LinkState::Absent;
  unsigned vendorId = 0;
  unsigned productId = 0;
  unsigned macroSlotCount = 0;
  std::vector<std::string> profiles;
  unsigned currentProfile = 0;
  std::vector<Mode> modes;
  unsigned currentMode = 0;
  _reg_mode_t settings{};  // the current mode's
  int colourSet = 0;
  std::vector<macro_code_t> keyCodes;
};

// The link state's name in the status output: "connected", "absent", "no-permission",
// "not-answering" or "connecting".
const char* linkStateName(LinkState state);

// The status as people read it, and as the stable JSON document of `status --json` (its
// "version" field counts incompatible changes of the document).
std::string statusText(const KeyboardStatus& status);
std::string statusJson(const KeyboardStatus& status);

// The document's version.
inline constexpr int kStatusJsonVersion = 1;

}  // namespace kb
