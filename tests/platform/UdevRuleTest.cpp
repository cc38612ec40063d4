// The udev rule, evaluated by a small checker against the device chains that the kernel
// shows for the keyboard's interfaces: the seat's user gets the configuration interface's
// hidraw node, never the typing interface's.
#include "device/KeyboardIdentity.h"

#include <gtest/gtest.h>

#include <fnmatch.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace kb {
namespace {

// One device of a chain as udev sees it: the device first, then its parents upwards.
struct SysDevice {
  std::string subsystem;
  std::string kernel;
  std::map<std::string, std::string> attributes;
};
using DeviceChain = std::vector<SysDevice>;

struct RuleKey {
  std::string name;  // SUBSYSTEM, KERNEL, ATTRS, KERNELS, SUBSYSTEMS, GOTO, LABEL, TAG
  std::string attribute;
  std::string op;
  std::string value;
};
using Rule = std::vector<RuleKey>;

std::vector<Rule> readRules(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read " + path);
  static const std::regex keyPattern(
      R"(\s*([A-Z]+)(?:\{([^}]*)\})?\s*(==|!=|\+=|=)\s*"([^"]*)\"\s*(,|$))");
  std::vector<Rule> rules;
  for (std::string line; std::getline(file, line);) {
    if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') continue;
    Rule rule;
    for (std::sregex_iterator it(line.begin(), line.end(), keyPattern), end; it != end; ++it)
      rule.push_back({(*it)[1], (*it)[2], (*it)[3], (*it)[4]});
    if (rule.empty()) throw std::runtime_error("unreadable rule: " + line);
    rules.push_back(rule);
  }
  return rules;
}

bool globMatches(const std::string& pattern, const std::string& text) {
  return fnmatch(pattern.c_str(), text.c_str(), 0) == 0;
}

bool keyMatches(const RuleKey& key, const SysDevice& device) {
  std::string actual;
  if (key.name == "SUBSYSTEM" || key.name == "SUBSYSTEMS")
    actual = device.subsystem;
  else if (key.name == "KERNEL" || key.name == "KERNELS")
    actual = device.kernel;
  else if (key.name == "ATTRS") {
    const auto found = device.attributes.find(key.attribute);
    if (found == device.attributes.end()) return false;
    actual = found->second;
  } else {
    throw std::runtime_error("the checker does not know the key " + key.name);
  }
  return globMatches(key.value, actual) == (key.op == "==");
}

bool isParentKey(const RuleKey& key) {
  return key.name == "ATTRS" || key.name == "KERNELS" || key.name == "SUBSYSTEMS";
}

// Whether every match key of the rule holds: device keys on the device itself, the parent
// keys all on one and the same device of the chain, as udev requires.
bool ruleMatches(const Rule& rule, const DeviceChain& chain) {
  std::vector<RuleKey> parentKeys;
  for (const RuleKey& key : rule) {
    if (key.op != "==" && key.op != "!=") continue;
    if (!isParentKey(key)) {
      if (!keyMatches(key, chain.front())) return false;
    } else if (key.op != "==") {
      throw std::runtime_error("the checker does not know " + key.op + " on " + key.name);
    } else {
      parentKeys.push_back(key);
    }
  }
  if (parentKeys.empty()) return true;
  for (const SysDevice& device : chain) {
    bool all = true;
    for (const RuleKey& key : parentKeys) all = all && keyMatches(key, device);
    if (all) return true;
  }
  return false;
}

// The tags the rules give the first device of the chain.
std::set<std::string> tagsFor(const std::vector<Rule>& rules, const DeviceChain& chain) {
  std::set<std::string> tags;
  for (std::size_t i = 0; i < rules.size(); ++i) {
    const Rule& rule = rules[i];
    if (rule.size() == 1 && rule.front().name == "LABEL") continue;
    if (!ruleMatches(rule, chain)) continue;
    std::string jump;
    for (const RuleKey& key : rule) {
      if (key.name == "TAG" && key.op == "+=") tags.insert(key.value);
      if (key.name == "GOTO") jump = key.value;
      if (key.name == "TAG" && key.op != "+=") throw std::runtime_error("unknown TAG operation");
    }
    if (jump.empty()) continue;
    std::size_t label = i + 1;
    while (label < rules.size() &&
           !(rules[label].front().name == "LABEL" && rules[label].front().value == jump))
      ++label;
    if (label == rules.size()) throw std::runtime_error("no label " + jump);
    i = label;
  }
  return tags;
}

std::string hex4(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%04x", value);
  return text;
}

// The chain of a hidraw node of a USB HID interface, as sysfs shows it.
DeviceChain hidrawChain(unsigned vendor, unsigned product, unsigned interfaceNumber) {
  char number[4];
  std::snprintf(number, sizeof number, "%02x", interfaceNumber);
  return {
      {"hidraw", "hidraw4", {{"dev", "243:4"}}},
      {"hid", "0003:" + hex4(vendor) + ":" + hex4(product) + ".0007", {{"country", "00"}}},
      {"usb", "1-2:1." + std::to_string(interfaceNumber), {{"bInterfaceNumber", number}}},
      {"usb", "1-2", {{"idVendor", hex4(vendor)}, {"idProduct", hex4(product)}}},
      {"usb", "usb1", {{"idVendor", "1d6b"}, {"idProduct", "0002"}}},
  };
}

TEST(UdevRule, GrantsTheConfigurationInterfaceOnly) {
  const std::vector<Rule> rules = readRules(KBCONF_UDEV_RULE);
  struct Case {
    const char* what;
    DeviceChain chain;
    bool granted;
  };
  DeviceChain interfaceItself = hidrawChain(kKeyboardVendorId, kKeyboardProductId, 3);
  interfaceItself.erase(interfaceItself.begin(), interfaceItself.begin() + 2);
  const Case cases[] = {
      {"configuration interface",
       hidrawChain(kKeyboardVendorId, kKeyboardProductId, kKeyboardInterface), true},
      {"typing interface", hidrawChain(kKeyboardVendorId, kKeyboardProductId, 0), false},
      {"another interface", hidrawChain(kKeyboardVendorId, kKeyboardProductId, 1), false},
      {"another vendor", hidrawChain(0x046d, kKeyboardProductId, 3), false},
      {"another product", hidrawChain(kKeyboardVendorId, 0x0002, 3), false},
      {"the USB interface itself", interfaceItself, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tagsFor(rules, c.chain).contains("uaccess"), c.granted) << c.what;
}

}  // namespace
}  // namespace kb
