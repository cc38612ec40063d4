/*
 * Builds the ordered list of doctor steps. examineKeyboard reads the USB tree, picks the keyboard
 * and checks its configuration interface and hidraw node, then examineNode checks access, the udev
 * rule, udev's tag and other holders. The rule and tag checks are blocking only when the node
 * cannot be opened; otherwise they merely warn. Order matters because the doctor's exit code comes
 * from the first Failed step.
 */
#include "doctor/DoctorSteps.h"

#include "device/KeyboardIdentity.h"
#include "doctor/NodeHolders.h"
#include "doctor/UdevRules.h"
#include "doctor/UsbTree.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace kb {
namespace {

namespace fs = std::filesystem;

// Appended to several pieces of advice so each one ends with the same command.
const std::string kReloadRules =
    "sudo udevadm control --reload && sudo udevadm trigger --subsystem-match=hidraw";

std::string keyboardId() { return usbIdText(kKeyboardVendorId, kKeyboardProductId); }

// sysfs ids are read as unsigned, so the signed identity constants are cast to compare.
bool isKeyboard(const SysfsUsbDevice& device) {
  return device.vendor == static_cast<unsigned>(kKeyboardVendorId) &&
         device.product == static_cast<unsigned>(kKeyboardProductId);
}

const SysfsUsbInterface* configurationInterface(const SysfsUsbDevice& device) {
  const auto found = std::find_if(
      device.interfaces.begin(), device.interfaces.end(),
      [](const SysfsUsbInterface& interface) { return interface.number == kKeyboardInterface; });
  // The pointer points into device.interfaces and stays valid only while that device's vector
  // lives.
  return found == device.interfaces.end() ? nullptr : &*found;
}

// The lines that list the HID devices with a vendor-defined interface 3: what an owner's
// keyboard may report as its ids when they are not the ones this build serves.
std::vector<std::string> vendorInterfaces(const std::vector<SysfsUsbDevice>& devices) {
  std::vector<std::string> lines;
  for (const SysfsUsbDevice& device : devices) {
    const SysfsUsbInterface* interface = configurationInterface(device);
    if (!interface) continue;
    for (const SysfsHidNode& node : interface->nodes)
      if (node.vendorDefined.value_or(true)) {
        lines.push_back(usbIdText(device.vendor, device.product) + " at " + device.name +
                        " (/dev/" + node.name + ")");
        break;
      }
  }
  // With nothing found, the single line replaces the header, so the output never shows a header
  // over an empty list.
  if (lines.empty()) return {"No HID device has a vendor-defined interface 3."};
  lines.insert(lines.begin(), "HID devices with a vendor-defined interface 3:");
  return lines;
}

DoctorStep passed(std::string finding) {
  // Passed steps carry exit code 0, no details and no advice.
  return {StepState::Passed, std::move(finding), {}, {}, 0};
}

// A step that fails with `code`, or only warns when the keyboard can be opened anyway.
DoctorStep problem(bool blocking, int code, std::string finding, std::string advice) {
  // A warning carries exit code 0, so firstFailure never picks it.
  return {blocking ? StepState::Failed : StepState::Warned,
          std::move(finding),
          {},
          std::move(advice),
          blocking ? code : 0};
}

std::string folderList(const std::vector<fs::path>& folders) {
  std::string text;
  for (std::size_t i = 0; i < folders.size(); ++i)
    text += (i == 0 ? "" : i + 1 == folders.size() ? " or " : ", ") + folders[i].string();
  return text;
}

// Whether a udev rule names the keyboard and tags its node "uaccess".
DoctorStep ruleStep(const DoctorRoots& roots, bool blocking) {
  const auto rule = findKeyboardRule(roots.rules, kKeyboardVendorId, kKeyboardProductId);
  // A missing rule and a rule without the tag both report kDoctorNoAccess, since either one keeps
  // the user from the node.
  if (!rule)
    return problem(blocking, kDoctorNoAccess,
                   "No udev rule names " + keyboardId() + " in " + folderList(roots.rules) + ".",
                   "Copy kbconf's rule 70-kbconf.rules (cmake --install puts it in lib/udev/"
                   "rules.d under the install prefix) to /etc/udev/rules.d, then run: " +
                       kReloadRules);
  if (!rule->tagsUaccess)
    return problem(blocking, kDoctorNoAccess,
                   "The udev rule " + rule->file.string() +
                       " names the keyboard but does not tag it \"uaccess\".",
                   "Replace it with kbconf's rule 70-kbconf.rules, then run: " + kReloadRules);
  return passed("The udev rule " + rule->file.string() +
                " names the keyboard and tags it \"uaccess\".");
}

// Whether udev has given the node the "uaccess" tag.
DoctorStep tagStep(const DoctorRoots& roots, const std::string& node, const SysfsHidNode& sysfs,
                   bool blocking) {
  const auto tags = udevNodeTags(roots.udevData, sysfs.devNumber);
  // nullopt means udev's database has no file for the node's device number, as opposed to a file
  // that merely lacks the tag.
  if (!tags)
    return problem(blocking, kDoctorNoAccess, "udev has no record of " + node + ".",
                   "Check that systemd-udevd runs, then unplug the keyboard and plug it in "
                   "again.");
  if (std::find(tags->begin(), tags->end(), "uaccess") == tags->end())
    return problem(blocking, kDoctorNoAccess, "udev has not tagged " + node + " \"uaccess\".",
                   "With the rule in place, run: " + kReloadRules +
                       " (or unplug the keyboard and plug it in again).");
  return passed("udev has tagged " + node + " \"uaccess\".");
}

// 0 when the node opens for reading and writing, else the error.
int openError(const fs::path& file) {
  // O_NONBLOCK keeps the open from waiting on the device; the descriptor is closed at once because
  // only the permission is being tested.
  const int fd = ::open(file.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  // errno is returned before close can overwrite it.
  if (fd < 0) return errno;
  ::close(fd);
  return 0;
}

DoctorStep holderStep(const DoctorRoots& roots, const std::string& node) {
  // The doctor's own pid is excluded so its own descriptors never count.
  const NodeHolderScan scan = findNodeHolders(roots.proc, node, static_cast<int>(::getpid()));
  const std::string unseen =
      scan.partial ? " (the processes of other users could not be looked at)" : "";
  // The partial note is kept even on a pass, since other users' holders could not be seen.
  if (scan.holders.empty()) return passed("No other process has " + node + " open" + unseen + ".");
  std::string names;
  for (const NodeHolder& holder : scan.holders)
    names += (names.empty() ? "" : ", ") + holder.command + " (process " +
             std::to_string(holder.pid) + ")";
  // Holders only ever warn, with exit code 0, because the node can still be opened with them
  // present.
  return {StepState::Warned,
          "Other processes have " + node + " open: " + names + unseen + ".",
          {},
          "Two programs that change the keyboard's settings get in each other's way: close the "
          "other one if the keyboard does not answer or loses changes. A running kbconf window "
          "is not in the way; commands go through it."};
}

// The steps from the node on: access, the rule, its tag and other holders.
void examineNode(const DoctorRoots& roots, const SysfsHidNode& sysfs,
                 std::vector<DoctorStep>& steps) {
  // node is the name shown to the user, while file is resolved under roots.dev, which may be a
  // test folder.
  const std::string node = "/dev/" + sysfs.name;
  const fs::path file = roots.dev / sysfs.name;
  std::error_code error;
  if (!fs::exists(file, error)) {
    // Without a node there is nothing to open or to look up in udev. Only the rule is still
    // checked, as blocking, before returning.
    steps.push_back(problem(true, kDoctorNoAccess, node + " does not exist.",
                            "udev did not make the node: check that systemd-udevd runs, then "
                            "unplug the keyboard and plug it in again."));
    steps.push_back(ruleStep(roots, true));
    return;
  }
  const int opened = openError(file);
  if (opened == 0) {
    steps.push_back(passed("This user can open " + node + " for reading and writing."));
  } else {
    steps.push_back(problem(
        true, kDoctorNoAccess, "This user cannot open " + node + ": " + std::strerror(opened) + ".",
        "The steps below say what is missing. The \"uaccess\" tag gives access to the user "
        "logged in at the machine's seat only, not to a remote login (ssh) or another user "
        "(su)."));
  }
  // Blocking only when the open failed: with access already working, a missing rule or tag is
  // reported as a warning.
  steps.push_back(ruleStep(roots, opened != 0));
  steps.push_back(tagStep(roots, node, sysfs, opened != 0));
  steps.push_back(holderStep(roots, node));
}

}  // namespace

std::vector<DoctorStep> examineKeyboard(const DoctorRoots& roots) {
  // devices must outlive the keyboards pointers, which point into it.
  const std::vector<SysfsUsbDevice> devices = readUsbDevices(roots.sysfs);
  std::vector<const SysfsUsbDevice*> keyboards;
  for (const SysfsUsbDevice& device : devices)
    if (isKeyboard(device)) keyboards.push_back(&device);

  std::vector<DoctorStep> steps;
  if (keyboards.empty()) {
    // The details list vendor-defined interface 3 devices so an owner can spot the keyboard under
    // other ids. The rule step that follows is blocking, but this step's code 3 comes first.
    steps.push_back({StepState::Failed, "No USB device " + keyboardId() + " is connected.",
                     vendorInterfaces(devices),
                     "Plug the keyboard in, directly rather than through a switch or a dock. If "
                     "it is listed above with other ids, this kbconf was built for another "
                     "model: build it with KBCONF_VENDOR_ID and KBCONF_PRODUCT_ID set to them.",
                     kDoctorNoKeyboard});
    steps.push_back(ruleStep(roots, true));
    return steps;
  }
  // The first keyboard whose configuration interface has a node, else the first one.
  const SysfsUsbDevice* keyboard = keyboards.front();
  // Several devices may carry the keyboard's ids. For example, if the first has no node and the
  // second does, the second is examined.
  for (const SysfsUsbDevice* candidate : keyboards) {
    const SysfsUsbInterface* interface = configurationInterface(*candidate);
    if (interface && !interface->nodes.empty()) {
      keyboard = candidate;
      break;
    }
  }
  steps.push_back(
      passed("USB device " + keyboardId() + " is connected (at " + keyboard->name + ")."));
  const SysfsUsbInterface* interface = configurationInterface(*keyboard);
  // Reached only when no candidate had interface 3 with a node; the first keyboard is then
  // reported as it stands.
  if (!interface) {
    steps.push_back(problem(true, kDoctorNoKeyboard,
                            "It shows no interface 3, which carries its settings.",
                            "Unplug the keyboard and plug it in again. If the interface stays "
                            "away, the device may be another model that carries the same ids."));
    return steps;
  }
  if (interface->nodes.empty()) {
    steps.push_back(problem(true, kDoctorNoKeyboard, "Its interface 3 has no hidraw node.",
                            "The kernel's HID driver has not taken the interface: unplug the "
                            "keyboard, plug it in again and look for errors in `sudo dmesg`."));
    return steps;
  }
  // Only the first node is examined when the interface has several.
  const SysfsHidNode& node = interface->nodes.front();
  steps.push_back(
      passed("It has the configuration interface 3, with the node /dev/" + node.name + "."));
  examineNode(roots, node, steps);
  return steps;
}

}  // namespace kb
