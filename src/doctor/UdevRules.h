#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kb {

// What udev makes of the keyboard: the rule that names it among the rule folders udev reads,
// and the tags udev's database holds for its node.

struct KeyboardRule {
  std::filesystem::path file;  // the rule file in effect that names the keyboard's ids
  bool tagsUaccess = false;    // and gives its node the "uaccess" tag
};

// The rule file that names vendor:product, among the files udev takes from `folders` (given
// first to last in udev's order: a file of the same name in an earlier folder hides the later
// ones); the one that tags "uaccess" when several name it. Empty when none does.
std::optional<KeyboardRule> findKeyboardRule(const std::vector<std::filesystem::path>& folders,
                                             unsigned vendor, unsigned product);

// The tags udev's database (udevData, usually /run/udev) holds for the character device
// devNumber ("243:4"); empty when udev has no record of it.
std::optional<std::vector<std::string>> udevNodeTags(const std::filesystem::path& udevData,
                                                     const std::string& devNumber);

}  // namespace kb
