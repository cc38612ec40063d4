/*
 * Exercises the toolkit layer that stands between Qt widgets and the panels: the table of named
 * ids and the lookups built on it, the parsing of layout attributes, class tags, the control
 * registry, the event router, the frame tick, XML menus, the choice of translator document, the
 * resource index, shape deliveries, skins and picture files. The usual path is to build widgets
 * under a root, give them ids from their object names with assignWidgetIds, then attach an
 * EventRouter, which passes each user action first to subscribers and then to the host handler.
 * Two pieces of state reach beyond a single test: the trace sink, which TraceCapture swaps and
 * puts back, and the one FrameTick kept for each top-level window. Every test needs the Qt
 * application, which the fixture or the test itself starts before any widget is made.
 */
#include "files/PixelRunsImage.h"
#include "gui/QtTestApp.h"
#include "state/HookerWindow.h"
#include "state/ShapeType.h"
#include "support/Settle.h"
#include "ui/toolkit/AttributeParse.h"
#include "ui/toolkit/ClassTags.h"
#include "ui/toolkit/ControlRegistry.h"
#include "ui/toolkit/EventRouter.h"
#include "ui/toolkit/FrameTick.h"
#include "ui/toolkit/NamedIdTable.h"
#include "ui/toolkit/PictureFile.h"
#include "ui/toolkit/ResourceIndex.h"
#include "ui/toolkit/ShapeDeliveryWindow.h"
#include "ui/toolkit/Skin.h"
#include "ui/toolkit/Trace.h"
#include "ui/toolkit/Translation.h"
#include "ui/toolkit/WidgetIds.h"
#include "ui/toolkit/WindowSight.h"
#include "ui/toolkit/XmlMenu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace kb {
namespace {

class Toolkit : public ::testing::Test {
 protected:
  // A QApplication has to exist before any QWidget is built, so each fixture test gets it before
  // its body runs.
  void SetUp() override { test::qtApp(); }
};

TEST_F(Toolkit, NamedIdTableIsSortedCompleteAndSearchable) {
  const auto table = namedIdTable();
  // 117 rows whose distinct ids run from 65535 to 65651 fill that range with no gap, since 65651 −
  // 65535 + 1 = 117.
  ASSERT_EQ(table.size(), 117u);
  // Sorted by name, as a binary search by name needs.
  EXPECT_TRUE(std::is_sorted(table.begin(), table.end(),
                             [](const NamedId& a, const NamedId& b) { return a.name < b.name; }));
  EXPECT_EQ(table.front().name, "_name_start");
  EXPECT_EQ(table.front().id, 65535);
  std::set<int> ids;
  for (const NamedId& row : table) {
    ids.insert(row.id);
    // Each row must round-trip both ways: name to id, and id back to the same name.
    EXPECT_EQ(namedIdOf(row.name), row.id) << row.name;
    EXPECT_EQ(nameOfNamedId(row.id), row.name);
  }
  EXPECT_EQ(ids.size(), 117u);
  EXPECT_EQ(*ids.begin(), 65535);
  EXPECT_EQ(*ids.rbegin(), 65651);
  // An unknown name gives 0, which is also the id of a widget without a known name.
  EXPECT_EQ(namedIdOf("no_such_widget"), 0);
  EXPECT_EQ(namedIdOf("btnok"), 0);  // case-sensitive
}

TEST_F(Toolkit, NamedIdsThatCodeReliesOn) {
  // Other code uses these ids as fixed numbers, so the table must keep giving them.
  const std::pair<const char*, int> fixed[] = {
      {"title", 65536},
      {"btn_more", 65537},
      {"sync_light_dat", 65539},
      {"statever", 65540},
      {"btnDelete", 65577},
      {"radio_mainled_dir_left", 65645},
      {"radio_mainled_dir_bottom", 65648},
      {"kb_cmb_profile", 65594},
      {"cmb_custom_index", 65607},
  };
  for (const auto& [name, id] : fixed) EXPECT_EQ(namedIdOf(name), id) << name;
  // The colour panel's nine radios are consecutive.
  EXPECT_EQ(namedIdOf("radio_color_panel_auto"), 65633);
  // defcol0 to defcol7 take 65634 to 65641, right after auto at 65633, making nine consecutive
  // radios.
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(namedIdOf("radio_color_panel_defcol" + std::to_string(i)), 65634 + i);
  }
}

TEST_F(Toolkit, IntegerAttributes) {
  // Hex takes 0x or 0X in any case, spaces around the digits are dropped, "010" is read as decimal
  // 10 and not octal, digits stop at the first non-digit ("12a" gives 12), text without digits
  // gives 0, and 0xFFFFFFFF, 4294967295 and anything wider than 32 bits all give -1.
  const std::pair<const char*, int> cases[] = {
      {"42", 42},          {"-7", -7},         {"0x1F", 31},       {"0XfF", 255},
      {"  12 ", 12},       {"010", 10},        {"abc", 0},         {"", 0},
      {"12a", 12},         {"+3", 3},          {"0xFFFFFFFF", -1}, {"4294967295", -1},
      {"0x1FFFFFFFF", -1}, {"4294967296", -1},
  };
  for (const auto& [text, value] : cases)
    EXPECT_EQ(parseIntAttribute(QString::fromLatin1(text)), value) << text;
  // A point is "x, y" and may have a space after the comma; a lone number or non-numeric parts
  // give no value.
  EXPECT_EQ(parsePointAttribute(QStringLiteral("4, 2")), QPoint(4, 2));
  EXPECT_FALSE(parsePointAttribute(QStringLiteral("4")).has_value());
  EXPECT_FALSE(parsePointAttribute(QStringLiteral("a,b")).has_value());
}

TEST_F(Toolkit, ClassTagsFollowTheBaseClasses) {
  QRadioButton radio;
  QCheckBox check;
  QLabel label;
  QComboBox combo;
  QSlider slider;
  QLineEdit edit;
  QWidget window;
  // A tag matches the widget's own class or any base class, so a radio is also a "window"
  // (QWidget), but not a "check", although both come from QAbstractButton.
  EXPECT_TRUE(isOfClass(&radio, QStringLiteral("radio")));
  EXPECT_TRUE(isOfClass(&radio, QStringLiteral("window")));
  EXPECT_FALSE(isOfClass(&radio, QStringLiteral("check")));
  EXPECT_TRUE(isOfClass(&check, QStringLiteral("check")));
  EXPECT_TRUE(isOfClass(&label, QStringLiteral("text")));
  EXPECT_TRUE(isOfClass(&combo, QStringLiteral("combobox")));
  EXPECT_TRUE(isOfClass(&slider, QStringLiteral("sliderbar")));
  EXPECT_TRUE(isOfClass(&edit, QStringLiteral("edit")));
  EXPECT_FALSE(isOfClass(&window, QStringLiteral("text")));
  // tagOf gives the tag of the most derived class.
  EXPECT_EQ(tagOf(&label), QStringLiteral("text"));
}

TEST_F(Toolkit, RegistryKeepsOrderAndTheFirstFactory) {
  ControlRegistry registry;
  EXPECT_TRUE(registry.add(QStringLiteral("a"), QStringLiteral("A"),
                           [](QWidget* p) { return new QLabel(p); }));
  EXPECT_TRUE(registry.add(QStringLiteral("b"), QStringLiteral("B"),
                           [](QWidget* p) { return new QWidget(p); }));
  // A tag that is already taken is refused, and its factory is dropped along with its class name
  // "A2".
  EXPECT_FALSE(registry.add(QStringLiteral("a"), QStringLiteral("A2"),
                            [](QWidget* p) { return new QSlider(p); }));
  ASSERT_EQ(registry.entries().size(), 2u);
  EXPECT_EQ(registry.entries()[0].tag, QStringLiteral("a"));
  EXPECT_EQ(registry.entries()[1].tag, QStringLiteral("b"));
  QWidget parent;
  EXPECT_TRUE(qobject_cast<QLabel*>(registry.create(QStringLiteral("a"), &parent)));
  // create finds a factory by its tag or by its class name.
  EXPECT_TRUE(
      qobject_cast<QLabel*>(registry.create(QStringLiteral("A"), &parent)));  // by class name
  EXPECT_EQ(registry.create(QStringLiteral("A2"), &parent), nullptr);
  EXPECT_EQ(registry.create(QStringLiteral("zzz"), &parent), nullptr);
}

// Swaps the trace sink, which is shared by the whole process, for one that collects messages, and
// the destructor restores the previous sink. messages is declared before previous so that it is
// built before the lambda that appends to it is installed.
struct TraceCapture {
  QStringList messages;
  TraceSink previous = setTraceSink([this](const QString& m) { messages << m; });
  ~TraceCapture() { setTraceSink(previous); }
};

TEST_F(Toolkit, TypedLookupsCheckTheClassAndTraceFailures) {
  QWidget root;
  auto* check = new QCheckBox(&root);
  check->setObjectName(QStringLiteral("sync_light_dat"));
  auto* inner = new QWidget(&root);
  auto* label = new QLabel(inner);
  label->setObjectName(QStringLiteral("statever"));
  // assignWidgetIds walks nested children too (the label sits inside inner) and gives each widget
  // the id its object name has in the table; the widget without a name gets 0.
  assignWidgetIds(&root);
  EXPECT_EQ(widgetId(check), 65539);
  EXPECT_EQ(widgetId(label), 65540);
  EXPECT_EQ(widgetId(inner), 0);

  TraceCapture capture;
  // The typed lookups check the class tag as well as the name or id; a match traces nothing.
  EXPECT_EQ(findByName<QLabel>(&root, QStringLiteral("statever"), QStringLiteral("text")), label);
  EXPECT_EQ(findById<QCheckBox>(&root, 65539, QStringLiteral("check")), check);
  EXPECT_TRUE(capture.messages.isEmpty());

  // Each failure returns null and traces one message: a wrong class by name, a wrong class by id,
  // and a missing name, which makes three.
  EXPECT_EQ(findWidgetByName(&root, QStringLiteral("statever"), QStringLiteral("combobox")),
            nullptr);
  EXPECT_EQ(findWidgetById(&root, 65539, QStringLiteral("radio")), nullptr);
  EXPECT_EQ(findWidgetByName(&root, QStringLiteral("missing"), QStringLiteral("text")), nullptr);
  ASSERT_EQ(capture.messages.size(), 3);
  EXPECT_EQ(capture.messages[0], QStringLiteral("FindChildByName2 Failed, no window of class "
                                                "[combobox] with name of [statever] was found "
                                                "within [-1] levels"));
}

TEST_F(Toolkit, RouterTurnsSignalsIntoEventsSubscribersFirst) {
  QWidget root;
  auto* check = new QCheckBox(&root);
  check->setObjectName(QStringLiteral("chk_macro_record"));
  auto* slider = new QSlider(&root);
  slider->setObjectName(QStringLiteral("bar_mainled_speed"));
  slider->setRange(0, 100);
  auto* combo = new QComboBox(&root);
  combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
  auto* edit = new QLineEdit(&root);
  assignWidgetIds(&root);

  EventRouter router;
  router.attach(&root);
  // A second attach of the same root must leave one connection per signal.
  router.attach(&root);  // attaching twice must not double the events
  std::vector<UiEvent> seen;
  router.setHostHandler([&](UiEvent& e) { seen.push_back(e); });

  // A checkbox click gives two events in order: the state change (value checked, old value 0),
  // then a command whose sender id, 65571, comes from the name chk_macro_record.
  check->click();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].id, kEvtStateChanged);
  EXPECT_EQ(seen[0].value, kStateChecked);
  EXPECT_EQ(seen[0].oldValue, 0);
  EXPECT_EQ(seen[1].id, kEvtCommand);
  EXPECT_EQ(seen[1].senderId, 65571);
  EXPECT_EQ(seen[1].senderName, QStringLiteral("chk_macro_record"));

  seen.clear();
  // setValue from code raises nothing, so the single step that follows is the first event, with
  // value 41 + 1 = 42.
  slider->setValue(41);
  slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  // A combo move by key gives the selection change (1, from 0) and then a command with the new
  // index, which is why four events come from three actions.
  QTest::keyClick(combo, Qt::Key_Down);
  QTest::keyClick(edit, Qt::Key_X);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].id, kEvtSliderPos);
  EXPECT_EQ(seen[0].value, 42);
  EXPECT_EQ(seen[1].id, kEvtComboSelChange);
  EXPECT_EQ(seen[1].value, 1);
  EXPECT_EQ(seen[1].oldValue, 0);
  EXPECT_EQ(seen[2].id, kEvtCommand);
  EXPECT_EQ(seen[2].value, 1);
  EXPECT_EQ(seen[3].id, kEvtRichEditNotify);
  EXPECT_EQ(seen[3].value, kEnChange);

  // A subscriber that takes the event keeps it from the host.
  seen.clear();
  int subscriberCalls = 0;
  // A subscriber is called before the host, and setting handled keeps the event from reaching the
  // host.
  router.subscribe(slider, kEvtSliderPos, [&](UiEvent& e) {
    ++subscriberCalls;
    e.handled = true;
  });
  slider->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(subscriberCalls, 1);
  EXPECT_TRUE(seen.empty());
  // A subscriber that leaves it passes it on.
  router.unsubscribeAll(slider);
  // After unsubscribeAll, a subscriber that leaves handled false lets the event go on, so both the
  // subscriber count and the host list grow by one.
  router.subscribe(slider, kEvtSliderPos, [&](UiEvent&) { ++subscriberCalls; });
  slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(subscriberCalls, 2);
  EXPECT_EQ(seen.size(), 1u);

  // A command subscriber runs on the click and takes it; the state change still reaches the host.
  seen.clear();
  int commands = 0;
  router.onCommand(check, [&] { ++commands; });
  // Only the handler registered for check runs on its click; the one given a null sender does not,
  // which leaves the count at 1.
  router.onCommand(nullptr, [&] { ++commands; });
  check->click();
  // The command subscriber takes the command, so the host sees only the state change.
  EXPECT_EQ(commands, 1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].id, kEvtStateChanged);
}

// A click on a radio's check mark (a plain radio's only clickable part without text).
void clickIndicator(QRadioButton* radio) {
  // The size leaves room for the click point (7, 10), which falls near the left edge where the
  // check mark is drawn.
  radio->resize(100, 20);
  QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(7, 10));
}

// A change made by code must raise no event, or a hook that shows the keyboard's state
// would write it back; the user's matching action raises exactly one.
TEST_F(Toolkit, RouterRaisesEventsForUserActionsOnly) {
  // build makes the widgets, byCode changes them from code and must raise nothing, and byUser must
  // raise exactly one event of eventId.
  struct Case {
    const char* what;
    int eventId;
    std::function<void(QWidget&)> build;
    std::function<void(QWidget&)> byCode;
    std::function<void(QWidget&)> byUser;
  };
  auto combo = [](QWidget& root) { return root.findChild<QComboBox*>(); };
  auto slider = [](QWidget& root) { return root.findChild<QSlider*>(); };
  auto radio = [](QWidget& root) { return root.findChildren<QRadioButton*>(); };
  auto edit = [](QWidget& root) { return root.findChild<QLineEdit*>(); };
  const auto addCombo = [](QWidget& root) { new QComboBox(&root); };
  const auto addTwoEntries = [](QWidget& root) {
    auto* c = new QComboBox(&root);
    c->addItems({QStringLiteral("a"), QStringLiteral("b")});
  };
  const auto addSlider = [](QWidget& root) { (new QSlider(&root))->setRange(0, 100); };
  const auto addRadios = [](QWidget& root) {
    new QRadioButton(&root);
    new QRadioButton(&root);
  };
  const auto addEdit = [](QWidget& root) { new QLineEdit(&root); };
  auto tabs = [](QWidget& root) { return root.findChild<QTabWidget*>(); };
  const auto addTabs = [](QWidget& root) {
    auto* t = new QTabWidget(&root);
    for (const char* page : {"a", "b", "c"}) t->addTab(new QWidget, QString::fromLatin1(page));
  };
  auto list = [](QWidget& root) { return root.findChild<QListWidget*>(); };
  const auto addList = [](QWidget& root) {
    auto* l = new QListWidget(&root);
    l->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
  };
  // Removing the current page makes the tab widget turn to another one, a change that code caused
  // and that must raise no event.
  const auto tabsByCode = [&](QWidget& r) {
    tabs(r)->setCurrentIndex(2);
    tabs(r)->removeTab(2);  // turns to another page
  };
  // Adding the first entry to an empty combo makes it current; that must stay silent. In the user
  // step the added entries are silent too and only the key press counts.
  const std::vector<Case> cases = {
      {"combo: first entry added to an empty list", kEvtComboSelChange, addCombo,
       [&](QWidget& r) { combo(r)->addItem(QStringLiteral("a")); },
       [&](QWidget& r) {
         combo(r)->addItems({QStringLiteral("a"), QStringLiteral("b")});
         QTest::keyClick(combo(r), Qt::Key_Down);
       }},
      {"combo: entry selected", kEvtComboSelChange, addTwoEntries,
       [&](QWidget& r) { combo(r)->setCurrentIndex(1); },
       [&](QWidget& r) { QTest::keyClick(combo(r), Qt::Key_Up); }},
      {"slider: value set", kEvtSliderPos, addSlider, [&](QWidget& r) { slider(r)->setValue(40); },
       [&](QWidget& r) { slider(r)->triggerAction(QAbstractSlider::SliderPageStepAdd); }},
      {"radio: checked", kEvtStateChanged, addRadios,
       [&](QWidget& r) {
         // Radios sharing a parent are auto-exclusive, so checking the second unchecks the first,
         // and both changes must stay silent.
         radio(r)[0]->setChecked(true);
         radio(r)[1]->setChecked(true);  // unchecks the first
       },
       [&](QWidget& r) { clickIndicator(radio(r)[0]); }},
      {"edit: text set", kEvtRichEditNotify, addEdit,
       [&](QWidget& r) { edit(r)->setText(QStringLiteral("12")); },
       [&](QWidget& r) { QTest::keyClick(edit(r), Qt::Key_7); }},
      {"tabs: page clicked", kEvtTabSelChanged, addTabs, tabsByCode,
       [&](QWidget& r) {
         QTabBar* bar = tabs(r)->tabBar();
         QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
       }},
      {"tabs: next page by key", kEvtTabSelChanged, addTabs, tabsByCode,
       [&](QWidget& r) { QTest::keyClick(tabs(r), Qt::Key_Tab, Qt::ControlModifier); }},
      {"list: row made current", kEvtListSelChange, addList,
       [&](QWidget& r) {
         list(r)->setCurrentRow(2);
         // Clearing the list drops its current row without any event; the user step then adds rows
         // again and clicks the first.
         list(r)->clear();  // loses the current row
       },
       [&](QWidget& r) {
         list(r)->addItems({QStringLiteral("a"), QStringLiteral("b")});
         QTest::mouseClick(list(r)->viewport(), Qt::LeftButton, {},
                           list(r)->visualItemRect(list(r)->item(0)).center());
       }},
      {"list: next row by key", kEvtListSelChange, addList,
       [&](QWidget& r) { list(r)->setCurrentRow(1); },
       [&](QWidget& r) { QTest::keyClick(list(r), Qt::Key_Down); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh root and router, so nothing registered or raised carries over to the
    // next case.
    QWidget root;
    c.build(root);
    root.resize(300, 200);
    // Fixed sizes give the clicks at tab and row centres a widget area to land in.
    for (QWidget* w : root.findChildren<QWidget*>()) w->resize(120, 30);
    EventRouter router;
    router.attach(&root);
    std::vector<int> seen;
    router.setHostHandler([&](UiEvent& e) { seen.push_back(e.id); });
    c.byCode(root);
    EXPECT_TRUE(seen.empty());
    c.byUser(root);
    // Only events of the case's own id are counted; a command raised by the same action is allowed
    // alongside.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), c.eventId), 1);
  }
}

TEST_F(Toolkit, RouterReportsAComboChoiceOnlyWhenTheEntryChanges) {
  QWidget root;
  auto* combo = new QComboBox(&root);
  combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
  EventRouter router;
  router.attach(&root);
  std::vector<std::pair<int, int>> seen;
  std::vector<int> chosen;
  router.setHostHandler([&](UiEvent& e) {
    if (e.id == kEvtComboSelChange) seen.emplace_back(e.value, e.oldValue);
    if (e.id == kEvtCommand) chosen.push_back(e.value);
  });

  // A current index set by code raises nothing, and End then picks entry 2, which is already
  // shown, so no change is reported.
  combo->setCurrentIndex(2);            // by code
  QTest::keyClick(combo, Qt::Key_End);  // the user picks the entry already shown
  EXPECT_TRUE(seen.empty());
  QTest::keyClick(combo, Qt::Key_Home);
  // The reported pair is (new, old) = (0, 2).
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 2}}));
  // The user's choice is a command too.
  EXPECT_EQ(chosen, std::vector<int>{0});
}

TEST_F(Toolkit, RouterReportsAClickThatLeavesTheStateAsACommandOnly) {
  QWidget root;
  auto* first = new QRadioButton(&root);
  auto* second = new QRadioButton(&root);
  first->resize(100, 20);
  second->resize(100, 20);
  EventRouter router;
  router.attach(&root);
  std::vector<std::pair<QObject*, int>> seen;
  router.setHostHandler([&](UiEvent& e) { seen.emplace_back(e.sender.data(), e.id); });

  clickIndicator(first);
  // The partner unchecked by the exclusive group raises nothing.
  clickIndicator(second);
  // Clicking a checked radio leaves its state alone, so only a command follows, as the last
  // expected pair shows.
  clickIndicator(second);  // already checked
  EXPECT_EQ(seen, (std::vector<std::pair<QObject*, int>>{{first, kEvtStateChanged},
                                                         {first, kEvtCommand},
                                                         {second, kEvtStateChanged},
                                                         {second, kEvtCommand},
                                                         {second, kEvtCommand}}));
}

TEST_F(Toolkit, RouterDropsTheSubscriptionsOfADestroyedSender) {
  // Rows of the macro lists are rebuilt often; their handlers must go with them, or they
  // pile up and may answer for a later widget that reuses the address.
  EventRouter router;
  auto* edit = new QLineEdit;
  // Both handlers hold copies of token, so after the local reset only the router's copies keep it
  // alive.
  auto token = std::make_shared<int>(0);
  const std::weak_ptr<int> watch = token;
  router.subscribe(edit, kEvtRichEditNotify, [token](UiEvent&) {});
  router.subscribe(edit, kEvtKeyEnter, [token](UiEvent&) {});
  token.reset();
  EXPECT_FALSE(watch.expired());
  delete edit;
  // Destroying the widget must free both of its handlers, which lets the weak pointer expire.
  EXPECT_TRUE(watch.expired());
}

// Counts frames and runs an optional extra action inside the call, so a tick can be changed while
// it is running.
struct CountingHandler : ITimelineHandler {
  int frames = 0;
  std::function<void()> also;
  void onNextFrame() override {
    ++frames;
    if (also) also();
  }
};

// A shown window that has become the active one.
void showActive(QWidget& window) {
  window.show();
  window.activateWindow();
  // Activation happens later through the window system, so the helper waits for it; an ASSERT in a
  // void helper ends only the helper, not the test.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

TEST_F(Toolkit, FrameTickCallsRegisteredHandlersAndStopsWhenEmpty) {
  QWidget window;
  auto* child = new QWidget(new QWidget(&window));
  showActive(window);
  FrameTick* tick = FrameTick::of(child);
  // One tick per top-level window: a nested child and its window share it.
  EXPECT_EQ(tick, FrameTick::of(&window));
  EXPECT_FALSE(tick->isRunning());
  CountingHandler a, b;
  tick->add(&a);
  tick->add(&b);
  // Adding a again registers nothing more: after b is removed during the tick, a single remove of
  // a leaves the tick empty and stopped.
  tick->add(&a);
  EXPECT_TRUE(tick->isRunning());
  // A handler that removes another during a tick: the removed one is not called.
  a.also = [&] { tick->remove(&b); };
  // tick() drives one frame by hand, without waiting for the display.
  tick->tick();
  EXPECT_EQ(a.frames, 1);
  EXPECT_EQ(b.frames, 0);
  tick->remove(&a);
  EXPECT_FALSE(tick->isRunning());
  {
    // The registration joins the tick of the widget's window on attach and leaves it when the
    // registration is destroyed.
    FrameTickRegistration reg(&b);
    reg.attach(child);
    EXPECT_TRUE(tick->contains(&b));
  }
  EXPECT_FALSE(tick->contains(&b));
}

// Animations run only while the window is seen: shown, not minimised, active and exposed.
TEST_F(Toolkit, WindowSightAnimatesOnlyAShownActiveExposedWindow) {
  struct Case {
    const char* what;
    WindowSight sight;
    bool animates;
  };
  // Each case flips one condition away from the animating case.
  const Case cases[] = {
      {"shown and active", {.shown = true, .active = true, .exposed = true}, true},
      {"inactive", {.shown = true, .active = false, .exposed = true}, false},
      {"covered", {.shown = true, .active = true, .exposed = false}, false},
      {"minimised", {.shown = true, .minimised = true, .active = true, .exposed = true}, false},
      {"hidden", {.shown = false, .active = true, .exposed = true}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.sight.animates(), c.animates) << c.what;
}

TEST_F(Toolkit, FrameTickPausesWhileItsWindowIsHiddenMinimisedOrInactive) {
  QWidget window;
  auto* child = new QWidget(&window);
  showActive(window);
  FrameTick* tick = FrameTick::of(child);
  CountingHandler a;
  tick->add(&a);
  EXPECT_TRUE(tick->isRunning());

  window.hide();
  // Hiding pauses the tick but keeps its handlers.
  EXPECT_FALSE(tick->isRunning());
  EXPECT_TRUE(tick->contains(&a));
  tick->remove(&a);
  tick->add(&a);  // registering while hidden does not start it
  EXPECT_FALSE(tick->isRunning());
  showActive(window);
  EXPECT_TRUE(tick->isRunning());
  // A child's visibility does not count; only the top-level window's does.
  child->hide();  // only the window counts
  EXPECT_TRUE(tick->isRunning());
  window.showMinimized();  // minimised to the task bar: nothing of it is seen either
  EXPECT_FALSE(tick->isRunning());
  // After restoring the window, showActive waits for activation again, because the tick runs only
  // while the window is active.
  window.showNormal();
  showActive(window);
  EXPECT_TRUE(tick->isRunning());
  {
    // Another window of the desktop becomes the active one: this one rests behind it.
    QWidget other;
    showActive(other);
    // With another window active this tick pauses, and it resumes once the window is active again.
    EXPECT_FALSE(tick->isRunning());
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(tick->isRunning());
  }
  tick->remove(&a);
  EXPECT_FALSE(tick->isRunning());

  // A tick made for a window that is already hidden starts paused.
  QWidget hidden;
  // The window is shown once and then hidden before its tick exists, so the tick has to read the
  // current sight when it is created.
  showActive(hidden);
  hidden.hide();
  FrameTick* late = FrameTick::of(&hidden);
  late->add(&a);
  EXPECT_FALSE(late->isRunning());
  showActive(hidden);
  EXPECT_TRUE(late->isRunning());
  late->remove(&a);
}

TEST_F(Toolkit, MenusFromXml) {
  // A menu root or a bare menuItem makes the extended form, while any other element or text that
  // is not XML gives no menu kind.
  EXPECT_EQ(menuKindOf("<menu><item id='6'>Exit</item></menu>"), MenuKind::Classic);
  EXPECT_EQ(menuKindOf("<menuRoot><menuItem id='6' text='Exit'/></menuRoot>"), MenuKind::Extended);
  EXPECT_EQ(menuKindOf("<menuItem id='1'/>"), MenuKind::Extended);
  EXPECT_EQ(menuKindOf("<window/>"), MenuKind::None);
  EXPECT_EQ(menuKindOf("not xml"), MenuKind::None);

  int chosen = 0;
  // An item with no id and child items becomes a submenu, and sep becomes a separator, which gives
  // four top-level actions.
  std::unique_ptr<QMenu> menu(
      buildMenu("<menuRoot><menuItem id='5' text='Help'/><sep/><menuItem text='More'><menuItem "
                "id='7' text='Deep'/></menuItem>"
                "<menuItem id='6' text='Exit'/></menuRoot>",
                nullptr, [&](int id) { chosen = id; }));
  ASSERT_TRUE(menu);
  const auto actions = menu->actions();
  ASSERT_EQ(actions.size(), 4);
  EXPECT_TRUE(actions[1]->isSeparator());
  ASSERT_TRUE(actions[2]->menu());
  EXPECT_EQ(actions[2]->menu()->actions().size(), 1);
  EXPECT_EQ(actions[3]->text(), QStringLiteral("Exit"));
  // Triggering an item passes its id to the callback, and a nested item passes its own id (7).
  actions[3]->trigger();
  EXPECT_EQ(chosen, 6);
  actions[2]->menu()->actions()[0]->trigger();
  EXPECT_EQ(chosen, 7);
  // A document that is no menu builds nothing, and the null callback is never used.
  EXPECT_EQ(buildMenu("<other/>", nullptr, {}), nullptr);
}

TEST_F(Toolkit, TranslatorDocumentChoice) {
  EXPECT_EQ(translatorDocumentFor("cn"), QStringLiteral("lang_cn"));
  // Only the exact "cn" picks the Chinese document; case variants, a trailing space, a longer
  // word, the empty text and "en" all fall back to lang_en.
  for (const char* other : {"CN", "Cn", "cn ", "cnx", "", "en"}) {
    EXPECT_EQ(translatorDocumentFor(other), QStringLiteral("lang_en")) << other;
  }
}

TEST_F(Toolkit, ResourceIndexMapsTypedNamesToFiles) {
  QTemporaryDir dir;
  // The index sits in the resource directory as uires.idx and maps each type and name to a path
  // relative to that directory.
  QFile idx(dir.filePath(QStringLiteral("uires.idx")));
  ASSERT_TRUE(idx.open(QIODevice::WriteOnly));
  idx.write(
      "<resource><file type='LAYOUT' name='main' path='layout/main.ui'/>"
      "<file type='translator' name='lang_cn' path='lang/cn.qm'/></resource>");
  idx.close();
  QDir(dir.path()).mkpath(QStringLiteral("layout"));
  QFile ui(dir.filePath(QStringLiteral("layout/main.ui")));
  ASSERT_TRUE(ui.open(QIODevice::WriteOnly));
  ui.write("<ui/>");
  ui.close();

  ResourceIndex index;
  ASSERT_TRUE(index.load(dir.path()));
  EXPECT_EQ(index.entries().size(), 2u);
  // A key is "type:name"; the file's type LAYOUT matches layout, but the name must match exactly.
  EXPECT_EQ(index.read(QStringLiteral("layout:main")), QByteArray("<ui/>"));  // type without case
  EXPECT_TRUE(index.read(QStringLiteral("LAYOUT:Main")).isEmpty());           // names exact
  EXPECT_TRUE(index.read(QStringLiteral("LAYOUT")).isEmpty());
  // An entry whose file does not exist reads as empty, just like an unknown key or one without a
  // colon.
  EXPECT_TRUE(index.read(QStringLiteral("translator:lang_cn")).isEmpty());  // listed but missing

  ResourceIndex missing;
  // A directory that does not exist fails to load.
  EXPECT_FALSE(missing.load(dir.filePath(QStringLiteral("nowhere"))));
}

}  // namespace
}  // namespace kb

namespace kb {
namespace {

// A delivery to a value registered with the window waits for the window's event loop and
// then runs its hook on the UI thread, once.
TEST(ShapeDeliveries, RunOnTheUiThreadWhenTheEventLoopHandlesThem) {
  test::qtApp();
  ShapeDeliveryWindow window;
  // Both values have the same template arguments, so the hook set on shown is called for a write
  // to source.
  ShapeType<int, 4242, 1, 1> shown;
  ShapeType<int, 4242, 1, 1> source;
  std::vector<std::pair<int, bool>> calls;  // value, on the UI thread
  int owner = 0;
  shown.setHook(&owner, [&](int, const int* items, int, int, int, int, int) {
    calls.emplace_back(items[0], QThread::currentThread() == qApp->thread());
  });
  // Registering the owner with the window routes the owner's hooks through that window's event
  // loop.
  registerHookerWindow(&owner, &window);

  source.writeValue(7, 0, false, false);
  // Settling does not run the hook: the delivery waits as a posted event, and the window counts it
  // as pending.
  test::settle();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(window.pending(), 1);
  // Posted events of the delivery type are handled on this thread, the UI thread, which is why the
  // hook reports true.
  QCoreApplication::sendPostedEvents(&window, ShapeDeliveryWindow::kDeliveryEvent);
  EXPECT_EQ(calls, (std::vector<std::pair<int, bool>>{{7, true}}));
  EXPECT_EQ(window.pending(), 0);
  // Unregistering keeps later writes from going to a window that is about to be destroyed.
  unregisterHookerWindow(&owner);
}

}  // namespace
}  // namespace kb

namespace kb {
namespace {

// A skin file is taken at its own density, or its "@2x" variant on a dense screen; the
// logical size of a state is the same either way. A skin may keep each state in a file of its
// own. A file that is no image gives no skin.
TEST(SkinFiles, TakeTheVariantForTheScreenDensity) {
  test::qtApp();
  QTemporaryDir dir;
  QImage plain(QSize(40, 10), QImage::Format_ARGB32);
  plain.fill(Qt::red);
  ASSERT_TRUE(plain.save(dir.filePath("pill.png")));
  QImage dense(QSize(80, 20), QImage::Format_ARGB32);
  dense.fill(Qt::blue);
  ASSERT_TRUE(dense.save(dir.filePath("pill@2x.png")));
  QFile text(dir.filePath("text.png"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("not an image");
  text.close();

  for (const qreal dpr : {1.0, 2.0}) {
    // A single file cut into 4 states: 40 / 4 gives a logical size of 10 × 10. At dpr 2 the 80 ×
    // 20 "@2x" file is taken instead, so state 1 lies at (20, 0) and is 20 × 20 in image pixels.
    const Skin skin = Skin::fromFiles({dir.filePath("pill.png")}, dpr, 4);
    ASSERT_FALSE(skin.isNull());
    EXPECT_EQ(skin.size(), QSize(10, 10)) << dpr;
    EXPECT_EQ(skin.image().devicePixelRatio(), dpr);
    EXPECT_EQ(skin.stateRect(1), QRect(QPoint(10 * dpr, 0), QSize(10 * dpr, 10 * dpr)));
    // The first pixel's colour shows which file was read: blue only for the dense variant.
    EXPECT_EQ(skin.image().toImage().pixelColor(0, 0),
              dpr > 1 ? QColor(Qt::blue) : QColor(Qt::red));
  }
  // One picture per state: each state is a whole picture; their count must match.
  const Skin perState =
      Skin::fromFiles({dir.filePath("pill.png"), dir.filePath("pill@2x.png")}, 1.0, 2);
  ASSERT_FALSE(perState.isNull());
  EXPECT_EQ(perState.size(), QSize(40, 10));
  EXPECT_EQ(perState.stateRect(1), QRect(0, 0, 80, 20));
  EXPECT_EQ(perState.image(1).toImage().pixelColor(0, 0), QColor(Qt::blue));
  // Two files for three states do not match, so no skin is made.
  EXPECT_TRUE(
      Skin::fromFiles({dir.filePath("pill.png"), dir.filePath("pill.png")}, 1.0, 3).isNull());
  EXPECT_TRUE(Skin::fromFiles({dir.filePath("text.png")}, 1.0, 1).isNull());
  EXPECT_TRUE(Skin::fromFiles({dir.filePath("absent.png")}, 2.0, 1).isNull());
}

namespace {

// Flattens the pixels row by row, codes them in the pixel-runs form, and writes either all the
// bytes or only the first keep of them, to make a file that breaks off.
void writeRuns(const QString& path, const QImage& straight, int keep = -1) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < straight.height(); ++y)
    for (int x = 0; x < straight.width(); ++x) pixels.push_back(straight.pixel(x, y));
  const std::vector<std::uint8_t> bytes =
      encodePixelRuns(pixels, static_cast<std::uint32_t>(straight.width()),
                      static_cast<std::uint32_t>(straight.height()));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(reinterpret_cast<const char*>(bytes.data()),
             keep < 0 ? static_cast<qint64>(bytes.size()) : keep);
}

// Two states side by side, rows of colours, runs and see-through pixels.
QImage noisyPicture(QSize size) {
  QImage straight(size, QImage::Format_ARGB32);
  // A fixed seed makes the picture the same on every run, and unsigned arithmetic wraps in a
  // defined way.
  std::uint32_t v = 12345;
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) {
      v = v * 1103515245u + 12345u;
      // Every seventh column, x = 0 among them, is one opaque colour. Other pixels take 24 random
      // colour bits with alpha 255, except in rows where y is a multiple of 5, where the top byte
      // is 0 and they are fully see-through.
      straight.setPixel(
          x, y, x % 7 == 0 ? qRgba(40, 80, 120, 255) : (v >> 8) | (y % 5 ? 0xFF000000u : 0u));
    }
  return straight;
}

QImage drawn(qreal dpr, const std::function<void(QPainter&)>& draw) {
  // 60 × 70 logical pixels, scaled by dpr in the image itself; the transparent fill leaves every
  // untouched pixel at 0.
  QImage canvas(QSize(60, 70) * dpr, QImage::Format_ARGB32_Premultiplied);
  canvas.setDevicePixelRatio(dpr);
  canvas.fill(Qt::transparent);
  QPainter painter(&canvas);
  // Smooth transforms make the scaled case compare filtered pixels, not only copied ones.
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  draw(painter);
  return canvas;
}

}  // namespace

// A picture in the pixel-runs form, drawn from its coded form a band of rows at a time, gives
// the pixels its decoded picture gives: whole, a part further down, a state beside another,
// scaled, and on a dense screen. One whose coded pixels break off draws nothing below.
TEST(SkinFiles, DrawPixelRunsAsTheirDecodedPicture) {
  test::qtApp();
  QTemporaryDir dir;
  const QImage plain = noisyPicture(QSize(40, 50));
  const QImage dense = noisyPicture(QSize(80, 100));
  writeRuns(dir.filePath("k.qoi"), plain);
  writeRuns(dir.filePath("k@2x.qoi"), dense);
  ASSERT_TRUE(plain.save(dir.filePath("k.png")));
  ASSERT_TRUE(dense.save(dir.filePath("k@2x.png")));
  QFile whole(dir.filePath("k.qoi"));
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  // Keeping 3/5 of the bytes keeps the header and the first bands but cuts off the rows further
  // down.
  writeRuns(dir.filePath("cut.qoi"), plain, whole.size() * 3 / 5);  // breaks off after a band

  struct DrawCase {
    const char* what;
    std::function<void(const Skin&, QPainter&)> draw;
  };
  const DrawCase cases[] = {
      {"whole state", [](const Skin& s, QPainter& p) { s.draw(p, QRect(3, 4, 20, 50), 0); }},
      {"second state", [](const Skin& s, QPainter& p) { s.draw(p, QRect(0, 0, 20, 50), 1); }},
      {"part further down",
       [](const Skin& s, QPainter& p) {
         p.setOpacity(0.5);
         // The source rectangle (9, 37) to (20, 51) reaches the bottom rows of state 1, so the
         // decoding has to reach bands beyond the first; the opacity is drawn the same way for
         // both forms.
         s.drawPart(p, QRect(5, 6, 20, 50), QRect(9, 37, 11, 14), 1);
       }},
      {"scaled", [](const Skin& s, QPainter& p) { s.draw(p, QRect(1, 2, 33, 61), 0); }},
  };
  for (const qreal dpr : {1.0, 2.0}) {
    const Skin coded = Skin::fromFiles({dir.filePath("k.qoi")}, dpr, 2);
    const Skin decoded = Skin::fromFiles({dir.filePath("k.png")}, dpr, 2);
    ASSERT_FALSE(coded.isNull());
    for (const DrawCase& c : cases) {
      const QImage expected = drawn(dpr, [&](QPainter& p) { c.draw(decoded, p); });
      const QImage actual = drawn(dpr, [&](QPainter& p) { c.draw(coded, p); });
      // The drawings from the coded form and the PNG form must be equal bit for bit at both
      // densities.
      EXPECT_EQ(actual, expected) << c.what << " at " << dpr;
    }
  }
  const Skin cut = Skin::fromFiles({dir.filePath("cut.qoi")}, 1.0, 2);
  // The cut file still makes a skin, because its size is in the header.
  ASSERT_FALSE(cut.isNull());
  const QImage broken = drawn(1.0, [&](QPainter& p) { cut.draw(p, QRect(0, 0, 20, 50), 0); });
  // Column 0 is always the opaque colour, so a 0 at the top would mean nothing was drawn; here the
  // top rows are drawn, while at row 49 the same column stays 0 because its band was lost.
  EXPECT_NE(broken.pixel(0, 0), 0u);
  EXPECT_EQ(broken.pixel(0, 49), 0u);
}

// A picture in the pixel-runs form reads as the same pixels, to the bit, as Qt's own
// premultiplying of them (what a PNG of them gives); sizes come from the files' first bytes,
// for either form, and what is no picture has none.
TEST(PictureFiles, ReadPixelRunsAsQtPremultipliesThem) {
  test::qtApp();
  QTemporaryDir dir;
  QImage straight(QSize(256, 3), QImage::Format_ARGB32);
  for (int x = 0; x < 256; ++x) {
    // The three rows sweep alpha over 0..255, 255..0 and 1..128 against changing colours, so the
    // premultiplied rounding is checked at every alpha.
    straight.setPixel(x, 0, qRgba(255, 128, 1, x));
    straight.setPixel(x, 1, qRgba(x, 255 - x, 77, 255 - x));
    straight.setPixel(x, 2, qRgba(13, x, 200, x / 2 + 1));
  }
  writeRuns(dir.filePath("picture.qoi"), straight);
  ASSERT_TRUE(straight.save(dir.filePath("picture.png")));
  QFile text(dir.filePath("text.png"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("not a picture, but longer than a header");
  text.close();
  // 40 bytes keep the size header but not the pixels.
  writeRuns(dir.filePath("cut.qoi"), straight, 40);

  // Qt's own conversion to premultiplied pixels is the reference that both file forms must match
  // exactly.
  const QImage expected = straight.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (const char* name : {"picture.qoi", "picture.png"}) {
    // The size is read from the first bytes for either form, without reading the pixels.
    EXPECT_EQ(pictureFileSize(dir.filePath(name)), QSize(256, 3)) << name;
    const QImage read = readPictureFile(dir.filePath(name));
    EXPECT_EQ(read.format(), QImage::Format_ARGB32_Premultiplied) << name;
    EXPECT_EQ(read, expected) << name;
  }
  // A file that is no picture and a file that does not exist both give an invalid size and a null
  // image.
  for (const char* name : {"text.png", "absent.png"}) {
    EXPECT_FALSE(pictureFileSize(dir.filePath(name)).isValid()) << name;
    EXPECT_TRUE(readPictureFile(dir.filePath(name)).isNull()) << name;
  }
  EXPECT_EQ(pictureFileSize(dir.filePath("cut.qoi")), QSize(256, 3));
  // The cut file still reports its size but reads as no picture.
  EXPECT_TRUE(readPictureFile(dir.filePath("cut.qoi")).isNull());
}

}  // namespace
}  // namespace kb
