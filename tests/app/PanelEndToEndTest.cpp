// The keyboard panel of the real main window, driven the way a user drives it (clicks through
// the window, keys, slider keys, combo lists opened and walked with the keyboard), on the
// real hidraw path: every case asserts what the emulated keyboard received.

#include "app/AppHarness.h"
#include "support/ReportLog.h"
#include "ui/controls/CoordButtonImage.h"
#include "ui/toolkit/ShapeDeliveryWindow.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace kb::test {
namespace {

using Register = std::array<std::uint8_t, 9>;

Register bytesOf(const _reg_mode_t& reg) {
  Register bytes{};
  std::memcpy(bytes.data(), &reg, sizeof reg);
  return bytes;
}

std::vector<std::uint8_t> bytesOf(const KeyboardModel::ColourSet& set) {
  std::vector<std::uint8_t> bytes(sizeof set);
  std::memcpy(bytes.data(), set.data(), sizeof set);
  return bytes;
}

// A key colour as the lighting picture draws it, at the mode's brightness.
std::uint32_t drawn(const rgba_t& colour, unsigned brightness) {
  const auto dim = [&](std::uint8_t channel) { return (channel * brightness + 127) / 255; };
  return dim(colour.red) | dim(colour.green) << 8 | dim(colour.blue) << 16 | 0x70000000u;
}

std::vector<std::uint8_t> bytes(std::initializer_list<std::uint8_t> list) { return list; }

// The factory keyboard with profile 1 current on mode 2, whose register points left (the
// direction code and the radio's place in the group differ there); colour set 1; two keys
// reassigned. Every register carries the bit that edits must keep, and profile 1's mode 1
// the automatic colour.
KeyboardModel panelKeyboard() {
  KeyboardModel model = KeyboardModel::factoryDefaults();
  model.currentProfile = 1;
  model.currentModes = {0, 2, 6};
  model.colourSet = 1;
  for (_reg_mode_t& reg : model.registers) reg.control |= _reg_mode_t::kKeptBit;
  const unsigned modes = model.deviceInfo.modeCount;
  _reg_mode_t& shown = model.registers[1 * modes + 2];
  shown.foreBrightness = 150;
  shown.backBrightness = 60;
  shown.setSpeed(7);
  shown.setDirection(DirectionLeft);
  model.registers[1 * modes + 1].setAutoColour(true);
  model.keyCodes[3] = macro_code_t::make(MacroCodeKey, 0x05);
  model.keyCodes[40] = macro_code_t::make(MacroCodeKey, 0x06);
  return model;
}

QStringList entries(const QComboBox* combo) {
  QStringList texts;
  for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
  return texts;
}

class PanelEndToEnd : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    emulator.updateModel([](KeyboardModel& model) { model = panelKeyboard(); });
    modeCount = emulator.model().deviceInfo.modeCount;
  }

  void connectKeyboard() {
    plug();
    ASSERT_TRUE(pumpUntil([&] { return label()->text() == QLatin1String("Connected"); }));
    deliver();
  }
  void disconnectKeyboard() {
    unplug();
    ASSERT_TRUE(pumpUntil(
        [&] { return label()->text() == QStringLiteral("No keyboard found — plug it in"); }));
    deliver();
  }

  QLabel* label() { return child<QLabel>("statever"); }
  QComboBox* modes() { return child<QComboBox>("cmb_mainled_light_mode_normal"); }
  QComboBox* profiles() { return child<QComboBox>("kb_cmb_profile"); }
  QComboBox* colourSets() { return child<QComboBox>("cmb_custom_index"); }
  QSlider* slider(const char* name) { return child<QSlider>(name); }
  CoordButtonImage* picture(const char* name) { return child<CoordButtonImage>(name); }
  template <class T = QWidget>
  T* inside(const char* container, const char* name) {
    return child<QWidget>(container)->findChild<T*>(QString::fromLatin1(name));
  }

  // A left click at a point of a control, given to the window as the user's click is: it
  // reaches whatever the window shows there.
  void click(QWidget* control, QPoint at = QPoint(-1, -1)) {
    ASSERT_TRUE(control);
    ASSERT_TRUE(control->isVisible() && control->isEnabled())
        << control->objectName().toStdString();
    if (at == QPoint(-1, -1)) at = control->rect().center();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, control->mapTo(window.get(), at));
  }

  void showPage(const char* name) {
    auto* tabs = child<QTabWidget>("tab_func_selection");
    const int index = tabs->indexOf(child<QWidget>(name));
    ASSERT_GE(index, 0) << name;
    click(tabs->tabBar(), tabs->tabBar()->tabRect(index).center());
    ASSERT_EQ(tabs->currentIndex(), index);
  }

  // Opens the list with the keyboard, walks to the entry and takes it.
  void choose(QComboBox* combo, int entry) {
    QTest::keyClick(combo, Qt::Key_F4);
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(list->isVisible()) << combo->objectName().toStdString();
    for (int row = list->currentIndex().row(); row != entry; row += row < entry ? 1 : -1)
      QTest::keyClick(list, row < entry ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
  }

  // A left-button drag on the window from one point of a control to another.
  void drag(QWidget* control, QPoint from, QPoint to) {
    QWindow* host = window->windowHandle();
    QTest::mousePress(host, Qt::LeftButton, {}, control->mapTo(window.get(), from));
    QTest::mouseMove(host, control->mapTo(window.get(), (from + to) / 2));
    QTest::mouseMove(host, control->mapTo(window.get(), to));
    QTest::mouseRelease(host, Qt::LeftButton, {}, control->mapTo(window.get(), to));
  }

  // The sliders and the direction radios show the register.
  void expectShown(const _reg_mode_t& reg) {
    EXPECT_EQ(slider("bar_mainled_fgbrightness")->value(), reg.foreBrightness);
    EXPECT_EQ(slider("bar_mainled_bgbrightness")->value(), reg.backBrightness);
    EXPECT_EQ(slider("bar_mainled_speed")->value(), reg.speed());
    const std::array<std::pair<const char*, unsigned>, 4> radios = {
        {{"radio_mainled_dir_right", DirectionRight},
         {"radio_mainled_dir_left", DirectionLeft},
         {"radio_mainled_dir_top", DirectionTop},
         {"radio_mainled_dir_bottom", DirectionBottom}}};
    for (const auto& [name, code] : radios)
      EXPECT_EQ(child<QRadioButton>(name)->isChecked(), reg.direction() == code) << name;
  }

  std::vector<std::size_t> markedKeys() {
    std::vector<std::size_t> marked;
    const auto& keys = picture("cbimg_macro_record")->keys();
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (keys[i].marked) marked.push_back(i);
    return marked;
  }

  unsigned modeCount = 0;
};

TEST_F(PanelEndToEnd, StartsDisconnectedAndShowsTheKeyboardWhenItArrives) {
  start();
  showPage("page_lighting");
  deliver();
  EXPECT_EQ(label()->text(), QStringLiteral("No keyboard found — plug it in"));
  EXPECT_EQ(modes()->count(), 0);
  EXPECT_EQ(profiles()->count(), 0);
  EXPECT_TRUE(emulator.receivedReports().empty());

  const KeyboardModel model = emulator.model();
  connectKeyboard();
  EXPECT_EQ(label()->text(), QStringLiteral("Connected"));
  QStringList modeNames;
  for (const _mode_attr_t& mode : model.modes) modeNames << QString::fromStdString(mode.getName());
  EXPECT_EQ(entries(modes()), modeNames);
  EXPECT_EQ(entries(profiles()), (QStringList{"P0", "P1", "P2"}));
  const unsigned profile = model.currentProfile;
  const unsigned mode = model.currentModes[profile];
  EXPECT_EQ(profiles()->currentIndex(), static_cast<int>(profile));
  EXPECT_EQ(modes()->currentIndex(), static_cast<int>(mode));
  expectShown(model.registers[profile * modeCount + mode]);
  EXPECT_EQ(markedKeys(), (std::vector<std::size_t>{3, 40}));
  // Filling the lists, the sliders and the radios sent nothing back: the keyboard was only read.
  EXPECT_EQ(emulator.receivedHeaders(), connectReads(model));
}

// The pages after the first are built when first opened: opened once the keyboard was read,
// each shows what was read, and its writing controls take edits.
TEST_F(PanelEndToEnd, EachPageOpenedAfterTheKeyboardWasReadShowsIt) {
  const KeyboardModel model = emulator.model();
  const unsigned profile = model.currentProfile;
  const unsigned mode = model.currentModes[profile];
  struct Page {
    const char* name;
    std::function<void()> expectShown;
  };
  const Page pages[] = {
      {"page_keys",
       [&] {
         EXPECT_EQ(markedKeys(), (std::vector<std::size_t>{3, 40}));
       }},
      {"page_lighting",
       [&] {
         ASSERT_TRUE(modes());
         EXPECT_EQ(modes()->count(), static_cast<int>(model.modes.size()));
         EXPECT_EQ(modes()->currentIndex(), static_cast<int>(mode));
         EXPECT_TRUE(modes()->isEnabled());
         expectShown(model.registers[profile * modeCount + mode]);
       }},
      {"page_side", [&] { EXPECT_TRUE(child<QWidget>("kbside_cmb_light_mode")); }},
      {"page_device",
       [&] {
         ASSERT_TRUE(child<QWidget>("btn_kb_restore_factory"));
         EXPECT_TRUE(child<QWidget>("btn_kb_restore_factory")->isEnabled());
         EXPECT_FALSE(child<QWidget>("device_apply_notice")->isVisible());
       }},
  };
  for (const Page& page : pages) {
    SCOPED_TRACE(page.name);
    start();
    connectKeyboard();
    showPage(page.name);
    deliver();
    page.expectShown();
    disconnectKeyboard();
  }
}

TEST_F(PanelEndToEnd, ChoosingAModeWritesItOnceAndShowsItsSettings) {
  start();
  connectKeyboard();
  showPage("page_lighting");
  const unsigned profile = emulator.model().currentProfile;

  // One choice, then two in a row before the keyboard's answers are shown.
  for (const std::vector<int>& chosen : {std::vector<int>{6}, std::vector<int>{4, 8}}) {
    emulator.clearLog();
    for (const int mode : chosen) choose(modes(), mode);
    deliver();

    const auto reports = emulator.receivedReports();
    ASSERT_EQ(emulator.receivedHeaders(),
              std::vector<FrameHeader>(chosen.size(), writeFrame(CmdProfileMode, 0, 1)));
    for (std::size_t i = 0; i < chosen.size(); ++i)
      EXPECT_EQ(payloadOf(reports[i]), bytes({static_cast<std::uint8_t>(chosen[i])}));
    const KeyboardModel model = emulator.model();
    EXPECT_EQ(model.currentModes[profile], chosen.back());
    EXPECT_EQ(modes()->currentIndex(), chosen.back());
    expectShown(model.registers[profile * modeCount + static_cast<unsigned>(chosen.back())]);
  }
}

// Each edit writes the register of the current profile's current mode, at profile × modes +
// mode, changed only where the edit says; the bit the panel does not know stays.
TEST_F(PanelEndToEnd, EditsWriteTheCurrentRegister) {
  start();
  connectKeyboard();
  showPage("page_lighting");
  auto key = [this](const char* name, Qt::Key k) {
    return [this, name, k] { QTest::keyClick(slider(name), k); };
  };
  auto press = [this](const char* name) { return [this, name] { click(child<QWidget>(name)); }; };
  auto colour = [this](const char* panel, const char* radio) {
    return [this, panel, radio] {
      auto* button = inside<QRadioButton>(panel, radio);
      ASSERT_FALSE(button->isChecked()) << "a checked colour radio chooses nothing";
      click(button);
    };
  };
  // The pad's transparent corner is colour 0, the automatic colour.
  auto padCorner = [this] {
    click(inside("win_color_panel_foreground", "color_panel_pad"), {1, 1});
  };

  struct Case {
    const char* what;
    unsigned profile;
    unsigned mode;
    std::function<void()> edit;
    std::function<void(Register&)> change;  // none: nothing is written
  };
  const std::vector<Case> cases = {
      {"foreground brightness to its minimum", 1, 4, key("bar_mainled_fgbrightness", Qt::Key_Home),
       [](Register& r) { r[0] = 0; }},
      {"background brightness to its maximum", 2, 5, key("bar_mainled_bgbrightness", Qt::Key_End),
       [](Register& r) { r[1] = 255; }},
      {"speed to its maximum", 0, 2, key("bar_mainled_speed", Qt::Key_End),
       [](Register& r) { r[2] = (r[2] & 0xF0) | 15; }},
      {"direction right", 1, 2, press("radio_mainled_dir_right"),
       [](Register& r) { r[2] = (r[2] & ~0x30) | 0x00; }},
      {"direction left", 0, 2, press("radio_mainled_dir_left"),
       [](Register& r) { r[2] = (r[2] & ~0x30) | 0x10; }},
      {"direction bottom", 2, 6, press("radio_mainled_dir_bottom"),
       [](Register& r) { r[2] = (r[2] & ~0x30) | 0x30; }},
      {"foreground red clears the automatic colour", 1, 1,
       colour("win_color_panel_foreground", "radio_color_panel_defcol1"),
       [](Register& r) {
         r[2] &= 0x7F;
         r[3] = 255, r[4] = 0, r[5] = 0;
       }},
      {"automatic foreground colour keeps the colour", 1, 4,
       colour("win_color_panel_foreground", "radio_color_panel_auto"),
       [](Register& r) { r[2] |= 0x80; }},
      {"colour 0 from the pad is the automatic colour", 2, 6, padCorner,
       [](Register& r) { r[2] |= 0x80; }},
      {"colour 0 where the mode has no automatic colour", 0, 0, padCorner, nullptr},
      {"background green", 2, 5, colour("win_color_panel_background", "radio_color_panel_defcol2"),
       [](Register& r) { r[6] = 0, r[7] = 255, r[8] = 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (profiles()->currentIndex() != static_cast<int>(c.profile))
      choose(profiles(), static_cast<int>(c.profile));
    deliver();
    if (modes()->currentIndex() != static_cast<int>(c.mode))
      choose(modes(), static_cast<int>(c.mode));
    deliver();
    const unsigned number = c.profile * modeCount + c.mode;
    Register expected = bytesOf(emulator.model().registers[number]);
    emulator.clearLog();

    c.edit();
    deliver();

    if (!c.change) {
      EXPECT_TRUE(emulator.receivedReports().empty());
      continue;
    }
    c.change(expected);
    const auto reports = emulator.receivedReports();
    ASSERT_EQ(emulator.receivedHeaders(),
              (std::vector<FrameHeader>{
                  writeFrame(CmdModeRegister, static_cast<std::uint8_t>(number), 9)}));
    EXPECT_EQ(payloadOf(reports[0]), std::vector<std::uint8_t>(expected.begin(), expected.end()));
    EXPECT_EQ(bytesOf(emulator.model().registers[number]), expected);
  }
}

// The keyboard is slow and still busy with a slider move when the user picks a profile and
// then a mode: the keyboard's answer to the profile, which names the profile's mode as it was,
// must not leave the panel showing another mode than the keyboard holds.
TEST_F(PanelEndToEnd, AModeChosenWhileTheKeyboardIsBusyIsWhatThePanelShows) {
  start();
  connectKeyboard();
  showPage("page_lighting");
  emulator.setLatency(std::chrono::milliseconds(100));
  QTest::keyClick(slider("bar_mainled_speed"), Qt::Key_End);
  choose(profiles(), 2);
  choose(modes(), 3);
  deliver();
  emulator.setLatency({});

  const KeyboardModel model = emulator.model();
  ASSERT_EQ(model.currentProfile, 2);
  ASSERT_EQ(model.currentModes[2], 3);
  EXPECT_EQ(modes()->currentIndex(), 3);
  expectShown(model.registers[2 * modeCount + 3]);
}

// On a slow keyboard the user edits right after choosing a mode or a profile, before the new
// mode's settings reach the panel: the edit applies to the new mode's settings and lands in its
// register alone.
TEST_F(PanelEndToEnd, AnEditRightAfterAChoiceChangesTheChosenModeOnly) {
  start();
  connectKeyboard();
  showPage("page_lighting");
  struct Case {
    const char* what;
    std::function<void()> choice;
    unsigned profile;
    unsigned mode;
  };
  const std::vector<Case> cases = {
      {"a mode", [&] { choose(modes(), 4); }, 1, 4},
      {"a profile", [&] { choose(profiles(), 2); }, 2, 6},
      {"two modes in a row", [&] { choose(modes(), 3), choose(modes(), 5); }, 2, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<_reg_mode_t> expected = emulator.model().registers;
    _reg_mode_t& edited = expected[c.profile * modeCount + c.mode];
    ASSERT_NE(edited.foreBrightness, 0);
    edited.foreBrightness = 0;
    emulator.setLatency(std::chrono::milliseconds(100));

    c.choice();
    QTest::keyClick(slider("bar_mainled_fgbrightness"), Qt::Key_Home);
    deliver();
    emulator.setLatency({});

    const KeyboardModel model = emulator.model();
    ASSERT_EQ(model.currentProfile, c.profile);
    ASSERT_EQ(model.currentModes[c.profile], c.mode);
    for (std::size_t i = 0; i < expected.size(); ++i)
      EXPECT_EQ(bytesOf(model.registers[i]), bytesOf(expected[i])) << "register " << i;
    expectShown(edited);
  }
}

TEST_F(PanelEndToEnd, CustomModeColoursTheKeysOfABandAndSwitchesColourSets) {
  start();
  connectKeyboard();
  showPage("page_lighting");
  const KeyboardModel model = emulator.model();
  int custom = -1;
  for (std::size_t i = 0; i < model.modes.size(); ++i)
    if (model.modes[i].has(ModePerKeyColours)) custom = static_cast<int>(i);
  ASSERT_GE(custom, 0);
  choose(modes(), custom);
  deliver();
  CoordButtonImage* led = picture("cbimg_led_effect");
  ASSERT_TRUE(led->isVisible() && led->isEnabled() && led->selectMode());
  ASSERT_TRUE(colourSets()->isVisible());
  EXPECT_EQ(colourSets()->currentIndex(), model.colourSet);
  KeyboardModel::ColourSet colours = model.colourSets[model.colourSet];
  const unsigned brightness =
      model.registers[model.currentProfile * model.modes.size() + static_cast<unsigned>(custom)]
          .foreBrightness;
  const std::vector<CoordButtonInfo>& keys = led->keys();
  ASSERT_GE(keys.size(), colours.size());
  for (std::size_t i = 0; i < colours.size(); ++i)
    ASSERT_EQ(keys[i].foreground, drawn(colours[i], brightness));

  // A band drawn around two neighbouring keys, from a point outside both.
  const KeyRect& a = keys[1].rect;
  const KeyRect& b = keys[2].rect;
  const QPoint from(std::min(a.left, b.left) - 2, std::min(a.top, b.top) - 2);
  const QPoint to(std::max(a.right, b.right) + 2, std::max(a.bottom, b.bottom) + 2);
  const QRect band(from, to);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const QRect r(QPoint(keys[i].rect.left, keys[i].rect.top),
                  QPoint(keys[i].rect.right, keys[i].rect.bottom));
    ASSERT_EQ(band.contains(r), i == 1 || i == 2) << "the band holds only the two keys";
  }
  emulator.clearLog();
  drag(led, from, to);
  deliver();
  EXPECT_TRUE(emulator.receivedReports().empty()) << "selecting keys changes no colour";

  click(inside<QRadioButton>("win_color_panel_foreground", "radio_color_panel_defcol1"));
  deliver();
  const rgba_t red{255, 0, 0, 255};
  for (const std::size_t i : {1, 2}) colours[static_cast<std::size_t>(keys[i].position)] = red;
  auto reports = emulator.receivedReports();
  ASSERT_EQ(emulator.receivedHeaders(),
            (std::vector<FrameHeader>{writeFrame(CmdKeyColours, 0, 432)}));
  EXPECT_EQ(payloadOf(reports[0]), bytesOf(colours));
  EXPECT_EQ(emulator.model().colourSets[model.colourSet], colours);
  for (std::size_t i = 0; i < colours.size(); ++i)
    EXPECT_EQ(keys[i].foreground, drawn(colours[i], brightness)) << i;

  // Another colour set: chosen on the keyboard, then read and shown.
  const int other = static_cast<int>((model.colourSet + 2) % model.colourSets.size());
  emulator.clearLog();
  choose(colourSets(), other);
  deliver();
  reports = emulator.receivedReports();
  ASSERT_EQ(emulator.receivedHeaders(),
            (std::vector<FrameHeader>{
                writeFrame(CmdColourSet, 0, 1),
                readRequest(CmdKeyColours, static_cast<std::uint8_t>(other), 432)}));
  EXPECT_EQ(payloadOf(reports[0]), bytes({static_cast<std::uint8_t>(other)}));
  EXPECT_EQ(emulator.model().colourSet, other);
  EXPECT_EQ(colourSets()->currentIndex(), other);
  const KeyboardModel::ColourSet& shown = model.colourSets[static_cast<std::size_t>(other)];
  for (std::size_t i = 0; i < shown.size(); ++i)
    EXPECT_EQ(keys[i].foreground, drawn(shown[i], brightness)) << i;
}

TEST_F(PanelEndToEnd, ChoosingAProfileMakesItTheKeyboardsCurrentProfile) {
  start();
  connectKeyboard();
  showPage("page_lighting");
  for (const std::uint8_t profile : {2, 0}) {
    SCOPED_TRACE(int{profile});
    emulator.clearLog();
    choose(profiles(), profile);
    deliver();
    const auto reports = emulator.receivedReports();
    ASSERT_EQ(emulator.receivedHeaders(),
              (std::vector<FrameHeader>{writeFrame(CmdCurrentProfile, 0, 1)}));
    EXPECT_EQ(payloadOf(reports[0]), bytes({profile}));
    const KeyboardModel model = emulator.model();
    EXPECT_EQ(model.currentProfile, profile);
    const unsigned mode = model.currentModes[profile];
    EXPECT_EQ(modes()->currentIndex(), static_cast<int>(mode));
    expectShown(model.registers[profile * modeCount + mode]);
  }
}

TEST_F(PanelEndToEnd, DeviceButtonsWriteTheControlBlockOncePerPress) {
  start();
  connectKeyboard();
  showPage("page_device");
  // The factory reset asks first; refused, nothing reaches the keyboard.
  int asked = 0;
  bool agree = false;
  window->panel().setFactoryResetConfirmation([&] {
    ++asked;
    return agree;
  });
  emulator.clearLog();
  click(child<QPushButton>("btn_kb_restore_factory"));
  deliver();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(emulator.receivedReports().empty());
  agree = true;
  struct Case {
    const char* button;
    int presses;
    std::uint32_t offset;
  };
  for (const Case& c : {Case{"btn_kb_restore_factory", 2, KeyboardModel::kFactoryResetAt},
                        Case{"btn_clear_all_mask", 1, KeyboardModel::kNotifyMaskAt}}) {
    SCOPED_TRACE(c.button);
    emulator.clearLog();
    for (int i = 0; i < c.presses; ++i) click(child<QPushButton>(c.button));
    deliver();
    // Each reset, backed up first, says where the backup went.
    const QList<QMessageBox*> told =
        window->findChildren<QMessageBox*>(QStringLiteral("backup_result"));
    EXPECT_EQ(told.size(), c.offset == KeyboardModel::kFactoryResetAt ? c.presses : 0);
    for (QMessageBox* box : told) box->close();
    // A factory reset is followed by reading the keyboard again; only the control block is
    // written.
    std::vector<FeatureReport> reports;
    for (const FeatureReport& report : emulator.receivedReports()) {
      if (!(readFrameHeader(report).command & kReadRequestBit)) reports.push_back(report);
    }
    std::vector<FrameHeader> writes;
    for (const FeatureReport& report : reports) writes.push_back(readFrameHeader(report));
    ASSERT_EQ(writes, std::vector<FrameHeader>(static_cast<std::size_t>(c.presses),
                                               writeFrame(CmdDeviceControl, 0, 2, c.offset)));
    for (const FeatureReport& report : reports) EXPECT_EQ(payloadOf(report), bytes({0xFF, 0xFF}));
  }
  EXPECT_EQ(asked, 3);
}

// After a factory reset the window shows the keyboard's factory settings at once, without a
// replug: the current profile, its mode and that mode's settings, and no key assignments.
TEST_F(PanelEndToEnd, AFactoryResetShowsTheFactorySettingsWithoutAReplug) {
  const KeyboardModel factory = KeyboardModel::factoryDefaults();
  emulator.updateModel([&](KeyboardModel& m) {
    m.currentProfile = static_cast<std::uint8_t>((factory.currentProfile + 1) % 3);
    m.currentModes[m.currentProfile] = 4;
    m.registers[m.currentProfile * modeCount + 4].foreBrightness = 17;
    m.keyCodes[3] = macro_code_t::make(MacroCodeKey, 0x05);
  });
  start();
  connectKeyboard();
  showPage("page_lighting");
  showPage("page_device");
  ASSERT_EQ(profiles()->currentIndex(), static_cast<int>(emulator.model().currentProfile));
  ASSERT_FALSE(markedKeys().empty());

  window->panel().setFactoryResetConfirmation([] { return true; });
  click(child<QPushButton>("btn_kb_restore_factory"));
  deliver();

  const unsigned profile = factory.currentProfile;
  const unsigned mode = factory.currentModes[profile];
  EXPECT_EQ(label()->text(), QStringLiteral("Connected"));
  EXPECT_EQ(profiles()->currentIndex(), static_cast<int>(profile));
  EXPECT_EQ(modes()->currentIndex(), static_cast<int>(mode));
  expectShown(factory.registers[profile * modeCount + mode]);
  EXPECT_TRUE(markedKeys().empty());
}

// Unplugged while shown and while hidden: the panel says so and drops the key marks; plugged
// in again, the keyboard is read as on the first connect.
TEST_F(PanelEndToEnd, UnplugClearsThePanelAndPlugInReadsTheKeyboardAgain) {
  start();
  connectKeyboard();
  const std::vector<FrameHeader> firstConnect = emulator.receivedHeaders();
  ASSERT_EQ(firstConnect, connectReads(emulator.model()));
  const std::vector<std::size_t> marks = markedKeys();
  ASSERT_FALSE(marks.empty());

  for (const bool hidden : {false, true}) {
    SCOPED_TRACE(hidden ? "hidden" : "shown");
    if (hidden) window->hide();  // as minimising to the tray does
    disconnectKeyboard();
    EXPECT_EQ(label()->text(), QStringLiteral("No keyboard found — plug it in"));
    EXPECT_TRUE(markedKeys().empty());
    EXPECT_EQ(window->isVisible(), !hidden);

    emulator.clearLog();
    connectKeyboard();
    EXPECT_EQ(emulator.receivedHeaders(), firstConnect);
    EXPECT_EQ(markedKeys(), marks);
  }
}

// Unplugged, everything on the panel that writes to the keyboard is disabled and a line says
// why; the key picture still opens the key dialog, whose macro library needs no keyboard.
TEST_F(PanelEndToEnd, UnpluggedTheWritingControlsAreDisabledAndTheKeyDialogStillOpens) {
  start();
  int opened = 0;
  window->panel().setKeyDialogRunner([&](const QString&, const CoordButtonInfo&) { ++opened; });
  const std::vector<const char*> writing = {
      "kb_cmb_profile",           "cmb_mainled_light_mode_normal", "bar_mainled_speed",
      "bar_mainled_fgbrightness", "win_color_panel_foreground",    "btn_kb_restore_factory",
      "btn_clear_all_mask"};
  for (const bool plugged : {true, false}) {
    SCOPED_TRACE(plugged ? "plugged in" : "unplugged");
    plugged ? connectKeyboard() : disconnectKeyboard();
    for (const auto& [page, notice] : {std::pair{"page_lighting", "lighting_apply_notice"},
                                       std::pair{"page_device", "device_apply_notice"}}) {
      showPage(page);
      EXPECT_EQ(child<QWidget>(notice)->isVisible(), !plugged) << notice;
    }
    for (const char* name : writing) EXPECT_EQ(child<QWidget>(name)->isEnabled(), plugged) << name;
    showPage("page_keys");
    CoordButtonImage* keys = picture("cbimg_macro_record");
    const KeyRect& r = keys->keys()[5].rect;
    opened = 0;
    click(keys, QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    EXPECT_EQ(opened, 1);
  }
}

}  // namespace
}  // namespace kb::test
