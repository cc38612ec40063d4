#pragma once

#include "control/ExitCode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kb {

// The keyboard as a verb reaches it: through the running window, or opened by the command.
class KeyboardAccess {
 public:
  virtual ~KeyboardAccess() = default;

  // The status as text or as the JSON document, into `text`.
  virtual ControlAnswer status(bool json, std::string& text) = 0;
  virtual ControlAnswer chooseProfile(unsigned profile) = 0;
  virtual ControlAnswer chooseMode(unsigned mode) = 0;
  virtual ControlAnswer chooseColourSet(unsigned set) = 0;
  virtual ControlAnswer setBrightness(unsigned value) = 0;
  virtual ControlAnswer setColour(std::uint32_t rgb) = 0;
  virtual ControlAnswer factoryReset() = 0;
  // Saves everything the keyboard holds into the backup file at `file`.
  virtual ControlAnswer backup(const std::string& file) = 0;
  // Puts the backup file at `file` back (or, with dryRun, only compares): `differences` gets
  // what would change, or what reads back other than the file after writing.
  virtual ControlAnswer restore(const std::string& file, bool dryRun,
                                std::vector<std::string>& differences) = 0;
};

// A keyboard a command has reached, kept reachable (and owned) for as long as this lives.
class OpenKeyboard {
 public:
  virtual ~OpenKeyboard() = default;
  virtual KeyboardAccess& access() = 0;
};

}  // namespace kb
