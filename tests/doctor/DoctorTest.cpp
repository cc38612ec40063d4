// `kbconf doctor` on device chains that umockdev fakes in sysfs, with udev's rule folders and
// database and /proc stood in for by temporary folders. Runs under umockdev-wrapper; each
// examination runs as a user without special rights, as root opens any node.
#include "doctor/Doctor.h"
#include "support/TempFolder.h"
#include "support/Unprivileged.h"
#include "system/TestbedTest.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kb {
namespace {

namespace fs = std::filesystem;

// Report descriptors: a vendor-defined collection, and a plain keyboard's.
const std::string kVendorDescriptor("\x06\x00\xff\x09\x01\xa1\x01\xc0", 8);
const std::string kKeyboardDescriptor("\x05\x01\x09\x06\xa1\x01\xc0", 7);

// kTagged holds "uaccess" both as a tag the node was given and as a current one. kUntagged has no
// "uaccess" at all. The cases below also mix these, for example "uaccess" given but not current.
constexpr const char* kTagged = "G:seat\nG:uaccess\nQ:seat\nQ:uaccess\n";
constexpr const char* kUntagged = "G:seat\nQ:seat\n";

// None writes no rule file. Uaccess copies the shipped rule into the usr-lib folder. NoUaccess
// copies it with its uaccess tag swapped for a file mode. HiddenByEmptyEtcRule copies it as well,
// plus an empty file of the same name in the etc folder, which the doctor must treat as hiding it.
enum class Rule { None, Uaccess, NoUaccess, HiddenByEmptyEtcRule };

// The defaults describe a keyboard that can be used: one default device, a node any user can open,
// a rule with uaccess and a tagged database record. Each case overrides only the fields that
// differ, through designated initializers.
struct Scene {
  std::vector<FakeHidDevice> devices{FakeHidDevice{}};  // the first is examined
  bool node = true;
  mode_t nodeMode = 0666;
  Rule rule = Rule::Uaccess;
  // udev's database entry of the node ("G:" every tag it was given, "Q:" its current ones);
  // none when null.
  const char* udevRecord = kTagged;
  const char* holder = nullptr;  // command name of another process holding the node
  const char* serial = nullptr;  // the serial number every USB device carries
};

// code stays -1 until the unprivileged run has returned.
struct Examination {
  int code = -1;
  std::string output;
  std::string node;  // "/dev/hidrawN" of the first device
};

// Reads the whole file in binary mode, so the rule text and the report keep their bytes unchanged.
std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces every occurrence and resumes the search after the inserted text, so a replacement that
// contains `from` is not scanned again. Example: "{node} open" with "{node}" → "/dev/hidraw0"
// gives "/dev/hidraw0 open".
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
    text.replace(at, from.size(), to), at += to.size();
  return text;
}

class DoctorTest : public TestbedTest {
 protected:
  // Points the doctor at umockdev's faked sysfs and dev trees and at temporary folders for proc,
  // udev's database and three rule folders, listed in the order etc, run, usr-lib.
  void SetUp() override {
    TestbedTest::SetUp();
    // Set by umockdev-wrapper, under which this test runs.
    umockdev_ = std::getenv("UMOCKDEV_DIR");
    // The unprivileged examination must reach the faked trees.
    fs::permissions(umockdev_, fs::perms(0755));
    fs::permissions(folder_.path(), fs::perms(0755));
    roots_.sysfs = umockdev_ / "sys";
    roots_.dev = umockdev_ / "dev";
    roots_.proc = folder_ / "proc";
    roots_.udevData = folder_ / "udev";
    roots_.rules = {folder_ / "etc", folder_ / "run", folder_ / "usr-lib"};
    for (const fs::path& folder : roots_.rules) fs::create_directories(folder);
    fs::create_directories(roots_.udevData / "data");
    // A process with other files open, which is not to be named.
    fs::create_directories(roots_.proc / "4100/fd");
    fs::create_symlink("/dev/null", roots_.proc / "4100/fd/3");
    std::ofstream(roots_.proc / "4100/comm") << "bash\n";
  }

  // Sets the scene up, then examines it without privileges.
  Examination examine(const Scene& scene, DoctorOptions options = {}) {
    // Plugs every device in the scene; the node of the first one plugged becomes the examined
    // node.
    Examination result;
    for (const FakeHidDevice& device : scene.devices) {
      const std::string node = plug(device).node;
      if (result.node.empty()) result.node = node;
    }
    // The serial goes only into USB device folders that have idVendor, which lets the report test
    // check that the doctor keeps it out.
    if (scene.serial)
      for (const auto& usb : fs::directory_iterator(roots_.sysfs / "bus/usb/devices"))
        if (fs::exists(usb.path() / "idVendor"))
          std::ofstream(usb.path() / "serial") << scene.serial;
    // Strips "/dev/" to get "hidrawN". The udev record name then drops "hidraw" as well:
    // "/dev/hidraw4" gives "hidraw4" and the record "c243:4".
    const std::string name = result.node.substr(5);
    const fs::path file = roots_.dev / name;
    if (!scene.node) fs::remove(file);
    // nodeMode 0 leaves the node openable by root alone. The examination runs without privileges,
    // so it gets "Permission denied".
    if (scene.node) fs::permissions(file, fs::perms(scene.nodeMode));
    if (scene.udevRecord)
      std::ofstream(roots_.udevData / "data" / ("c243:" + name.substr(6))) << scene.udevRecord;
    // KBCONF_UDEV_RULE names the rule file as shipped. The scene copies it, or its altered form,
    // into the usr-lib folder.
    const std::string rule = readFile(KBCONF_UDEV_RULE);
    if (scene.rule == Rule::Uaccess || scene.rule == Rule::HiddenByEmptyEtcRule)
      std::ofstream(folder_ / "usr-lib/70-kbconf.rules") << rule;
    if (scene.rule == Rule::NoUaccess)
      std::ofstream(folder_ / "usr-lib/70-kbconf.rules")
          << replaced(rule, "TAG+=\"uaccess\"", "MODE=\"0660\"");
    if (scene.rule == Rule::HiddenByEmptyEtcRule) std::ofstream(folder_ / "etc/70-kbconf.rules");
    // Fakes a second process, 4242, whose descriptor 7 links to the node and whose comm holds the
    // holder's name.
    if (scene.holder) {
      fs::create_directories(roots_.proc / "4242/fd");
      fs::create_symlink(result.node, roots_.proc / "4242/fd/7");
      std::ofstream(roots_.proc / "4242/comm") << scene.holder << "\n";
    }
    options.roots = roots_;
    // Only the exit code comes back from runWithoutPrivileges, so the doctor's output travels
    // through this pipe. 99 marks a write that did not carry the whole text.
    int pipeEnds[2];
    EXPECT_EQ(::pipe(pipeEnds), 0);
    result.code = test::runWithoutPrivileges([&] {
      std::ostringstream out;
      const int code = runDoctor(out, out, options);
      const std::string text = out.str();
      if (::write(pipeEnds[1], text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        return 99;
      return code;
    });
    ::close(pipeEnds[1]);
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
      result.output.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    return result;
  }

  test::TempFolder folder_;
  fs::path umockdev_;
  DoctorRoots roots_;
};

// Exit code 0 means the keyboard can be used, 3 means it is not found and 4 means it cannot be
// opened. Every "said" line must appear in the output with "{node}" filled in, and no "unsaid"
// text may appear.
TEST_F(DoctorTest, SaysStepByStepWhatKeepsTheKeyboardFromBeingUsed) {
  const FakeHidDevice vendorDevice{0x046d, 0xc52b, 3, nullptr, -1, kVendorDescriptor};
  const FakeHidDevice plainKeyboard{0x046d, 0xc077, 3, nullptr, -1, kKeyboardDescriptor};
  const FakeHidDevice otherProduct{0x1209, 0x0002, 0};
  const FakeHidDevice typingOnly{0x1209, 0x0001, 0};
  struct Case {
    const char* what;
    Scene scene;
    int code;
    std::vector<std::string> said;  // "{node}" stands for the examined node
    std::vector<std::string> unsaid;
  };
  // Where the node does not open, a missing rule or tag is a FAIL. In the last case the node
  // opens, so the same findings drop to WARN and the exit code stays 0.
  const Case cases[] = {
      {"usable keyboard",
       {},
       0,
       {"  ok    USB device 1209:0001 is connected (at 1-",
        "  ok    It has the configuration interface 3, with the node {node}.",
        "  ok    This user can open {node} for reading and writing.", "  ok    The udev rule ",
        " names the keyboard and tags it \"uaccess\".",
        "  ok    udev has tagged {node} \"uaccess\".", "  ok    No other process has {node} open",
        "The keyboard can be used."},
       {"FAIL", "WARN", "bash"}},
      {"no keyboard: the devices with a vendor-defined interface 3 are listed",
       {.devices = {vendorDevice, plainKeyboard, otherProduct}},
       3,
       {"  FAIL  No USB device 1209:0001 is connected.",
        "HID devices with a vendor-defined interface 3:", "046d:c52b at 1-",
        "kbconf finds no keyboard (exit 3)."},
       {"046d:c077", "1209:0002"}},
      {"no keyboard and no vendor-defined interface",
       {.devices = {plainKeyboard}},
       3,
       {"No HID device has a vendor-defined interface 3."},
       {"046d:c077"}},
      {"the keyboard without its configuration interface",
       {.devices = {typingOnly}},
       3,
       {"  FAIL  It shows no interface 3, which carries its settings."},
       {}},
      {"node missing",
       {.node = false},
       4,
       {"  FAIL  {node} does not exist.", "The keyboard is there but cannot be opened (exit 4)."},
       {}},
      {"node not openable although rule and tag are in place",
       {.nodeMode = 0},
       4,
       {"  FAIL  This user cannot open {node}: Permission denied.", "not to a remote login (ssh)",
        "  ok    The udev rule ", "  ok    udev has tagged {node}"},
       {}},
      {"rule missing",
       {.nodeMode = 0, .rule = Rule::None, .udevRecord = kUntagged},
       4,
       {"  FAIL  No udev rule names 1209:0001 in ", "to /etc/udev/rules.d, then run: sudo udevadm"},
       {}},
      {"rule hidden by an empty file of the same name in an earlier folder",
       {.nodeMode = 0, .rule = Rule::HiddenByEmptyEtcRule},
       4,
       {"  FAIL  No udev rule names 1209:0001 in "},
       {}},
      {"rule without uaccess",
       {.nodeMode = 0, .rule = Rule::NoUaccess, .udevRecord = kUntagged},
       4,
       {"names the keyboard but does not tag it \"uaccess\".",
        "  FAIL  udev has not tagged {node} \"uaccess\"."},
       {}},
      {"node not tagged",
       {.nodeMode = 0, .udevRecord = kUntagged},
       4,
       {"  ok    The udev rule ", "  FAIL  udev has not tagged {node} \"uaccess\"."},
       {}},
      {"node tagged once, no longer by the current rules",
       {.nodeMode = 0, .udevRecord = "G:seat\nG:uaccess\nQ:seat\n"},
       4,
       {"  FAIL  udev has not tagged {node} \"uaccess\"."},
       {}},
      {"udev that writes no current tags",
       {.nodeMode = 0, .udevRecord = "G:uaccess\n"},
       4,
       {"  ok    udev has tagged {node} \"uaccess\"."},
       {}},
      {"udev has no record of the node",
       {.nodeMode = 0, .udevRecord = nullptr},
       4,
       {"  FAIL  udev has no record of {node}."},
       {}},
      {"held by another process",
       {.holder = "openrgb"},
       0,
       {"  WARN  Other processes have {node} open: openrgb (process 4242).",
        "The keyboard can be used."},
       {"bash", "4100"}},
      {"rule missing while the node opens: a warning",
       {.rule = Rule::None, .udevRecord = kUntagged},
       0,
       {"  WARN  No udev rule names 1209:0001", "  WARN  udev has not tagged {node}",
        "The keyboard can be used."},
       {"FAIL"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Examination run = examine(c.scene);
    EXPECT_EQ(run.code, c.code) << run.output;
    for (const std::string& said : c.said)
      EXPECT_NE(run.output.find(replaced(said, "{node}", run.node)), std::string::npos)
          << "missing: " << said << "\n"
          << run.output;
    for (const std::string& unsaid : c.unsaid)
      EXPECT_EQ(run.output.find(unsaid), std::string::npos) << "said: " << unsaid << "\n"
                                                            << run.output;
    // Cases share one fixture, so TearDown is called by hand, and the rule, udev data and
    // process-4242 folders are emptied. Each case then starts from what SetUp left. Process 4100
    // is kept on purpose.
    TearDown();
    for (const fs::path& folder : roots_.rules)
      for (const auto& entry : fs::directory_iterator(folder)) fs::remove(entry.path());
    for (const auto& entry : fs::directory_iterator(roots_.udevData / "data"))
      fs::remove(entry.path());
    fs::remove_all(roots_.proc / "4242");
  }
}

// The report must hold the versions and the console output up to the line that names the report
// file. It must not hold the serial, the home path, its owner folder name, the running user's
// login name or "nobody".
TEST_F(DoctorTest, ReportCarriesVersionsAndTheExaminationButNothingPersonal) {
  const fs::path home = folder_ / "home/kbconf-owner";
  fs::create_directories(home);
  // Both folders are opened to everyone so the unprivileged examination can write the report
  // there.
  fs::permissions(folder_ / "home", fs::perms(0777));
  fs::permissions(home, fs::perms(0777));
  const passwd* user = ::getpwuid(::geteuid());
  ASSERT_NE(user, nullptr);

  DoctorOptions options;
  options.report = home / "doctor.txt";
  options.qtVersion = "6.4.2";
  // A serial is set only so that its absence from the report can be checked.
  const Examination run = examine({.serial = "SN-7A3F9C2E"}, options);
  ASSERT_EQ(run.code, 0) << run.output;
  const std::string report = readFile(home / "doctor.txt");
  for (const std::string& expected :
       {std::string("kbconf doctor report"), std::string("\nkbconf "), std::string("\nQt 6.4.2\n"),
        std::string("\nkernel Linux "), run.output.substr(0, run.output.find("The report is in"))})
    EXPECT_NE(report.find(expected), std::string::npos) << expected << "\n" << report;
  for (const std::string& personal :
       {std::string("SN-7A3F9C2E"), home.string(), std::string("kbconf-owner"),
        std::string(user->pw_name), std::string("nobody")})
    EXPECT_EQ(report.find(personal), std::string::npos) << personal << "\n" << report;
}

// The report's folder does not exist, so the file cannot be created. The examination itself still
// runs, but the exit code must be kDoctorReportRefused and the output must name the failure.
TEST_F(DoctorTest, AReportThatCannotBeWrittenEndsWithTheFileExitCode) {
  DoctorOptions options;
  options.report = folder_ / "no such folder/doctor.txt";
  const Examination run = examine({}, options);
  EXPECT_EQ(run.code, kDoctorReportRefused) << run.output;
  EXPECT_NE(run.output.find("kbconf: cannot write the report to "), std::string::npos)
      << run.output;
}

}  // namespace
}  // namespace kb
