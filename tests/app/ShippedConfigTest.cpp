// The settings kbconf ships: every media key and key combination the key dialog offers must be
// something the keyboard can take, and be named in both languages.

#include "device/KeyboardIdentity.h"
#include "files/ConfigStore.h"
#include "gui/QtTestApp.h"
#include "records/KeyTable.h"
#include "records/KeyboardRecords.h"
#include "ui/toolkit/Translation.h"
#include "ui/toolkit/UiResources.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace kb::test {
namespace {

// A media key's code goes into a 12-bit assignment value; from 0xC00 up it cannot be taken
// for an ordinary key's usage.
constexpr std::int32_t kFirstMediaCode = 0xC00;
constexpr std::int32_t kLastAssignmentValue = 0xFFF;

// Loads the shipped settings before each test; an ASSERT in SetUp ends the test before its body
// runs if the file does not load.
class ShippedConfig : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(config.load(KBCONF_SHIPPED_CONFIG).ok()); }

  // Gathers the media key names followed by the function key names, keeping any repeats, so the
  // first test can spot a duplicate across both lists and the second checks every name.
  std::vector<std::string> names() {
    std::vector<std::string> all;
    for (unsigned i = 0; i < config.mediaKeys().count(); ++i)
      all.push_back(config.mediaKeys().data()[i].name);
    for (unsigned i = 0; i < config.functionKeys().count(); ++i)
      all.push_back(config.functionKeys().data()[i].name);
    return all;
  }

  ConfigStore config;
};

TEST_F(ShippedConfig, OffersWhatTheKeyboardCanTake) {
  EXPECT_EQ(config.language(), "en");
  EXPECT_EQ(config.usbInfo(),
            (UsbInfo{kKeyboardVendorId, kKeyboardProductId, kKeyboardInterface, 0}));

  // Requires at least ten media keys before the loop, so an empty or cut-down list fails here
  // instead of passing with nothing checked.
  ASSERT_GE(config.mediaKeys().count(), 10u);
  std::set<std::int32_t> codes;
  for (unsigned i = 0; i < config.mediaKeys().count(); ++i) {
    const MacroFuncKey& key = config.mediaKeys().data()[i];
    EXPECT_GE(key.code, kFirstMediaCode) << key.name;
    EXPECT_LE(key.code, kLastAssignmentValue) << key.name;
    // set::insert returns false in .second when the code is already present, which flags a second
    // key with the same code.
    EXPECT_TRUE(codes.insert(key.code).second) << key.name << " repeats a code";
  }

  ASSERT_GE(config.functionKeys().count(), 10u);
  for (unsigned i = 0; i < config.functionKeys().count(); ++i) {
    const MacroCombKey& combination = config.functionKeys().data()[i];
    EXPECT_GE(combination.codes.size(), 2u) << combination.name;
    // Counts two events per key against the slot's event limit; for example, a three-key
    // combination needs six.
    EXPECT_LE(combination.codes.size() * 2, MacroSlotRecord::kMaxEvents) << combination.name;
    for (const auto& [usage, unused] : combination.codes) {
      // Keeps usage within 1..0xFF so the cast to uint8_t below cannot wrap; 0x104 would otherwise
      // turn into 0x04 and match a real key.
      ASSERT_GE(usage, 1) << combination.name;
      ASSERT_LE(usage, 0xFF) << combination.name;
      // keyByHidUsage only returns an entry with the same hidUsage when the key table has that
      // usage.
      EXPECT_EQ(keyByHidUsage(static_cast<std::uint8_t>(usage)).hidUsage, usage)
          << combination.name << ": " << usage << " is no key of the keyboard";
      EXPECT_EQ(unused, 0) << combination.name;
    }
  }

  const std::vector<std::string> all = names();
  // The set's size equals the list's size only when no name appears twice.
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size()) << "a name repeats";
}

TEST_F(ShippedConfig, EveryNameHasAChineseTranslation) {
  // QCoreApplication::applicationDirPath below needs an application object to exist.
  qtApp();
  UiResources resources;
  ASSERT_TRUE(resources.load(QCoreApplication::applicationDirPath() + QStringLiteral("/uires")));
  QObject owner;
  ASSERT_NE(installTranslator(resources, QStringLiteral("lang_cn"), &owner), nullptr);
  for (const std::string& name : names()) {
    // QCoreApplication::translate returns the source text unchanged when no translation exists, so
    // a different result means the name has a Chinese entry.
    const QString shown = QCoreApplication::translate("", name.c_str());
    EXPECT_NE(shown, QString::fromStdString(name)) << name;
  }
}

}  // namespace
}  // namespace kb::test
