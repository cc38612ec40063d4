#include "control/KeyboardControl.h"
#include "gui/TabWalk.h"
#include "gui/UiFixture.h"
#include "keyboard/PanelPeers.h"
#include "records/LinkState.h"
#include "support/Settle.h"
#include "ui/controls/CoordButtonImage.h"
#include "ui/controls/SSImage.h"
#include "ui/panel/ColorPanel.h"
#include "ui/panel/KeyboardUi.h"
#include "ui/panel/LightingEditor.h"
#include "ui/panel/LinkStateText.h"
#include "ui/toolkit/EventRouter.h"
#include "ui/toolkit/ShapeDeliveryWindow.h"
#include "ui/toolkit/Translation.h"
#include "ui/toolkit/UiEvent.h"
#include "ui/toolkit/WidgetIds.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocumentFragment>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kb {
namespace {

using test::Publication;

_mode_attr_t mode(const char* name, std::uint16_t flags) {
  _mode_attr_t m{};
  m.flags = flags;
  m.setName(name);
  return m;
}

_profile_attr_t profile(const char* name) {
  _profile_attr_t p{};
  p.setName(name);
  return p;
}

_reg_mode_t settings(std::array<std::uint8_t, 9> bytes) {
  _reg_mode_t r{};
  std::memcpy(&r, bytes.data(), sizeof r);
  return r;
}

std::array<std::uint8_t, 9> bytesOf(const _reg_mode_t& r) {
  std::array<std::uint8_t, 9> bytes{};
  std::memcpy(bytes.data(), &r, sizeof r);
  return bytes;
}

// The panel bound to the real main layout; the keyboard logic's side is played by peers.
// Deliveries to the panel run through a delivery window, as in the program.
class Panel : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ui.loaded) << "uires missing next to the test";
    main = ui.loadAsStarted(QStringLiteral("LAYOUT:XML_MAINWND"));
    ASSERT_TRUE(main);
    router.attach(main.get());
    // What the panel's subscriptions leave.
    router.setHostHandler([this](UiEvent& e) { hostSaw.push_back(e.senderName); });
    panel.init(main.get(), &window, router);
    // As the main window binds the pages it builds when they are first shown.
    ui.loader->setDeferredHandler([this](QWidget* page) {
      router.attach(page);
      panel.bindPage(page);
    });
    if (pagesBuiltAtStart()) buildPage(main.get());
    deliver();
    if (attachedAtStart()) publishLinkState(LinkState::Connected);
  }
  // Builds the pages below root that the window builds when they are first shown.
  void buildPage(QWidget* root) { ui.loader->loadDeferred(root); }
  // The keyboard logic's word on the keyboard, as it publishes it.
  void publishLinkState(LinkState state) {
    peers.keys.linkState.writeValue(static_cast<int>(state), 0, false, false);
    deliver();
  }
  // The keyboard is attached once the panel is up (the controls that need it are enabled).
  virtual bool attachedAtStart() const { return true; }
  // Every page is built before the keyboard's values arrive.
  virtual bool pagesBuiltAtStart() const { return true; }

  // Runs every queued delivery, also those that the hooks publish in turn.
  void deliver() {
    test::settle();
    while (window.pending() > 0) {
      QCoreApplication::sendPostedEvents(&window, ShapeDeliveryWindow::kDeliveryEvent);
      test::settle();
    }
  }

  template <class T = QWidget>
  T* widget(const char* name, QWidget* under = nullptr) {
    T* w = (under ? under : main.get())->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QRadioButton* colourRadio(const char* container, const char* radio) {
    return widget<QRadioButton>(radio, widget(container));
  }
  CoordButtonImage* picture(const char* name) { return widget<CoordButtonImage>(name); }
  // Whether a control would show while the lighting page is the current page.
  bool shownOnLightingPage(QWidget* w) {
    const QWidget* page = widget("lighting_host");
    for (; w && w != page; w = w->parentWidget()) {
      if (w->isHidden()) return false;
    }
    return w == page;
  }

  void publishModes(const std::vector<_mode_attr_t>& modes, unsigned index) {
    auto& value = peers.keys.modeAttr;
    value.assign(modes.data(), static_cast<int>(modes.size()), false);
    value.setIndex(index);
    value.publishPeers(0, false);
    deliver();
  }
  void publishSettings(const _reg_mode_t& r) {
    peers.keys.selectingKeys.writeValue(r, 0, false, true);
    deliver();
  }

  // The centre of a key, in the picture's own coordinates and in its window's.
  static QPoint keyCentre(CoordButtonImage* picture, std::size_t i) {
    const KeyRect& r = picture->keys()[i].rect;
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  static QPoint keyCentreInWindow(CoordButtonImage* picture, std::size_t i) {
    return picture->mapTo(picture->window(), keyCentre(picture, i));
  }
  static std::size_t keyNamed(CoordButtonImage* picture, const std::string& name) {
    const std::vector<CoordButtonInfo>& keys = picture->keys();
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (keys[i].name == name) return i;
    ADD_FAILURE() << "no key " << name;
    return 0;
  }

  // A left click on a key of a picture, pressed on one key and released on another.
  void clickKeys(CoordButtonImage* picture, int pressed, int released) {
    const auto centre = [&](int i) {
      return keyCentreInWindow(picture, static_cast<std::size_t>(i));
    };
    picture->hostMouseEvent(QEvent::MouseButtonPress, centre(pressed), Qt::LeftButton);
    picture->hostMouseEvent(QEvent::MouseButtonRelease, centre(released), Qt::LeftButton);
  }

  std::vector<std::string> publishedKeys() {
    std::vector<std::string> keys;
    for (const Publication& p : peers.publications()) keys.push_back(p.key);
    return keys;
  }

  test::UiFixture ui;
  std::unique_ptr<QWidget> main;
  EventRouter router;
  ShapeDeliveryWindow window;
  test::PanelPeers peers;
  KeyboardUi panel;
  std::vector<QString> hostSaw;
};

class PanelWithoutKeyboard : public Panel {
 protected:
  bool attachedAtStart() const override { return false; }
};

TEST_F(PanelWithoutKeyboard, StartsDisconnectedWithEmptyListsAndPublishesNothing) {
  EXPECT_EQ(widget<QLabel>("statever")->text(), QStringLiteral("No keyboard found — plug it in"));
  EXPECT_FALSE(widget("conn_dot")->property("connected").toBool());
  EXPECT_EQ(widget<QComboBox>("cmb_mainled_light_mode_normal")->count(), 0);
  EXPECT_EQ(widget<QComboBox>("kb_cmb_profile")->count(), 0);
  for (int id : {65645, 65646, 65647, 65648}) {
    auto* radio = findById<QRadioButton>(main.get(), id, QStringLiteral("radio"));
    ASSERT_NE(radio, nullptr);
    // The cleared register shows direction 0 (right) once the settings are displayed.
    EXPECT_EQ(radio->isChecked(), id == 65646) << id;
  }
  for (const CoordButtonInfo& key : picture("cbimg_macro_record")->keys()) EXPECT_FALSE(key.marked);
  EXPECT_TRUE(peers.publications().empty());
}

// Until the keyboard was read, the colour set list shows no set and the colour panels are
// hidden, and the notices beside the disabled controls say why; the keyboard's settings show
// once it is connected, and the lists empty again when it leaves.
TEST_F(PanelWithoutKeyboard, ShowsNoMadeUpSettingsBeforeTheKeyboardWasRead) {
  const auto colourSet = [&] { return widget<QComboBox>("cmb_custom_index")->currentIndex(); };
  const auto panelsShown = [&] {
    return !widget("win_color_panel_foreground")->isHidden() &&
           !widget("win_color_panel_background")->isHidden();
  };
  const auto notice = [&] { return widget<QLabel>("lighting_apply_notice")->text().toStdString(); };
  EXPECT_EQ(colourSet(), -1);
  EXPECT_FALSE(panelsShown());
  EXPECT_EQ(notice(), "No keyboard found — plug it in");

  publishLinkState(LinkState::Connecting);
  peers.customIndex.writeValue(2, 0, false, false);
  deliver();
  EXPECT_EQ(notice(), "Connecting…");
  publishLinkState(LinkState::Connected);
  EXPECT_EQ(colourSet(), 2);
  EXPECT_TRUE(panelsShown());

  publishLinkState(LinkState::Absent);
  EXPECT_EQ(colourSet(), -1);
  EXPECT_FALSE(panelsShown());
  EXPECT_EQ(notice(), "No keyboard found — plug it in");
}

// Everything on the panel that writes to the keyboard, and the lines that say why it may not.
const std::vector<const char*> kWritingControls = {"kb_cmb_profile",
                                                   "cmb_mainled_light_mode_normal",
                                                   "cmb_custom_index",
                                                   "bar_mainled_speed",
                                                   "bar_mainled_fgbrightness",
                                                   "bar_mainled_bgbrightness",
                                                   "radio_mainled_dir_left",
                                                   "radio_mainled_dir_right",
                                                   "radio_mainled_dir_top",
                                                   "radio_mainled_dir_bottom",
                                                   "win_color_panel_foreground",
                                                   "win_color_panel_background",
                                                   "btn_kb_restore_factory",
                                                   "btn_clear_all_mask"};
const std::vector<const char*> kApplyNotices = {"keys_apply_notice", "lighting_apply_notice",
                                                "device_apply_notice"};

TEST_F(Panel, TheLinkStateDecidesWhatTakesEditsAndTheLabelSaysWhy) {
  struct Case {
    LinkState state;
    const char* text;
    bool dot;
    const char* notice;  // beside the disabled controls
  };
  const char* const apply = "Connect the keyboard to apply";
  const std::vector<Case> cases = {
      {LinkState::Absent, "No keyboard found — plug it in", false,
       "No keyboard found — plug it in"},
      {LinkState::Connecting, "Connecting…", false, "Connecting…"},
      {LinkState::Connected, "Connected", true, apply},
      {LinkState::NotAnswering, "The keyboard does not answer — retrying", false, apply},
      {LinkState::NoPermission,
       "The keyboard is there but kbconf may not open it — <a href=\"kbconf:access\">see how to "
       "grant access</a>",
       false, "The keyboard is there but kbconf may not open it — see how to grant access"},
      {LinkState::NotAnswering, "The keyboard does not answer — retrying", false,
       "The keyboard does not answer — retrying"},
      {LinkState::Connected, "Connected", true, apply},
  };
  publishModes({mode("Custom", 0x0014)}, 0);  // the lighting picture takes picks
  const QString ownTip = widget("kb_cmb_profile")->toolTip();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const QString before = widget<QLabel>("statever")->text();
    peers.keys.linkState.writeValue(static_cast<int>(c.state), 0, false, false);
    // The change waits for the UI thread's event loop.
    test::settle();
    EXPECT_EQ(window.pending(), 1);
    EXPECT_EQ(widget<QLabel>("statever")->text(), before);
    deliver();
    EXPECT_EQ(widget<QLabel>("statever")->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(widget("conn_dot")->property("connected").toBool(), c.dot);
    for (const char* name : kWritingControls) {
      QWidget* w = widget(name);
      EXPECT_EQ(w->isEnabled(), c.dot) << name;
    }
    EXPECT_EQ(picture("cbimg_led_effect")->isEnabled(), c.dot);
    EXPECT_EQ(widget("kb_cmb_profile")->toolTip(),
              c.dot ? ownTip : QStringLiteral("Connect the keyboard to apply"));
    for (const char* name : kApplyNotices) {
      EXPECT_EQ(!widget(name)->isHidden() && widget(name)->isEnabled(), !c.dot) << name;
      EXPECT_EQ(widget<QLabel>(name)->text(), QString::fromUtf8(c.notice));
    }
    // The key picture opens the key dialog whatever the state: the macro library needs no
    // keyboard. What the keyboard never supports stays disabled.
    EXPECT_TRUE(picture("cbimg_macro_record")->isEnabled());
    EXPECT_TRUE(widget("page_keys")->isEnabled());
    for (const char* name : {"card_side", "btn_kb_reset_led"})
      EXPECT_FALSE(widget(name)->isEnabled()) << name;
  }
  // A value beyond the known states counts as no keyboard.
  peers.keys.linkState.writeValue(99, 0, false, false);
  deliver();
  EXPECT_EQ(widget<QLabel>("statever")->text(), QStringLiteral("No keyboard found — plug it in"));
  EXPECT_FALSE(widget("btn_clear_all_mask")->isEnabled());
}

// The status line says how far a connect has read the keyboard, in English and Chinese, and
// its advice to grant access is a link to the access help.
TEST_F(Panel, TheStatusLineSaysHowFarTheConnectIsAndWhatToDo) {
  struct Case {
    LinkState state;
    int progress;
    const char* english;
    const char* chinese;
  };
  const Case cases[] = {
      {LinkState::Connecting, 0, "Connecting…", "正在连接…"},
      {LinkState::Connecting, 40, "Connecting… 40%", "正在连接… 40%"},
      {LinkState::Connecting, 100, "Connecting… 100%", "正在连接… 100%"},
      {LinkState::Connecting, 250, "Connecting… 100%", "正在连接… 100%"},
      {LinkState::Connected, 100, "Connected", "已连接"},
      {LinkState::NotAnswering, 30, "The keyboard does not answer — retrying",
       "键盘没有响应 — 正在重试"},
      {LinkState::NoPermission, 0,
       "The keyboard is there but kbconf may not open it — see how to grant access",
       "键盘已插入，但 kbconf 无权打开它 — 查看如何授予访问权限"},
      {LinkState::Absent, 0, "No keyboard found — plug it in", "未找到键盘 — 请插入键盘"},
  };
  QObject owner;
  const auto shown = [&] { return widget<QLabel>("statever")->text().toStdString(); };
  for (const bool chinese : {false, true}) {
    QTranslator* translator =
        chinese ? installTranslator(ui.resources, QStringLiteral("lang_cn"), &owner) : nullptr;
    ASSERT_EQ(translator != nullptr, chinese);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.english);
      peers.keys.linkProgress.writeValue(c.progress, 0, false, false);
      publishLinkState(c.state);
      EXPECT_EQ(QTextDocumentFragment::fromHtml(widget<QLabel>("statever")->text()).toPlainText(),
                QString::fromUtf8(chinese ? c.chinese : c.english));
      EXPECT_EQ(linkStateText(c.state, c.progress),
                QString::fromUtf8(chinese ? c.chinese : c.english));
    }
    if (translator) QCoreApplication::removeTranslator(translator);
  }

  // Progress alone changes the words while connecting.
  publishLinkState(LinkState::Connecting);
  peers.keys.linkProgress.writeValue(7, 0, false, false);
  deliver();
  EXPECT_EQ(shown(), "Connecting… 7%");

  int helped = 0;
  panel.setAccessHelp([&] { ++helped; });
  publishLinkState(LinkState::NoPermission);
  emit widget<QLabel>("statever")->linkActivated(QString::fromLatin1(kAccessHelpLink));
  EXPECT_EQ(helped, 1);
}

// Unplugged and not answering, a click on a writing control sends nothing (the control takes
// no click); connected, each sends its change.
TEST_F(Panel, WritingControlsSendOnlyWhileTheKeyboardTakesEdits) {
  int owner = 0;
  int requests = 0;
  for (auto* value : {&peers.keys.factoryReset, &peers.keys.notifyMask})
    value->setHook(&owner, [&](int, const int*, int, int, int, int, int) { ++requests; });
  panel.setFactoryResetConfirmation([] { return true; });
  std::vector<_profile_attr_t> profiles = {profile("Work"), profile("Game")};
  peers.keys.profileIndex.writeArrayEx(profiles.data(), 2, 0, false, false);
  publishModes({mode("Static", 0x07EE), mode("Wave", 0x07EC)}, 0);
  publishSettings(settings({10, 20, 0x05, 1, 2, 3, 4, 5, 6}));
  auto leftClick = [this](const char* name, QWidget* under = nullptr) {
    return [this, name, under] {
      QWidget* w = widget(name, under);
      QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    };
  };
  auto keyOn = [this](const char* name, Qt::Key key) {
    return [this, name, key] { QTest::keyClick(widget(name), key); };
  };
  QWidget* fg = widget("win_color_panel_foreground");
  const std::vector<std::pair<const char*, std::function<void()>>> edits = {
      {"profile", keyOn("kb_cmb_profile", Qt::Key_Down)},
      {"mode", keyOn("cmb_mainled_light_mode_normal", Qt::Key_Down)},
      {"speed", keyOn("bar_mainled_speed", Qt::Key_End)},
      {"brightness", keyOn("bar_mainled_fgbrightness", Qt::Key_Home)},
      {"direction", leftClick("radio_mainled_dir_top")},
      {"swatch", leftClick("radio_color_panel_defcol1", fg)},
      {"factory reset", leftClick("btn_kb_restore_factory")},
      {"unlock", leftClick("btn_clear_all_mask")},
  };
  for (LinkState state : {LinkState::Absent, LinkState::NotAnswering, LinkState::Connected}) {
    for (const auto& [what, edit] : edits) {
      SCOPED_TRACE(testing::Message() << what << " in state " << static_cast<int>(state));
      publishLinkState(state);
      peers.clearPublications();
      requests = 0;
      edit();
      deliver();
      const bool sent = !peers.publications().empty() || requests > 0;
      EXPECT_EQ(sent, acceptsEdits(state));
      // The keyboard answers a chosen profile or mode with its settings.
      publishSettings(settings({10, 20, 0x05, 1, 2, 3, 4, 5, 6}));
    }
  }
}

TEST_F(Panel, ModeListFilledByThePeersIsNotSentBack) {
  publishModes({mode("Static", 0x0004), mode("Wave", 0x0120), mode("Custom", 0x0014)}, 1);
  auto* modes = widget<QComboBox>("cmb_mainled_light_mode_normal");
  ASSERT_EQ(modes->count(), 3);
  EXPECT_EQ(modes->itemText(2), QStringLiteral("Custom"));
  EXPECT_EQ(modes->currentIndex(), 1);
  EXPECT_TRUE(peers.publications().empty());
  EXPECT_TRUE(hostSaw.empty());
}

TEST_F(Panel, UsersModeChoiceIsPublishedAndItsEchoLeavesTheListAlone) {
  publishModes({mode("Static", 0x0004), mode("Wave", 0x0120), mode("Custom", 0x0014)}, 0);
  auto* modes = widget<QComboBox>("cmb_mainled_light_mode_normal");
  QTest::keyClick(modes, Qt::Key_Down);
  // Shown otherwise before the panel's own change comes back (tag 1): it does not reselect.
  modes->setCurrentIndex(2);
  deliver();
  EXPECT_EQ(peers.keys.modeAttr.index(), 1u);
  EXPECT_EQ(peers.publications(), (std::vector<Publication>{{"custom.mode.attr", 1}}));
  EXPECT_EQ(modes->currentIndex(), 2);
  // A choice from elsewhere (tag 0) is shown.
  peers.keys.modeAttr.select(0, 0, false, false);
  deliver();
  EXPECT_EQ(modes->currentIndex(), 0);
}

// The command line's and the bus's choices come from elsewhere too: the window shows them.
TEST_F(Panel, AModeChosenThroughTheCommandLineIsShown) {
  publishModes({mode("Static", 0x0004), mode("Wave", 0x0120), mode("Custom", 0x0014)}, 0);
  auto* modes = widget<QComboBox>("cmb_mainled_light_mode_normal");
  KeyboardControl control;
  ASSERT_TRUE(control.chooseMode(2).ok());
  deliver();
  EXPECT_EQ(peers.keys.modeAttr.index(), 2u);
  EXPECT_EQ(modes->currentIndex(), 2);
}

TEST_F(Panel, ModeFlagsChooseTheControlsShown) {
  const std::vector<const char*> watched = {"win_color_panel_foreground",
                                            "win_color_panel_background",
                                            "bar_mainled_fgbrightness_parent",
                                            "bar_mainled_bgbrightness_parent",
                                            "bar_mainled_speed_parent",
                                            "wnd_dir_parent",
                                            "rdo_dir_vecthorz_parent",
                                            "rdo_dir_clock_parent",
                                            "radio_mainled_dir_left",
                                            "radio_mainled_dir_right",
                                            "radio_mainled_dir_top",
                                            "radio_mainled_dir_bottom",
                                            "cmb_custom_index",
                                            "direction_none_note"};
  struct Case {
    std::uint16_t flags;
    std::set<std::string> shown;
    bool autoShown;
    bool pictureEnabled;
  };
  const std::vector<Case> cases = {
      {0x0024,
       {"win_color_panel_foreground", "bar_mainled_speed_parent", "direction_none_note"},
       false,
       false},
      {0x01CE,
       {"win_color_panel_foreground", "win_color_panel_background",
        "bar_mainled_fgbrightness_parent", "bar_mainled_bgbrightness_parent", "wnd_dir_parent",
        "rdo_dir_vecthorz_parent", "radio_mainled_dir_left", "radio_mainled_dir_right"},
       true,
       false},
      {0x0214,
       {"win_color_panel_foreground", "wnd_dir_parent", "rdo_dir_vecthorz_parent",
        "radio_mainled_dir_top", "radio_mainled_dir_bottom", "cmb_custom_index"},
       false,
       true},
      {0x0500, {"wnd_dir_parent", "rdo_dir_clock_parent"}, false, false},
      // A mode without settings only disables the picture.
      {0x0000, {"wnd_dir_parent", "rdo_dir_clock_parent"}, false, false},
  };
  QWidget* autoRadio = colourRadio("win_color_panel_foreground", "radio_color_panel_auto");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.flags);
    publishModes({mode("Mode", c.flags)}, 0);
    // The keyboard's state told again, or a reconnect, leaves the controls to the mode.
    for (const auto& told : std::vector<std::vector<LinkState>>{
             {}, {LinkState::Connected}, {LinkState::Connecting, LinkState::Connected}}) {
      SCOPED_TRACE(told.size());
      for (LinkState state : told) publishLinkState(state);
      for (const char* name : watched)
        EXPECT_EQ(shownOnLightingPage(widget(name)), c.shown.count(name) == 1) << name;
      EXPECT_EQ(shownOnLightingPage(autoRadio), c.autoShown);
      EXPECT_EQ(picture("cbimg_led_effect")->isEnabled(), c.pictureEnabled);
      if (c.flags != 0) {
        EXPECT_EQ(picture("cbimg_led_effect")->selectMode(), c.pictureEnabled);
      }
    }
  }
}

TEST_F(Panel, EditsWriteTheCurrentModesSettingsToThePeers) {
  // Byte 2: speed 5, direction 0, bit 6 kept as received.
  const std::array<std::uint8_t, 9> start = {10, 20, 0x45, 1, 2, 3, 4, 5, 6};
  struct Case {
    const char* what;
    unsigned mode;  // 0 accepts an automatic colour, 1 does not
    std::uint8_t startControl;
    std::function<void()> edit;
    std::array<std::uint8_t, 9> expected;
  };
  auto sliderStep = [this](const char* name, QAbstractSlider::SliderAction action) {
    return [=, this] { widget<QSlider>(name)->triggerAction(action); };
  };
  auto click = [](QAbstractButton* b) { return [b] { b->click(); }; };
  auto fg = [this](const char* r) { return colourRadio("win_color_panel_foreground", r); };
  auto bg = [this](const char* r) { return colourRadio("win_color_panel_background", r); };
  const std::vector<Case> cases = {
      {"foreground brightness",
       0,
       0x45,
       sliderStep("bar_mainled_fgbrightness", QAbstractSlider::SliderSingleStepAdd),
       {11, 20, 0x45, 1, 2, 3, 4, 5, 6}},
      {"background brightness",
       0,
       0x45,
       sliderStep("bar_mainled_bgbrightness", QAbstractSlider::SliderSingleStepSub),
       {10, 19, 0x45, 1, 2, 3, 4, 5, 6}},
      {"speed beyond four bits keeps direction and flags",
       0,
       0xE5,
       [this] { EXPECT_TRUE(router.fire(widget("bar_mainled_speed"), kEvtSliderPos, 20)); },
       {10, 20, 0xE4, 1, 2, 3, 4, 5, 6}},
      {"speed slider",
       0,
       0x45,
       sliderStep("bar_mainled_speed", QAbstractSlider::SliderToMaximum),
       {10, 20, 0x4F, 1, 2, 3, 4, 5, 6}},
      {"direction left",
       0,
       0x45,
       click(widget<QRadioButton>("radio_mainled_dir_left")),
       {10, 20, 0x55, 1, 2, 3, 4, 5, 6}},
      {"direction bottom",
       0,
       0x45,
       click(widget<QRadioButton>("radio_mainled_dir_bottom")),
       {10, 20, 0x75, 1, 2, 3, 4, 5, 6}},
      {"foreground red clears the automatic colour",
       0,
       0xC5,
       click(fg("radio_color_panel_defcol1")),
       {10, 20, 0x45, 255, 0, 0, 4, 5, 6}},
      {"automatic colour keeps the colour bytes",
       0,
       0x45,
       click(fg("radio_color_panel_auto")),
       {10, 20, 0xC5, 1, 2, 3, 4, 5, 6}},
      {"background green",
       0,
       0x45,
       click(bg("radio_color_panel_defcol2")),
       {10, 20, 0x45, 1, 2, 3, 0, 255, 0}},
      {"background automatic stores black",
       0,
       0x45,
       click(bg("radio_color_panel_auto")),
       {10, 20, 0x45, 1, 2, 3, 0, 0, 0}},
      {"white in a mode without automatic colour",
       1,
       0x45,
       click(fg("radio_color_panel_defcol7")),
       {10, 20, 0x45, 255, 255, 255, 4, 5, 6}},
  };
  publishModes({mode("Static", 0x07EE), mode("Breathing", 0x07EC)}, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    peers.keys.modeAttr.select(c.mode, 0, false, false);
    std::array<std::uint8_t, 9> initial = start;
    initial[2] = c.startControl;
    publishSettings(settings(initial));
    c.edit();
    deliver();
    EXPECT_EQ(bytesOf(peers.keys.selectingKeys.selected()), c.expected);
  }
  // Where the mode has no automatic colour, choosing it changes nothing.
  publishSettings(settings(start));
  peers.clearPublications();
  colourRadio("win_color_panel_foreground", "radio_color_panel_auto")->click();
  deliver();
  EXPECT_EQ(bytesOf(peers.keys.selectingKeys.selected()), start);
  EXPECT_TRUE(peers.publications().empty());
}

TEST_F(Panel, SettingsFromTheKeyboardAreShown) {
  // The colours as the colour panels show them: red, green and blue numbers, the preview's
  // colour and the swatch of that colour, if there is one (the automatic one for the
  // automatic colour).
  struct Shown {
    QStringList rgb;
    std::uint32_t preview;
    const char* swatch;
  };
  struct Case {
    std::uint8_t control;
    std::array<std::uint8_t, 6> colours;  // foreground, then background
    const char* checkedRadio;
    int speed;
    Shown foreground;
    Shown background;
  };
  const Case cases[] = {
      {0x03,
       {255, 0, 0, 0, 0, 0},
       "radio_mainled_dir_right",
       3,
       {{"255", "0", "0"}, 0xFF0000FF, "radio_color_panel_defcol1"},
       {{"0", "0", "0"}, 0xFF000000, "radio_color_panel_defcol0"}},
      {0x1F,
       {1, 2, 3, 0, 0, 255},
       "radio_mainled_dir_left",
       15,
       {{"1", "2", "3"}, 0xFF030201, nullptr},
       {{"0", "0", "255"}, 0xFFFF0000, "radio_color_panel_defcol3"}},
      // The automatic colour bit: the foreground is the automatic colour, whatever its bytes.
      {0xA0,
       {9, 9, 9, 10, 20, 30},
       "radio_mainled_dir_top",
       0,
       {{"0", "0", "0"}, 0x00000000, "radio_color_panel_auto"},
       {{"10", "20", "30"}, 0xFF1E140A, nullptr}},
      {0x78,
       {0, 255, 0, 255, 255, 255},
       "radio_mainled_dir_bottom",
       8,
       {{"0", "255", "0"}, 0xFF00FF00, "radio_color_panel_defcol2"},
       {{"255", "255", "255"}, 0xFFFFFFFF, "radio_color_panel_defcol7"}},
  };
  const auto expectShown = [this](const char* container, const Shown& shown) {
    SCOPED_TRACE(container);
    QWidget* panel = widget(container);
    QStringList rgb;
    for (const char* name : {"color_panel_r", "color_panel_g", "color_panel_b"})
      rgb << widget<QLineEdit>(name, panel)->text();
    EXPECT_EQ(rgb, shown.rgb);
    EXPECT_EQ(widget("color_panel_preview", panel)->property("colour").toUInt(), shown.preview);
    for (QRadioButton* swatch : panel->findChildren<QRadioButton*>()) {
      EXPECT_EQ(swatch->isChecked(), shown.swatch && swatch->objectName() == shown.swatch)
          << swatch->objectName().toStdString();
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.checkedRadio);
    const auto& k = c.colours;
    publishSettings(settings({200, 7, c.control, k[0], k[1], k[2], k[3], k[4], k[5]}));
    EXPECT_EQ(widget<QSlider>("bar_mainled_speed")->value(), c.speed);
    EXPECT_EQ(widget<QSlider>("bar_mainled_fgbrightness")->value(), 200);
    EXPECT_EQ(widget<QSlider>("bar_mainled_bgbrightness")->value(), 7);
    for (const char* r : {"radio_mainled_dir_left", "radio_mainled_dir_right",
                          "radio_mainled_dir_top", "radio_mainled_dir_bottom"}) {
      EXPECT_EQ(widget<QRadioButton>(r)->isChecked(), std::string(r) == c.checkedRadio)
          << c.checkedRadio << " / " << r;
    }
    expectShown("win_color_panel_foreground", c.foreground);
    expectShown("win_color_panel_background", c.background);
  }
  EXPECT_TRUE(peers.publications().empty());
}

TEST_F(Panel, AClickedDirectionIsTheOnlyOneChecked) {
  publishModes({mode("Wave", 0x0320)}, 0);
  publishSettings(settings({0, 0, 0x00, 0, 0, 0, 0, 0, 0}));  // right
  auto* right = widget<QRadioButton>("radio_mainled_dir_right");
  auto* top = widget<QRadioButton>("radio_mainled_dir_top");
  right->click();  // already the direction: stays checked, nothing changes
  deliver();
  EXPECT_TRUE(right->isChecked());
  EXPECT_TRUE(peers.publications().empty());
  top->click();
  deliver();
  for (const char* r : {"radio_mainled_dir_left", "radio_mainled_dir_right",
                        "radio_mainled_dir_top", "radio_mainled_dir_bottom"}) {
    EXPECT_EQ(widget<QRadioButton>(r)->isChecked(), std::string(r) == "radio_mainled_dir_top") << r;
  }
  EXPECT_EQ(peers.keys.selectingKeys.selected().direction(), DirectionTop);
}

// The hooks set the sliders and the direction radios as the keyboard's settings arrive: a
// change made by code is never sent back, the user's is.
TEST_F(Panel, OnlyTheUsersChangesOfSlidersAndDirectionsAreSent) {
  struct Case {
    const char* control;
    std::uint8_t startControl;  // speed 5 and a direction other than the one the user picks
    std::function<void(QWidget*)> byCode;
  };
  const auto setSlider = [](QWidget* w) { static_cast<QSlider*>(w)->setValue(3); };
  const auto toggle = [](QWidget* w) { static_cast<QAbstractButton*>(w)->toggle(); };
  const Case cases[] = {
      {"bar_mainled_speed", 0x45, setSlider},        {"bar_mainled_fgbrightness", 0x45, setSlider},
      {"bar_mainled_bgbrightness", 0x45, setSlider}, {"radio_mainled_dir_left", 0x45, toggle},
      {"radio_mainled_dir_right", 0x55, toggle},     {"radio_mainled_dir_top", 0x45, toggle},
      {"radio_mainled_dir_bottom", 0x45, toggle},
  };
  publishModes({mode("Wave", 0x07EE)}, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    QWidget* control = widget(c.control);
    ASSERT_TRUE(control);
    publishSettings(settings({10, 20, c.startControl, 1, 2, 3, 4, 5, 6}));
    peers.clearPublications();
    hostSaw.clear();
    c.byCode(control);
    deliver();
    EXPECT_TRUE(peers.publications().empty());
    EXPECT_TRUE(hostSaw.empty());
    // Home takes a slider to 0; a click picks a direction.
    if (auto* slider = qobject_cast<QSlider*>(control))
      QTest::keyClick(slider, Qt::Key_Home);
    else
      static_cast<QAbstractButton*>(control)->click();
    deliver();
    EXPECT_EQ(publishedKeys(), std::vector<std::string>{SharedKeys::kSelectingKeys});
  }
}

TEST_F(Panel, CustomModeColoursTheSelectedKeys) {
  publishModes({mode("Custom", 0x0014)}, 0);
  std::vector<rgba_t> colours(108, rgba_t{1, 2, 3, 4});
  peers.keyColours.writeArrayEx(colours.data(), 108, 0, false, false);
  deliver();
  CoordButtonImage* led = picture("cbimg_led_effect");
  EXPECT_EQ(led->keys()[0].foreground, 0x70030201u);
  peers.clearPublications();

  // No key selected: nothing changes.
  colourRadio("win_color_panel_foreground", "radio_color_panel_defcol2")->click();
  deliver();
  for (const Publication& p : peers.publications()) EXPECT_NE(p.key, "key colours");

  clickKeys(led, 5, 5);
  clickKeys(led, 20, 20);
  deliver();
  ASSERT_EQ(peers.keys.ledSelection.container()->size(), 2u);
  colourRadio("win_color_panel_foreground", "radio_color_panel_defcol1")->click();
  deliver();
  for (int key : {5, 20}) {
    EXPECT_EQ(led->keys()[static_cast<std::size_t>(key)].foreground, 0x700000FFu) << key;
    EXPECT_EQ(peers.keyColours.data()[key], (rgba_t{255, 0, 0, 255})) << key;
  }
  // Keys not chosen keep what the keyboard sent, fourth byte included.
  EXPECT_EQ(peers.keyColours.data()[0], (rgba_t{1, 2, 3, 4}));
  EXPECT_EQ(led->keys()[0].foreground, 0x70030201u);
  EXPECT_EQ(peers.keys.ledSelection.container()->front().foreground, 0xFF0000FFu);
}

// The keyboard alone selects keys in custom mode, through the same shared selection as the
// mouse, and opens a key's dialog on the keys page.
TEST_F(Panel, TheKeyboardSelectsKeysAndOpensTheKeyDialog) {
  publishModes({mode("Custom", 0x0014)}, 0);
  CoordButtonImage* led = picture("cbimg_led_effect");
  const std::size_t q = keyNamed(led, "Q");
  led->setFocusedKey(static_cast<int>(q));
  QTest::keyClick(led, Qt::Key_Space);
  QTest::keyClick(led, Qt::Key_Right, Qt::ShiftModifier);
  deliver();
  const auto selectedNames = [&] {
    std::vector<std::string> names;
    for (const CoordButtonInfo& k : *peers.keys.ledSelection.container()) names.push_back(k.name);
    return names;
  };
  EXPECT_EQ(selectedNames(), (std::vector<std::string>{"Q", "W"}));
  QTest::keyClick(led, Qt::Key_Space);  // W again
  deliver();
  EXPECT_EQ(selectedNames(), std::vector<std::string>{"Q"});
  QTest::keyClick(led, Qt::Key_A, Qt::ControlModifier);
  deliver();
  EXPECT_EQ(peers.keys.ledSelection.container()->size(), led->keys().size());

  std::vector<QString> opened;
  panel.setKeyDialogRunner(
      [&](const QString& name, const CoordButtonInfo&) { opened.push_back(name); });
  CoordButtonImage* keys = picture("cbimg_macro_record");
  keys->setFocusedKey(static_cast<int>(keyNamed(keys, "A")));
  QTest::keyClick(keys, Qt::Key_Return);
  QTest::keyClick(keys, Qt::Key_Up);
  QTest::keyClick(keys, Qt::Key_Space);
  EXPECT_EQ(opened, (std::vector<QString>{QStringLiteral("A"), QStringLiteral("Q")}));
}

// With the keyboard alone a user reaches every enabled control of every page, the key
// pictures among them, and moves between the pages on the tab bar.
TEST_F(Panel, TabReachesEveryEnabledControlOfEachPage) {
  publishModes({mode("Custom", 0x0014)}, 0);
  main->show();
  main->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
  auto* tabs = widget<QTabWidget>("tab_func_selection");
  QTabBar* bar = tabs->tabBar();
  bar->setFocus();
  std::set<QWidget*> everReached;
  for (int page = 0; page < tabs->count(); ++page) {
    SCOPED_TRACE(tabs->tabText(page).toStdString());
    ASSERT_EQ(tabs->currentIndex(), page);
    const std::set<QWidget*> targets = test::tabTargets(main.get());
    const std::set<QWidget*> reached = test::tabRound(main.get());
    EXPECT_EQ(test::missed(targets, reached), std::vector<std::string>{});
    everReached.insert(reached.begin(), reached.end());
    ASSERT_TRUE(test::tabTo(bar));
    QTest::keyClick(bar, Qt::Key_Right);
  }
  for (const char* name : {"cbimg_macro_record", "cbimg_led_effect"})
    EXPECT_TRUE(everReached.count(picture(name))) << name;
}

// The colour a key's centre shows: the plain picture tinted with the key's light.
void expectLit(const QImage& plain, const QImage& shot, QPoint at, QColor light, const char* what) {
  constexpr double kTint = LightingEditor::kShownKeyAlpha / 255.0;
  const QColor base = plain.pixelColor(at);
  const QColor seen = shot.pixelColor(at);
  const auto mix = [&](int under, int over) { return under + (over - under) * kTint; };
  EXPECT_NEAR(seen.red(), mix(base.red(), light.red()), 3) << what;
  EXPECT_NEAR(seen.green(), mix(base.green(), light.green()), 3) << what;
  EXPECT_NEAR(seen.blue(), mix(base.blue(), light.blue()), 3) << what;
}

TEST_F(Panel, TheLightingPictureShowsWhatTheKeysShow) {
  CoordButtonImage* led = picture("cbimg_led_effect");
  publishModes({mode("Off", 0)}, 0);
  const QImage plain = led->render();  // a mode without settings colours no key
  const QPoint centre = keyCentre(led, 30);
  constexpr std::uint16_t kStatic = ModeForeColour | ModeForeBrightness;
  constexpr std::uint16_t kRipple = kStatic | ModeBackColour | ModeBackBrightness;
  constexpr std::uint16_t kCustom = kStatic | ModePerKeyColours;
  publishModes(
      {mode("Static", kStatic), mode("Ripple", kRipple), mode("Custom", kCustom), mode("Off", 0)},
      0);
  std::vector<rgba_t> colourSet(108, rgba_t{0, 0, 0, 0});
  colourSet[30] = rgba_t{255, 255, 0, 0};
  peers.keyColours.writeArrayEx(colourSet.data(), 108, 0, false, false);
  struct Case {
    const char* what;
    unsigned mode;
    std::array<std::uint8_t, 9> settings;  // brightness, background brightness, control, colours
    QColor light;
  };
  const Case cases[] = {
      {"the foreground colour", 0, {255, 255, 0, 0, 0, 255, 0, 255, 0}, QColor(0, 0, 255)},
      {"at half brightness", 0, {128, 255, 0, 0, 0, 255, 0, 255, 0}, QColor(0, 0, 128)},
      {"dark at brightness 0", 0, {0, 255, 0, 0, 0, 255, 0, 255, 0}, QColor(0, 0, 0)},
      {"the background colour", 1, {255, 255, 0, 0, 0, 255, 0, 255, 0}, QColor(0, 255, 0)},
      {"the key's colour of the set", 2, {255, 0, 0, 0, 0, 255, 0, 255, 0}, QColor(255, 255, 0)},
  };
  for (const Case& c : cases) {
    peers.keys.modeAttr.select(c.mode, 0, false, false);
    publishSettings(settings(c.settings));
    expectLit(plain, led->render(), centre, c.light, c.what);
  }
  peers.keys.modeAttr.select(3, 0, false, false);
  deliver();
  EXPECT_EQ(led->render(), plain) << "a mode without settings shows no colours";
}

// A drag of a brightness slider lights the picture at the latest position, painted once
// however many steps came before the next paint, and not at all while the page is hidden.
TEST_F(Panel, TheLightingPictureFollowsADragAndIsNotPaintedWhileHidden) {
  struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      paints += e->type() == QEvent::Paint;
      return false;
    }
  } counter;
  CoordButtonImage* led = picture("cbimg_led_effect");
  auto* tabs = widget<QTabWidget>("tab_func_selection");
  main->resize(1180, 768);
  main->show();
  tabs->setCurrentWidget(widget("page_keys"));
  QCoreApplication::processEvents();
  ASSERT_FALSE(led->isVisible());
  led->installEventFilter(&counter);
  publishModes({mode("Static", ModeForeColour | ModeForeBrightness)}, 0);
  for (std::uint8_t brightness = 0; brightness < 20; ++brightness)
    publishSettings(settings({brightness, 0, 0, 255, 0, 0, 0, 0, 0}));
  QCoreApplication::processEvents();
  EXPECT_EQ(counter.paints, 0) << "hidden";

  tabs->setCurrentWidget(widget("page_lighting"));
  QCoreApplication::processEvents();
  ASSERT_TRUE(led->isVisible());
  counter.paints = 0;
  auto* slider = widget<QSlider>("bar_mainled_fgbrightness");
  for (int step = 0; step < 30; ++step) slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  QCoreApplication::processEvents();
  EXPECT_EQ(counter.paints, 1);
  deliver();
  EXPECT_EQ(peers.keys.selectingKeys.selected().foreBrightness, 19 + 30);
  const std::uint32_t red49 = (255 * 49 + 127) / 255;
  EXPECT_EQ(led->keys()[30].foreground, (LightingEditor::kShownKeyAlpha << 24) | red49);
  led->removeEventFilter(&counter);
}

TEST_F(Panel, ColourSetIndexIsShownAndChosen) {
  publishModes({mode("Custom", 0x0014)}, 0);
  auto* sets = widget<QComboBox>("cmb_custom_index");
  peers.customIndex.writeValue(2, 0, false, false);
  deliver();
  EXPECT_EQ(sets->currentIndex(), 2);
  QTest::keyClick(sets, Qt::Key_Down);
  deliver();
  EXPECT_EQ(peers.customIndex.selected(), 3);
  EXPECT_EQ(peers.publications(), (std::vector<Publication>{{"custom index", 0}}));
}

TEST_F(Panel, ProfileListAndChoice) {
  std::vector<_profile_attr_t> profiles = {profile("Work"), profile("Game"), profile("Night")};
  peers.keys.profileIndex.writeArrayEx(profiles.data(), 3, 0, false, false);
  deliver();
  auto* list = widget<QComboBox>("kb_cmb_profile");
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->itemText(1), QStringLiteral("Game"));
  EXPECT_TRUE(peers.publications().empty());

  QTest::keyClick(list, Qt::Key_Down);
  deliver();
  EXPECT_EQ(peers.keys.profileIndex.index(), 1u);
  EXPECT_EQ(peers.publications(), (std::vector<Publication>{{"kb.profile.index", 0}}));

  // Same count, new names: the list is not rebuilt, but the keyboard's current profile is
  // shown (a factory reset makes another one current).
  profiles[0] = profile("Office");
  peers.keys.profileIndex.writeArrayEx(profiles.data(), 3, 0, false, false);
  deliver();
  EXPECT_EQ(list->itemText(0), QStringLiteral("Work"));
  peers.keys.profileIndex.select(2, 0, false, false);
  deliver();
  EXPECT_EQ(list->currentIndex(), 2);
}

TEST_F(Panel, DeviceButtonsPublishRequests) {
  std::vector<std::pair<std::string, int>> requests;
  int owner = 0;
  peers.keys.factoryReset.setHook(&owner, [&](int, const int* items, int, int, int, int, int) {
    requests.emplace_back("factory", items[0]);
  });
  peers.keys.notifyMask.setHook(&owner, [&](int, const int* items, int, int, int, int, int) {
    requests.emplace_back("masks", items[0]);
  });
  // The reset is asked first: refused, or without anyone to ask, nothing is sent.
  int asked = 0;
  widget<QPushButton>("btn_kb_restore_factory")->click();
  panel.setFactoryResetConfirmation([&] {
    ++asked;
    return false;
  });
  widget<QPushButton>("btn_kb_restore_factory")->click();
  deliver();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(requests.empty());
  // The keyboard went away while the question was open: nothing either.
  panel.setFactoryResetConfirmation([&] {
    peers.keys.linkState.writeValue(static_cast<int>(LinkState::Absent), 0, false, false);
    deliver();
    return true;
  });
  widget<QPushButton>("btn_kb_restore_factory")->click();
  deliver();
  EXPECT_TRUE(requests.empty());
  publishLinkState(LinkState::Connected);

  panel.setFactoryResetConfirmation([&] {
    ++asked;
    return true;
  });
  widget<QPushButton>("btn_kb_restore_factory")->click();
  widget<QPushButton>("btn_kb_restore_factory")->click();
  widget<QPushButton>("btn_clear_all_mask")->click();
  deliver();
  EXPECT_EQ(requests, (std::vector<std::pair<std::string, int>>{
                          {"factory", -1}, {"factory", -1}, {"masks", -1}}));
  EXPECT_EQ(asked, 3);
  EXPECT_TRUE(hostSaw.empty());

  // Buttons of features the keyboard lacks are taken and do nothing.
  for (const char* name : {"btn_kb_reset_led", "btn_kb_reset_led_custom", "btn_kb_reset_macro",
                           "btn_set_key_mask", "btn_set_other_mask"}) {
    ASSERT_TRUE(widget<QAbstractButton>(name)) << name;
    EXPECT_TRUE(router.fire(widget(name), kEvtCommand)) << name;
    EXPECT_TRUE(hostSaw.empty()) << name;
  }
  deliver();
  EXPECT_EQ(requests.size(), 3u);
  EXPECT_TRUE(peers.publications().empty());
}

// Confirmed, the reset is sent; the keyboard logic then reads the keyboard again, and the panel
// follows the link state through "Connecting…" and shows the fresh settings as they arrive.
TEST_F(Panel, AFactoryResetShowsTheKeyboardsSettingsAsTheyArrive) {
  std::vector<_profile_attr_t> profiles = {profile("P0"), profile("P1"), profile("P2")};
  peers.keys.profileIndex.writeArrayEx(profiles.data(), 3, 0, false, false);
  peers.keys.profileIndex.select(1, 0, false, false);
  const std::vector<_mode_attr_t> modes = {mode("Static", 0x07EE), mode("Wave", 0x07EC)};
  publishModes(modes, 1);
  publishSettings(settings({10, 20, 0x05, 1, 2, 3, 4, 5, 6}));
  int owner = 0;
  int resets = 0;
  peers.keys.factoryReset.setHook(&owner,
                                  [&](int, const int*, int, int, int, int, int) { ++resets; });
  panel.setFactoryResetConfirmation([] { return true; });
  widget<QPushButton>("btn_kb_restore_factory")->click();
  deliver();
  ASSERT_EQ(resets, 1);

  publishLinkState(LinkState::Connecting);
  EXPECT_EQ(widget<QLabel>("statever")->text(), QStringLiteral("Connecting…"));
  EXPECT_FALSE(widget("btn_kb_restore_factory")->isEnabled());
  peers.keys.profileIndex.select(0, 0, false, false);
  publishModes(modes, 0);
  publishSettings(settings({255, 0, 0x08, 0, 0, 0, 0, 0, 0}));
  publishLinkState(LinkState::Connected);

  EXPECT_EQ(widget<QComboBox>("kb_cmb_profile")->currentIndex(), 0);
  EXPECT_EQ(widget<QComboBox>("cmb_mainled_light_mode_normal")->currentIndex(), 0);
  EXPECT_EQ(widget<QSlider>("bar_mainled_fgbrightness")->value(), 255);
  EXPECT_EQ(widget<QSlider>("bar_mainled_speed")->value(), 8);
  EXPECT_TRUE(widget("btn_kb_restore_factory")->isEnabled());
  EXPECT_EQ(resets, 1);
}

TEST_F(Panel, KeyMarksFollowTheKeyCodes) {
  CoordButtonImage* keys = picture("cbimg_macro_record");
  std::vector<macro_code_t> codes(109, macro_code_t::make(MacroCodeOwnFunction, 0));
  codes[3] = macro_code_t::make(MacroCodeKey, 0x04);
  codes[7] = macro_code_t::make(MacroCodeSlotBase + 2, 0);
  codes[108] = macro_code_t::make(MacroCodeKey, 0x05);  // beyond the picture's keys
  auto markedKeys = [&] {
    std::vector<int> marked;
    for (std::size_t i = 0; i < keys->keys().size(); ++i)
      if (keys->keys()[i].marked) marked.push_back(static_cast<int>(i));
    return marked;
  };
  peers.keyCodes.writeArrayEx(codes.data(), 109, 0, false, false);
  deliver();
  EXPECT_EQ(markedKeys(), (std::vector<int>{3, 7}));

  codes[3] = macro_code_t::make(MacroCodeOwnFunction, 0);
  peers.keyCodes.writeArrayEx(codes.data(), 109, 0, false, false);
  deliver();
  EXPECT_EQ(markedKeys(), (std::vector<int>{7}));

  // A click on a key leaves the marks as they are.
  clickKeys(keys, 10, 10);
  EXPECT_EQ(markedKeys(), (std::vector<int>{7}));
}

// Each reassigned key says what it does: a second label on the key and the whole assignment
// in its tip, in the program's language; the label follows a renamed macro group.
TEST_F(Panel, ReassignedKeysSayWhatTheyDoOnTheKeyAndInTheirTip) {
  CoordButtonImage* keys = picture("cbimg_macro_record");
  MediaKeysValue mediaKeys;  // the settings file's list
  const MacroFuncKey mute{"Mute", 3298, {}, {}};
  mediaKeys.assign(&mute, 1, false);
  mediaKeys.publishPeers(0, false);
  MacroRecordGroup hello;
  hello.setId(2);
  hello.setName("Hello");
  peers.groups.pushBack(hello);
  deliver();

  const std::size_t a = keyNamed(keys, "A");
  const std::size_t f2 = keyNamed(keys, "F2");
  const std::size_t j = keyNamed(keys, "J");
  std::vector<macro_code_t> codes(109, macro_code_t::make(MacroCodeOwnFunction, 0));
  codes[a] = macro_code_t::make(MacroCodeKey, 0x05);
  codes[f2] = macro_code_t::make(MacroCodeKey, 3298);
  codes[j] = macro_code_t::make(MacroCodeSlotBase, 2);
  peers.keyCodes.writeArrayEx(codes.data(), 109, 0, false, false);
  deliver();
  auto tipOver = [&](std::size_t key) {
    keys->hostMouseEvent(QEvent::MouseMove, keyCentreInWindow(keys, key), Qt::NoButton);
    return keys->currentTip().toStdString();
  };
  EXPECT_EQ(tipOver(a), "A → B");
  EXPECT_EQ(tipOver(f2), "F2 → Mute (media key)");
  EXPECT_EQ(tipOver(j), "J → macro 'Hello' · repeat while held");
  EXPECT_EQ(tipOver(keyNamed(keys, "S")), "S");
  EXPECT_EQ(keys->keys()[a].label, "B");
  EXPECT_EQ(keys->keys()[f2].label, "Mute");
  EXPECT_EQ(keys->keys()[j].label, "Hello");
  // A screen reader finds the key's name and its whole assignment.
  QAccessibleInterface* keyA =
      QAccessible::queryAccessibleInterface(keys)->child(static_cast<int>(a));
  ASSERT_NE(keyA, nullptr);
  EXPECT_EQ(keyA->text(QAccessible::Name), QStringLiteral("A"));
  EXPECT_EQ(keyA->text(QAccessible::Description), QStringLiteral("A → B"));

  peers.groups.findAt(0)->setName("Bye");
  peers.groups.publishPeers(0, false);
  deliver();
  EXPECT_EQ(keys->keys()[j].label, "Bye");

  QObject owner;
  QTranslator* chinese = installTranslator(ui.resources, QStringLiteral("lang_cn"), &owner);
  ASSERT_NE(chinese, nullptr);
  peers.keyCodes.writeArrayEx(codes.data(), 109, 0, false, true);  // the same table again
  deliver();
  EXPECT_EQ(tipOver(f2), "F2 → 静音（媒体键）");
  EXPECT_EQ(tipOver(j), "J → 宏“Bye” · 按住时重复");
  EXPECT_EQ(keys->keys()[f2].label, "静音");
  QCoreApplication::removeTranslator(chinese);
}

TEST_F(Panel, KeyClickRunsTheKeyDialogWhileRecordingIsEnabled) {
  CoordButtonImage* keys = picture("cbimg_macro_record");
  std::vector<std::string> opened;
  std::vector<int> enabledDuring;
  panel.setKeyDialogRunner([&](const QString& name, const CoordButtonInfo& key) {
    test::settle();
    enabledDuring.push_back(peers.keys.recordEnable.selected());
    opened.push_back(name.toStdString());
    EXPECT_EQ(key.name, name.toStdString());
  });
  clickKeys(keys, 12, 12);
  test::settle();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], keys->keys()[12].name);
  EXPECT_EQ(enabledDuring, std::vector<int>{1});
  EXPECT_EQ(peers.keys.recordEnable.selected(), 0);

  // Pressed on one key and released on another, or a key with id 0: nothing opens.
  clickKeys(keys, 12, 13);
  keys->keys()[14].id = 0;
  clickKeys(keys, 14, 14);
  EXPECT_EQ(opened.size(), 1u);

  // Without a runner the recording state still opens and closes.
  panel.setKeyDialogRunner(nullptr);
  peers.clearPublications();
  std::vector<int> seen;
  int owner = 0;
  peers.keys.recordEnable.setHook(
      &owner, [&](int, const int* items, int, int, int, int, int) { seen.push_back(items[0]); });
  clickKeys(keys, 12, 12);
  test::settle();
  EXPECT_EQ(seen, (std::vector<int>{1, 0}));
}

// The pages after the first are built when they are first opened, usually well after the
// keyboard's values came: they show those values then, and the controls that need the keyboard
// follow the link as it is.
class PanelPagesOpenedLater : public Panel {
 protected:
  bool pagesBuiltAtStart() const override { return false; }
};

TEST_F(PanelPagesOpenedLater, EachPageShowsWhatCameBeforeItWasOpened) {
  publishModes({mode("Static", 0x07EE), mode("Custom", 0x0214)}, 1);
  publishSettings(settings({200, 7, 0x1F, 1, 2, 3, 0, 0, 255}));
  peers.customIndex.writeValue(2, 0, false, false);
  const std::vector<rgba_t> colours(108, rgba_t{1, 2, 3, 4});
  peers.keyColours.writeArrayEx(colours.data(), 108, 0, false, false);
  deliver();
  peers.clearPublications();

  struct Page {
    const char* host;
    const char* control;  // one of the page's controls, there once it is built
    std::function<void()> expectShown;
  };
  const Page pages[] = {
      {"lighting_host", "cmb_mainled_light_mode_normal",
       [&] {
         auto* modes = widget<QComboBox>("cmb_mainled_light_mode_normal");
         ASSERT_EQ(modes->count(), 2);
         EXPECT_EQ(modes->currentIndex(), 1);
         EXPECT_TRUE(modes->isEnabled());
         EXPECT_EQ(widget<QSlider>("bar_mainled_speed")->value(), 15);
         EXPECT_EQ(widget<QSlider>("bar_mainled_fgbrightness")->value(), 200);
         EXPECT_EQ(widget<QSlider>("bar_mainled_bgbrightness")->value(), 7);
         EXPECT_TRUE(widget<QRadioButton>("radio_mainled_dir_left")->isChecked());
         EXPECT_EQ(widget<QLineEdit>("color_panel_b", widget("win_color_panel_background"))->text(),
                   QStringLiteral("255"));
         auto* sets = widget<QComboBox>("cmb_custom_index");
         EXPECT_FALSE(sets->isHidden());
         EXPECT_EQ(sets->currentIndex(), 2);
         CoordButtonImage* led = picture("cbimg_led_effect");
         EXPECT_TRUE(led->isEnabled());
         EXPECT_EQ(led->keys()[0].foreground, 0x70030201u);
         EXPECT_TRUE(widget("lighting_apply_notice")->isHidden());
       }},
      {"device_host", "btn_kb_restore_factory",
       [&] {
         EXPECT_TRUE(widget("btn_kb_restore_factory")->isEnabled());
         EXPECT_TRUE(widget("btn_clear_all_mask")->isEnabled());
         EXPECT_TRUE(widget("device_apply_notice")->isHidden());
       }},
      {"side_host", "kbside_cmb_light_mode", [] {}},
  };
  for (const Page& page : pages) {
    SCOPED_TRACE(page.host);
    EXPECT_EQ(main->findChild<QWidget*>(QString::fromLatin1(page.control)), nullptr);
    buildPage(widget(page.host));
    deliver();
    ASSERT_NE(main->findChild<QWidget*>(QString::fromLatin1(page.control)), nullptr);
    page.expectShown();
  }
  // Showing them sent nothing back.
  EXPECT_TRUE(peers.publications().empty());
}

class PanelPagesOpenedWithoutKeyboard : public PanelPagesOpenedLater {
 protected:
  bool attachedAtStart() const override { return false; }
};

// Opened while no keyboard was ever there: the page says why its controls are disabled and
// shows no key colours.
TEST_F(PanelPagesOpenedWithoutKeyboard, APageWaitsForTheKeyboard) {
  buildPage(widget("lighting_host"));
  buildPage(widget("device_host"));
  deliver();
  EXPECT_FALSE(widget("cmb_mainled_light_mode_normal")->isEnabled());
  EXPECT_FALSE(widget("btn_kb_restore_factory")->isEnabled());
  EXPECT_FALSE(widget("lighting_apply_notice")->isHidden());
  EXPECT_FALSE(widget("device_apply_notice")->isHidden());
  for (const CoordButtonInfo& key : picture("cbimg_led_effect")->keys())
    EXPECT_EQ(key.foreground, 0u);
}

// The controls outlive the panel in the main window: none of them may reach it afterwards.
TEST(PanelLifetime, ControlsDoNotCallIntoADestroyedPanel) {
  test::UiFixture ui;
  ASSERT_TRUE(ui.loaded);
  auto main = ui.loadAsStarted(QStringLiteral("LAYOUT:XML_MAINWND"));
  ASSERT_TRUE(main);
  EventRouter router;
  router.attach(main.get());
  ShapeDeliveryWindow window;
  test::PanelPeers peers;
  auto panel = std::make_unique<KeyboardUi>();
  panel->init(main.get(), &window, router);
  ui.loader->setDeferredHandler([&](QWidget* page) {
    router.attach(page);
    panel->bindPage(page);
  });
  ui.loader->loadDeferred(main.get());
  // The controls that need the keyboard are enabled.
  peers.keys.linkState.writeValue(static_cast<int>(LinkState::Connected), 0, false, false);
  test::settle();
  QCoreApplication::sendPostedEvents(&window, ShapeDeliveryWindow::kDeliveryEvent);
  ASSERT_TRUE(main->findChild<QWidget*>(QStringLiteral("cmb_custom_index"))->isEnabled());
  auto* top = main->findChild<QRadioButton*>(QStringLiteral("radio_mainled_dir_top"));
  ASSERT_FALSE(top->isChecked());
  panel.reset();

  int hostEvents = 0;
  router.setHostHandler([&](UiEvent&) { ++hostEvents; });
  main->findChild<QWidget*>(QStringLiteral("win_color_panel_foreground"))
      ->findChild<QRadioButton*>(QStringLiteral("radio_color_panel_defcol1"))
      ->click();
  auto* pad = main->findChild<SSImage*>(QStringLiteral("color_panel_pad"));
  pad->pick(pad->mapTo(main.get(), QPoint(116, 42)), 0);
  auto* keys = main->findChild<CoordButtonImage*>(QStringLiteral("cbimg_macro_record"));
  const KeyRect& r = keys->keys()[3].rect;
  const QPoint centre = keys->mapTo(main.get(), QPoint((r.left + r.right) / 2, r.top + 2));
  keys->hostMouseEvent(QEvent::MouseButtonPress, centre, Qt::LeftButton);
  keys->hostMouseEvent(QEvent::MouseButtonRelease, centre, Qt::LeftButton);
  QTest::keyClick(main->findChild<QComboBox*>(QStringLiteral("cmb_custom_index")), Qt::Key_Down);
  QTest::keyClick(main->findChild<QSlider*>(QStringLiteral("bar_mainled_speed")), Qt::Key_End);
  top->click();
  test::settle();
  // Only the host saw them: each radio's state change and click, the combo's change and
  // choice, and the slider's move.
  EXPECT_EQ(hostEvents, 7);
  EXPECT_TRUE(peers.publications().empty());
}

// ---------------------------------------------------------------- colour panel

class ColourPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ui.loaded);
    root = ui.load(QStringLiteral("LAYOUT:color_panel"));
    ASSERT_TRUE(root);
    router.attach(root.get());
    panel.init(root.get(), router);
    panel.setListener(
        std::make_unique<ColorPanel::Listener<ColourPanel>>(this, &ColourPanel::colourChosen));
  }
  void colourChosen(std::uint32_t colour) { chosen.push_back(colour); }
  QRadioButton* radio(const QString& name) { return root->findChild<QRadioButton*>(name); }
  QStringList edits() {
    QStringList texts;
    for (const char* name : {"color_panel_r", "color_panel_g", "color_panel_b"})
      texts << root->findChild<QLineEdit*>(QString::fromLatin1(name))->text();
    return texts;
  }

  test::UiFixture ui;
  std::unique_ptr<QWidget> root;
  EventRouter router;
  ColorPanel panel;
  std::vector<std::uint32_t> chosen;
};

TEST_F(ColourPanel, EachRadioChoosesItsColour) {
  struct Case {
    const char* radio;
    std::uint32_t colour;
    QStringList rgb;
  };
  const std::vector<Case> cases = {
      {"radio_color_panel_defcol1", 0xFF0000FF, {"255", "0", "0"}},
      {"radio_color_panel_auto", 0x00000000, {"0", "0", "0"}},
      {"radio_color_panel_defcol0", 0xFF000000, {"0", "0", "0"}},
      {"radio_color_panel_defcol2", 0xFF00FF00, {"0", "255", "0"}},
      {"radio_color_panel_defcol3", 0xFFFF0000, {"0", "0", "255"}},
      {"radio_color_panel_defcol4", 0xFF00FFFF, {"255", "255", "0"}},
      {"radio_color_panel_defcol5", 0xFFFF00FF, {"255", "0", "255"}},
      {"radio_color_panel_defcol6", 0xFFFFFF00, {"0", "255", "255"}},
      {"radio_color_panel_defcol7", 0xFFFFFFFF, {"255", "255", "255"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radio);
    chosen.clear();
    radio(QString::fromLatin1(c.radio))->click();
    EXPECT_EQ(chosen, std::vector<std::uint32_t>{c.colour});
    EXPECT_EQ(edits(), c.rgb);
    EXPECT_EQ(panel.shownColour(), c.colour);
  }
  // A colour radio's id beyond the nine chooses nothing.
  EXPECT_FALSE(ColorPanel::radioColour(ColorPanel::kAutoRadioId + 9));
}

TEST_F(ColourPanel, PickedPixelsAreChosenAndTheSwatchRingFollowsThem) {
  auto* pad = root->findChild<SSImage*>(QStringLiteral("color_panel_pad"));
  ASSERT_NE(pad, nullptr);
  QRadioButton* red = radio(QStringLiteral("radio_color_panel_defcol1"));
  red->click();
  ASSERT_TRUE(red->isChecked());
  chosen.clear();

  // Blue lowest in the pixel, red lowest in the colour.
  EXPECT_EQ(ColorPanel::pixelColour(0x80112233u), 0x80332211u);
  const std::uint32_t pixel = pad->pick(pad->mapTo(pad->window(), QPoint(116, 42)), 0);
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0], ColorPanel::pixelColour(pixel));
  EXPECT_EQ(edits()[0], QString::number(chosen[0] & 0xFF));
  // The ring left the red swatch: the pad's colour is none of them.
  for (QRadioButton* r : root->findChildren<QRadioButton*>()) EXPECT_FALSE(r->isChecked());

  // So red can be chosen again at once.
  chosen.clear();
  red->click();
  EXPECT_EQ(chosen, std::vector<std::uint32_t>{0xFF0000FFu});
  EXPECT_TRUE(red->isChecked());

  // A transparent corner picks colour 0, the automatic colour, and rings its swatch.
  pad->pick(pad->mapTo(pad->window(), QPoint(0, 0)), 0);
  EXPECT_EQ(chosen.back(), 0u);
  EXPECT_TRUE(radio(QStringLiteral("radio_color_panel_auto"))->isChecked());
  EXPECT_FALSE(red->isChecked());
}

// The number fields take typing, by click or by Tab, apply on Enter or when they lose the
// focus, and stay in step with the swatches.
TEST_F(ColourPanel, TypedNumbersChooseTheirColour) {
  root->show();
  root->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(root.get()));
  auto* r = root->findChild<QLineEdit*>(QStringLiteral("color_panel_r"));
  auto* g = root->findChild<QLineEdit*>(QStringLiteral("color_panel_g"));
  auto* b = root->findChild<QLineEdit*>(QStringLiteral("color_panel_b"));
  auto type = [](QLineEdit* edit, const char* text) {
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromLatin1(text));
  };

  // Clicked into, typed, Enter: taken.
  QTest::mouseClick(r, Qt::LeftButton, {}, r->rect().center());
  ASSERT_TRUE(r->hasFocus());
  type(r, "200");
  EXPECT_TRUE(chosen.empty()) << "nothing is applied while typing";
  QTest::keyClick(r, Qt::Key_Return);
  EXPECT_EQ(chosen, std::vector<std::uint32_t>{0xFF0000C8u});
  EXPECT_EQ(panel.shownColour(), 0xFF0000C8u);

  // Tab into the next field, type, Tab away: taken when the field loses the focus.
  chosen.clear();
  QTest::keyClick(r, Qt::Key_Tab);
  ASSERT_TRUE(g->hasFocus());
  type(g, "17");
  QTest::keyClick(g, Qt::Key_Tab);
  EXPECT_EQ(chosen, std::vector<std::uint32_t>{0xFF0011C8u});

  // Beyond 255 or not a number: refused as typed.
  chosen.clear();
  type(b, "2x5");
  EXPECT_EQ(b->text(), QStringLiteral("25"));
  type(b, "999");
  EXPECT_EQ(b->text(), QStringLiteral("99"));
  // An emptied field shows the colour's channel again and chooses nothing.
  b->setFocus();
  b->selectAll();
  QTest::keyClick(b, Qt::Key_Backspace);
  QTest::keyClick(b, Qt::Key_Return);
  EXPECT_EQ(b->text(), QStringLiteral("0"));
  EXPECT_TRUE(chosen.empty());

  // Typed numbers of a swatch's colour ring it; leaving a field unchanged chooses nothing.
  type(r, "255");
  type(g, "0");
  QTest::keyClick(g, Qt::Key_Return);
  EXPECT_EQ(chosen, std::vector<std::uint32_t>{0xFF0000FFu});
  EXPECT_TRUE(radio(QStringLiteral("radio_color_panel_defcol1"))->isChecked());
  chosen.clear();
  QTest::keyClick(g, Qt::Key_Tab);
  QTest::keyClick(b, Qt::Key_Return);
  EXPECT_TRUE(chosen.empty());

  // A swatch shows its numbers in the fields, and typing over them is taken again.
  radio(QStringLiteral("radio_color_panel_defcol3"))->click();
  EXPECT_EQ(edits(), (QStringList{"0", "0", "255"}));
  chosen.clear();
  type(b, "128");
  QTest::keyClick(b, Qt::Key_Return);
  EXPECT_EQ(chosen, std::vector<std::uint32_t>{0xFF800000u});
  EXPECT_FALSE(radio(QStringLiteral("radio_color_panel_defcol3"))->isChecked());
}

}  // namespace
}  // namespace kb
