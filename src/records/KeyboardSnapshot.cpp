/*
 * Builds readable texts for two checks on a KeyboardSnapshot: whether it agrees with itself, and
 * whether it fits the keyboard another snapshot was read from. Each check runs a fixed chain of
 * small tests that each return a message or nothing, and stops at the first message. The order of
 * the chain therefore decides which problem is reported when several exist. Table sizes come
 * before device counts and selections.
 */
#include "records/KeyboardSnapshot.h"

#include "records/HexText.h"

namespace kb {
namespace {

// Joins the hexWord texts of the vendor and product ids with a colon.
std::string idText(const KeyboardSnapshot::Identity& identity) {
  return hexWord(identity.vendorId) + ":" + hexWord(identity.productId);
}

// For example, ("the list of modes", 3, 4) gives "the list of modes has 3 entries instead of 4";
// equal sizes give nothing.
std::optional<std::string> sizeMismatch(const char* what, std::size_t size, unsigned wanted) {
  if (size == wanted) return std::nullopt;
  return std::string(what) + " has " + std::to_string(size) + " entries instead of " +
         std::to_string(wanted);
}

// Checks modes, profiles, each profile's registers against the mode count, colour sets, each set
// against colourKeys, key codes, then macro slots. A wrong profile or colour set count is reported
// before any per-entry size.
std::optional<std::string> tableInconsistency(const KeyboardSnapshot& s) {
  const KeyboardSnapshot::Geometry& g = s.geometry;
  if (auto m = sizeMismatch("the list of modes", s.modes.size(), g.modes)) return m;
  if (auto m = sizeMismatch("the list of profiles", s.profiles.size(), g.profiles)) return m;
  for (std::size_t p = 0; p < s.profiles.size(); ++p) {
    const std::string name = "profile " + std::to_string(p);
    // name outlives the call, and sizeMismatch copies the text into its result.
    if (auto m = sizeMismatch(name.c_str(), s.profiles[p].registers.size(), g.modes)) return m;
  }
  if (auto m = sizeMismatch("the list of colour sets", s.colourSets.size(), g.colourSets)) return m;
  for (std::size_t set = 0; set < s.colourSets.size(); ++set) {
    const std::string name = "colour set " + std::to_string(set);
    if (auto m = sizeMismatch(name.c_str(), s.colourSets[set].size(), g.colourKeys)) return m;
  }
  if (auto m = sizeMismatch("the key code table", s.keyCodes.size(), g.keys)) return m;
  return sizeMismatch("the list of macro slots", s.macroSlots.size(), g.macroSlots);
}

// For example, ("modes", 5, 4) gives "the device information counts 5 modes, the geometry 4".
std::optional<std::string> countInconsistency(const char* what, unsigned info, unsigned counted) {
  if (info == counted) return std::nullopt;
  return std::string("the device information counts ") + std::to_string(info) + " " + what +
         ", the geometry " + std::to_string(counted);
}

std::optional<std::string> selectionInconsistency(const char* what, unsigned selected,
                                                  unsigned count) {
  // With a count of 0, every selection is reported, because no index is below 0.
  if (selected < count) return std::nullopt;
  return std::string("the current ") + what + " " + std::to_string(selected) +
         " is not one of the " + std::to_string(count);
}

std::optional<std::string> geometryMismatch(const char* what, unsigned wanted, unsigned keyboard) {
  if (wanted == keyboard) return std::nullopt;
  return "the file is for a keyboard with " + std::to_string(wanted) + " " + what +
         ", this keyboard has " + std::to_string(keyboard);
}

}  // namespace

// The table sizes are checked first, so the later loop over profiles walks exactly
// geometry.profiles entries.
std::optional<std::string> describeInconsistency(const KeyboardSnapshot& s) {
  if (auto m = tableInconsistency(s)) return m;
  const KeyboardSnapshot::Geometry& g = s.geometry;
  if (auto m = countInconsistency("profiles", s.deviceInfo.profileCount, g.profiles)) return m;
  if (auto m = countInconsistency("modes", s.deviceInfo.modeCount, g.modes)) return m;
  if (auto m = countInconsistency("macro slots", s.deviceInfo.macroSlotCount, g.macroSlots))
    return m;
  if (auto m = selectionInconsistency("profile", s.currentProfile, g.profiles)) return m;
  for (const KeyboardSnapshot::Profile& profile : s.profiles) {
    if (auto m = selectionInconsistency("mode", profile.currentMode, g.modes)) return m;
  }
  return selectionInconsistency("colour set", s.currentColourSet, g.colourSets);
}

std::optional<std::string> describeMismatch(const KeyboardSnapshot& wanted,
                                            const KeyboardSnapshot& keyboard) {
  // Only identity and geometry are compared, never the table contents or the device information.
  // The geometry fields go in the order profiles, modes, keys, colourKeys, colourSets, macroSlots.
  if (wanted.identity != keyboard.identity)
    return "the file is for the keyboard " + idText(wanted.identity) + ", this keyboard is " +
           idText(keyboard.identity);
  const KeyboardSnapshot::Geometry& w = wanted.geometry;
  const KeyboardSnapshot::Geometry& k = keyboard.geometry;
  if (auto m = geometryMismatch("profiles", w.profiles, k.profiles)) return m;
  if (auto m = geometryMismatch("lighting modes", w.modes, k.modes)) return m;
  if (auto m = geometryMismatch("keys", w.keys, k.keys)) return m;
  if (auto m = geometryMismatch("key colours per set", w.colourKeys, k.colourKeys)) return m;
  if (auto m = geometryMismatch("colour sets", w.colourSets, k.colourSets)) return m;
  return geometryMismatch("macro slots", w.macroSlots, k.macroSlots);
}

}  // namespace kb
