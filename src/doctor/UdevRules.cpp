#include "doctor/UdevRules.h"

#include "doctor/UsbTree.h"

#include <cctype>
#include <fstream>
#include <map>
#include <system_error>

namespace kb {
namespace {

namespace fs = std::filesystem;

std::string lowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The rule files in effect: by name, the one of the earliest folder.
std::map<std::string, fs::path> ruleFilesInEffect(const std::vector<fs::path>& folders) {
  std::map<std::string, fs::path> files;
  for (const fs::path& folder : folders) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
      if (it->path().extension() == ".rules")
        files.emplace(it->path().filename().string(), it->path());
  }
  return files;
}

// What a rule file says about the ids: whether its rules (comments aside) quote both, and
// whether they tag "uaccess".
struct RuleText {
  bool namesIds = false;
  bool tagsUaccess = false;
};

RuleText readRule(const fs::path& file, const std::string& vendor, const std::string& product) {
  std::ifstream in(file);
  std::string line;
  bool vendorFound = false;
  bool productFound = false;
  RuleText text;
  while (std::getline(in, line)) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    line = lowerCase(line);
    vendorFound = vendorFound || line.find('"' + vendor + '"') != std::string::npos;
    productFound = productFound || line.find('"' + product + '"') != std::string::npos;
    text.tagsUaccess = text.tagsUaccess || line.find("\"uaccess\"") != std::string::npos;
  }
  text.namesIds = vendorFound && productFound;
  return text;
}

}  // namespace

std::optional<KeyboardRule> findKeyboardRule(const std::vector<fs::path>& folders, unsigned vendor,
                                             unsigned product) {
  std::optional<KeyboardRule> found;
  for (const auto& [name, file] : ruleFilesInEffect(folders)) {
    const RuleText text = readRule(file, usbIdHex(vendor), usbIdHex(product));
    if (text.namesIds && (!found || (text.tagsUaccess && !found->tagsUaccess)))
      found = KeyboardRule{file, text.tagsUaccess};
  }
  return found;
}

std::optional<std::vector<std::string>> udevNodeTags(const fs::path& udevData,
                                                     const std::string& devNumber) {
  std::ifstream in(udevData / "data" / ("c" + devNumber));
  if (devNumber.empty() || !in) return std::nullopt;
  // "G:" lines name every tag the device was ever given, "Q:" lines (where udev writes them)
  // the tags of its current rules.
  std::vector<std::string> everTagged;
  std::vector<std::string> current;
  bool currentWritten = false;
  std::string line;
  while (std::getline(in, line)) {
    if (line.starts_with("G:")) everTagged.push_back(line.substr(2));
    if (line.starts_with("Q:")) {
      currentWritten = true;
      current.push_back(line.substr(2));
    }
  }
  return currentWritten ? current : everTagged;
}

}  // namespace kb
