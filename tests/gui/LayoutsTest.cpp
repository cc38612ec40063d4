/*
 * Checks that the program's resource layouts load into widget trees with the expected controls,
 * ids, sizes, style sheets, texts, menus and tray icon behaviour. The Layouts fixture holds a
 * test::UiFixture; each test loads a layout by name through ui.load, then finds controls by object
 * name and class tag and checks them, mostly by reading state rather than driving behaviour.
 * forEachVisibleText, visibleTexts and hasEveryGlyph collect the strings a user sees, so the
 * translation tests can compare them across languages and check that the styled font can draw
 * them. Translator tests install a translator parented to a local QObject and remove it from the
 * application before that owner goes out of scope.
 */
#include "gui/Contrast.h"
#include "gui/UiFixture.h"
#include "ui/controls/CoordButtonImage.h"
#include "ui/controls/SCheckBoxEx.h"
#include "ui/controls/SEditEx.h"
#include "ui/controls/SRadioBoxEx.h"
#include "ui/controls/SSImage.h"
#include "ui/controls/SShellNotifyIcon.h"
#include "ui/controls/STabCtrl2.h"
#include "ui/controls/STabPage2.h"
#include "ui/toolkit/ClassTags.h"
#include "ui/toolkit/FocusRing.h"
#include "ui/toolkit/NamedIdTable.h"
#include "ui/toolkit/Translation.h"
#include "ui/toolkit/WidgetIds.h"
#include "ui/toolkit/XmlMenu.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTextLayout>
#include <QTranslator>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

namespace kb {
namespace {

// One expected control: its object name in the layout and the class tag the registry created it
// under.
struct Expected {
  const char* name;
  const char* tag;
};

// Fixture shared by the layout tests; each test loads its own copy of a layout, so one test's
// changes do not reach another.
class Layouts : public ::testing::Test {
 protected:
  // A fatal assertion in SetUp skips the test body, so no test runs against resources that failed
  // to load.
  void SetUp() override { ASSERT_TRUE(ui.loaded) << "uires missing next to the test"; }

  // Every control is found by name with its class, and carries the table's id (0 for
  // names outside the table).
  void expectControls(QWidget* root, std::initializer_list<Expected> controls) {
    // Each expected control must exist under root with exactly that tag; a widget with the right
    // name but another tag fails.
    for (const Expected& c : controls) {
      QWidget* w = findWidgetByName(root, QString::fromLatin1(c.name), QString::fromLatin1(c.tag));
      // The failure message reports the tag of whatever widget holds that name, which tells a
      // wrongly tagged control apart from a missing one.
      ASSERT_NE(w, nullptr) << c.name << " as " << c.tag << " (is "
                            << tagOf(root->findChild<QWidget*>(c.name)).toStdString() << ")";
      // The id the layout gives the widget must match the named-id table, so code that looks
      // controls up by id finds the same widget as code that looks them up by name.
      EXPECT_EQ(widgetId(w), namedIdOf(c.name)) << c.name;
    }
  }

  // Loaded resources, the control registry and the loader that ui.load uses; its loaded flag is
  // checked before every test.
  test::UiFixture ui;
};

// The registry keeps tags in registration order, and a tag that is already registered is never
// replaced by a later add.
TEST_F(Layouts, ControlsAreRegisteredInOrderAndFirstFactoryWins) {
  // Expected order of the nine program tags as registerProgramControls adds them.
  const char* order[] = {"shellnotifyicon", "cbimg",   "page2",   "tabctrl2", "anmimg",
                         "editex",          "stimage", "radioex", "checkex"};
  ASSERT_EQ(ui.registry.entries().size(), 9u);
  for (size_t i = 0; i < 9; ++i)
    EXPECT_EQ(ui.registry.entries()[i].tag, QString::fromLatin1(order[i]));

  // A tag taken before the program registers keeps its earlier factory.
  ControlRegistry registry;
  // Claims "cbimg" with a label factory before the program's own controls are registered.
  registry.add(QStringLiteral("cbimg"), QStringLiteral("Earlier"),
               [](QWidget* p) { return new QLabel(p); });
  // Registering the program's controls afterwards still leaves nine entries, so the clashing
  // "cbimg" is not added a second time.
  registerProgramControls(registry);
  EXPECT_EQ(registry.entries().size(), 9u);
  QWidget parent;
  // create("cbimg") still runs the earlier factory and yields a QLabel.
  EXPECT_TRUE(qobject_cast<QLabel*>(registry.create(QStringLiteral("cbimg"), &parent)));
  // create looks up tags only; the qualified class name matches no entry and gives nullptr.
  EXPECT_EQ(registry.create(QStringLiteral("kb::CoordButtonImage"), &parent), nullptr);
}

// Names, tags and ids of the main window's controls, including panels that only group other
// controls.
TEST_F(Layouts, MainWindowHoldsEveryNamedControl) {
  auto main = ui.load(QStringLiteral("LAYOUT:XML_MAINWND"));
  ASSERT_TRUE(main);
  // Each pair is a name and the tag it must carry; tags such as "window" mark plain containers.
  expectControls(main.get(), {
                                 {"title", "text"},
                                 {"btn_more", "imgbtn"},
                                 {"btn_min", "imgbtn"},
                                 {"btn_max", "imgbtn"},
                                 {"btn_close", "imgbtn"},
                                 {"sync_light_dat", "check"},
                                 {"statever", "text"},
                                 {"version", "text"},
                                 {"kb_cmb_profile", "combobox"},
                                 {"tab_func_selection", "tabctrl"},
                                 {"tray", "shellnotifyicon"},
                                 {"cbimg_macro_record", "cbimg"},
                                 {"cbimg_led_effect", "cbimg"},
                                 {"cmb_mainled_light_mode_normal", "combobox"},
                                 {"cmb_custom_index", "combobox"},
                                 {"bar_mainled_speed", "sliderbar"},
                                 {"bar_mainled_fgbrightness", "sliderbar"},
                                 {"bar_mainled_bgbrightness", "sliderbar"},
                                 {"bar_mainled_speed_parent", "window"},
                                 {"bar_mainled_fgbrightness_parent", "window"},
                                 {"bar_mainled_bgbrightness_parent", "window"},
                                 {"win_color_panel_foreground", "window"},
                                 {"win_color_panel_background", "window"},
                                 {"kbpanel_color_container", "window"},
                                 {"tab_color_effect", "tabctrl"},
                                 {"gp_mainled_direction_parent", "window"},
                                 {"wnd_dir_parent", "window"},
                                 {"rdo_dir_vecthorz_parent", "window"},
                                 {"rdo_dir_clock_parent", "window"},
                                 {"radio_mainled_dir_left", "window"},
                                 {"radio_mainled_dir_right", "window"},
                                 {"radio_mainled_dir_top", "window"},
                                 {"radio_mainled_dir_bottom", "window"},
                                 {"radio_mainled_dir_clockwise", "radio"},
                                 {"radio_mainled_dir_anticlockwise", "radio"},
                                 {"btn_kb_restore_factory", "button"},
                                 {"btn_clear_all_mask", "button"},
                                 {"btn_kb_reset_led", "button"},
                                 {"btn_kb_reset_led_custom", "button"},
                                 {"btn_kb_reset_macro", "button"},
                                 {"btn_set_key_mask", "button"},
                                 {"btn_set_other_mask", "button"},
                                 {"kbside_cmb_light_mode", "combobox"},
                                 {"kbside_bar_brightness", "sliderbar"},
                                 {"kbside_bar_speed", "sliderbar"},
                                 {"kbside_bar_brightness_parent", "window"},
                                 {"kbside_bar_speed_parent", "window"},
                                 {"kbside_gp_color_parent", "window"},
                                 {"kbside_gp_direction_parent", "window"},
                                 {"kbside_radio_dir_left", "radio"},
                                 {"kbside_radio_dir_right", "radio"},
                                 {"kbside_radio_dir_top", "radio"},
                                 {"kbside_radio_dir_bottom", "radio"},
                             });
  // The eight colour radios are named kbside_radio_color0 to kbside_radio_color7, built by
  // appending the index to the prefix.
  for (int i = 0; i < 8; ++i) {
    const QByteArray name = "kbside_radio_color" + QByteArray::number(i);
    expectControls(main.get(), {{name.constData(), "radio"}});
  }
  // The direction radios by id, as the panel builds its group.
  for (int id = 65645; id <= 65648; ++id)
    EXPECT_NE(findWidgetById(main.get(), id, QStringLiteral("radio")), nullptr);
  // The typed findById finds the check control by numeric id and tag as well, the lookup used by
  // code that works with ids.
  EXPECT_NE(findById<QWidget>(main.get(), 65539, QStringLiteral("check")), nullptr);
}

// Each of the two colour containers must hold its own full colour panel, not share one.
TEST_F(Layouts, EachColourContainerHoldsItsOwnColourPanel) {
  auto main = ui.load(QStringLiteral("LAYOUT:XML_MAINWND"));
  ASSERT_TRUE(main);
  // Collects the two pads by pointer; a size of 2 at the end proves they are distinct widgets.
  std::set<SSImage*> pads;
  for (const char* container : {"win_color_panel_foreground", "win_color_panel_background"}) {
    QWidget* c =
        findWidgetByName(main.get(), QString::fromLatin1(container), QStringLiteral("window"));
    ASSERT_NE(c, nullptr);
    // Searching from c limits each lookup to that container's subtree, so a control found in the
    // other container does not count.
    expectControls(c, {{"color_panel_pad", "stimage"},
                       {"color_panel_preview", "window"},
                       {"color_panel_r", "edit"},
                       {"color_panel_g", "edit"},
                       {"color_panel_b", "edit"},
                       {"radio_color_panel_auto", "radio"}});
    // Eight preset colour radios in each panel, radio_color_panel_defcol0 to
    // radio_color_panel_defcol7.
    for (int i = 0; i < 8; ++i) {
      const QByteArray name = "radio_color_panel_defcol" + QByteArray::number(i);
      expectControls(c, {{name.constData(), "radio"}});
    }
    auto* pad =
        findByName<SSImage>(c, QStringLiteral("color_panel_pad"), QStringLiteral("stimage"));
    ASSERT_NE(pad, nullptr);
    // The pad's skin is 232 by 84 pixels.
    EXPECT_EQ(pad->skin().size(), QSize(232, 84));
    // The pick reads the skin at its own size, so the pad must not be stretched.
    EXPECT_EQ(pad->minimumSize(), pad->skin().size());
    // Minimum and maximum both equal to the skin size fix the pad at that size.
    EXPECT_EQ(pad->maximumSize(), pad->skin().size());
    pads.insert(pad);
  }
  // Two different pad pointers, one per container.
  EXPECT_EQ(pads.size(), 2u);
  // The colour picture is transparent outside its rounded corners: colour 0 there.
  auto* pad = *pads.begin();
  // pick takes window coordinates, so the pad's own points are mapped to its window first; corner
  // (0,0) lies outside the rounded shape and reads 0, while (116,42), half of 232 by 84, is the
  // centre and reads a colour.
  EXPECT_EQ(pad->pick(pad->mapTo(pad->window(), QPoint(0, 0)), 0), 0u);
  EXPECT_NE(pad->pick(pad->mapTo(pad->window(), QPoint(116, 42)), 0), 0u);
}

// The macro dialog's controls, then its tab pages in order, then the two row templates that are
// loaded as separate layouts.
TEST_F(Layouts, MacroDialogHoldsItsControlsAndFourPagesInOrder) {
  auto macro = ui.load(QStringLiteral("LAYOUT:macro"));
  ASSERT_TRUE(macro);
  expectControls(macro.get(), {
                                  {"macro_group", "listview"},
                                  {"macro_items", "mclistview"},
                                  {"text_recording_keys", "text"},
                                  {"chk_macro_realy_delay", "check"},
                                  {"chk_macro_fixed_delay", "check"},
                                  {"chk_macro_no_delay", "check"},
                                  {"edit_macro_delay_time", "edit"},
                                  {"edit_macro_repeat_times", "edit"},
                                  {"chk_macro_record", "checkex"},
                                  {"edit_single_key", "text"},
                                  {"tab_macro_mode_selection", "tabctrl2"},
                                  {"cmb_media_keys", "combobox"},
                                  {"cmb_function_keys", "combobox"},
                                  {"macro_play_mode", "combobox"},
                                  {"btnOK", "button"},
                                  {"btnCancel", "button"},
                                  {"btnDelete", "button"},
                                  {"btnRestore", "imgbtn"},
                                  {"groupAdd", "button"},
                                  {"groupDel", "button"},
                                  {"item_up", "button"},
                                  {"item_down", "button"},
                                  {"item_delete", "button"},
                                  {"item_clear", "button"},
                                  {"col1", "text"},
                                  {"col2", "text"},
                                  {"col3", "text"},
                                  {"col4", "text"},
                              });
  // The typed lookup returns the tab control as an STabCtrl2 so that page2 is available.
  auto* tabs = findByName<STabCtrl2>(macro.get(), QStringLiteral("tab_macro_mode_selection"),
                                     QStringLiteral("tabctrl2"));
  ASSERT_NE(tabs, nullptr);
  // Exactly four pages; the loop below indexes 0 to 3 and relies on this.
  ASSERT_EQ(tabs->count(), 4);
  const char* pages[] = {"page_macro", "page_single", "page_media", "page_function"};
  for (int i = 0; i < 4; ++i) {
    // Each page is an STabPage2 with the expected object name and a non-null aniIn.
    ASSERT_NE(tabs->page2(i), nullptr);
    EXPECT_EQ(tabs->widget(i)->objectName(), QString::fromLatin1(pages[i]));
    EXPECT_FALSE(tabs->page2(i)->aniIn.isNull());
  }
  // findChildren searches recursively, so a count of zero means no "col1" is anywhere inside
  // macro_items; the column texts sit beside the list, not in it.
  EXPECT_EQ(macro->findChild<QWidget*>(QStringLiteral("macro_items"))
                ->findChildren<QWidget*>(QStringLiteral("col1"))
                .size(),
            0);

  // Row templates are layouts of their own, loaded once per group or item row.
  auto groupRow = ui.load(QStringLiteral("LAYOUT:macro_group_row"));
  ASSERT_TRUE(groupRow);
  expectControls(groupRow.get(), {{"group_name", "edit"}});
  auto itemRow = ui.load(QStringLiteral("LAYOUT:macro_item_row"));
  ASSERT_TRUE(itemRow);
  expectControls(
      itemRow.get(),
      {{"key_code", "text"}, {"key_name", "text"}, {"key_state", "text"}, {"key_delay", "editex"}});
}

// Both keyboard pictures on the main window, checked key by key against their skin.
TEST_F(Layouts, KeyboardPicturesHave108KeysThatFitTheirPicture) {
  auto main = ui.load(QStringLiteral("LAYOUT:XML_MAINWND"));
  ASSERT_TRUE(main);
  for (const char* name : {"cbimg_macro_record", "cbimg_led_effect"}) {
    auto* picture = findByName<CoordButtonImage>(main.get(), QString::fromLatin1(name),
                                                 QStringLiteral("cbimg"));
    ASSERT_NE(picture, nullptr);
    // Four skin states per picture.
    EXPECT_EQ(picture->skin().states(), 4);
    const QSize size = picture->skin().size();
    // Held at the picture's size: the key rects are in its pixels.
    EXPECT_EQ(picture->minimumSize(), size) << name;
    EXPECT_EQ(picture->maximumSize(), size) << name;
    // Each key must have its list index as position, a nonzero id, a name and a rect of positive
    // width that lies inside the skin.
    const auto& keys = picture->keys();
    ASSERT_EQ(keys.size(), 108u) << name;
    std::set<int> ids;
    for (size_t i = 0; i < keys.size(); ++i) {
      EXPECT_EQ(keys[i].position, static_cast<int>(i));
      EXPECT_NE(keys[i].id, 0);
      ids.insert(keys[i].id);
      EXPECT_FALSE(keys[i].name.empty());
      // Right and bottom may equal the skin's width and height, because the right and bottom edges
      // of a key rect are exclusive.
      EXPECT_GT(keys[i].rect.width(), 0);
      EXPECT_GE(keys[i].rect.left, 0);
      EXPECT_LE(keys[i].rect.right, size.width());
      EXPECT_LE(keys[i].rect.bottom, size.height());
    }
    // 108 distinct ids among 108 keys, so no two keys share an id.
    EXPECT_EQ(ids.size(), 108u);
    // Only the LED effect picture is in selection mode; the macro record picture is not.
    EXPECT_EQ(picture->selectMode(), std::string(name) == "cbimg_led_effect");
  }
}

// The loader attaches the resource style sheet to a loaded root only when no ancestor already has
// a style sheet.
TEST_F(Layouts, TheStyleSheetIsAppliedWhereNoneReachesYet) {
  auto alone = ui.load(QStringLiteral("LAYOUT:macro_group_row"));
  // A layout loaded without a parent carries the whole resource style sheet itself.
  EXPECT_EQ(alone->styleSheet(), ui.resources.styleSheet());
  EXPECT_FALSE(alone->styleSheet().isEmpty());
  LayoutLoader loader(ui.resources, ui.registry);
  QWidget host;
  // Under a parent with no style sheet, the loaded root still gets one.
  EXPECT_FALSE(
      loader.loadLayout(QStringLiteral("LAYOUT:macro_group_row"), &host)->styleSheet().isEmpty());
  QWidget styled;
  styled.setStyleSheet(QStringLiteral("QWidget { color: red; }"));
  auto* inner = new QWidget(&styled);
  // Under a styled ancestor the loaded root gets none, since the ancestor's rules already reach
  // it.
  EXPECT_TRUE(
      loader.loadLayout(QStringLiteral("LAYOUT:macro_group_row"), inner)->styleSheet().isEmpty());
  // An unknown layout name gives nullptr, not an empty widget.
  EXPECT_EQ(loader.loadLayout(QStringLiteral("LAYOUT:no_such_layout")), nullptr);
}

// Controls the keyboard cannot serve are disabled and carry the same explanatory tooltip.
TEST_F(Layouts, ControlsWithoutBehaviourAreDisabledAndSayWhy) {
  auto main = ui.load(QStringLiteral("LAYOUT:XML_MAINWND"));
  ASSERT_TRUE(main);
  // The exact tooltip text every disabled control must carry.
  const QString reason = QStringLiteral("The keyboard does not support this.");
  for (const char* name : {"btn_kb_reset_led", "btn_kb_reset_led_custom", "btn_kb_reset_macro",
                           "btn_set_key_mask", "btn_set_other_mask", "sync_light_dat",
                           "radio_mainled_dir_clockwise", "radio_mainled_dir_anticlockwise",
                           "kbside_cmb_light_mode", "kbside_bar_brightness", "kbside_bar_speed"}) {
    auto* w = main->findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_NE(w, nullptr) << name;
    EXPECT_FALSE(w->isEnabled()) << name;
    EXPECT_EQ(w->toolTip(), reason) << name;
  }
  // findChildren is recursive, so every kbside_ widget at any depth must be disabled; only the
  // root container kbside_root is exempt.
  for (QWidget* w : main->findChildren<QWidget*>()) {
    if (w->objectName().startsWith(QStringLiteral("kbside_")) &&
        w->objectName() != QStringLiteral("kbside_root")) {
      EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    }
  }
  // The panel shows one straight direction at a time, or none before the keyboard's settings.
  for (const char* name : {"radio_mainled_dir_left", "radio_mainled_dir_right",
                           "radio_mainled_dir_top", "radio_mainled_dir_bottom",
                           "radio_mainled_dir_clockwise", "radio_mainled_dir_anticlockwise"}) {
    // All six direction radios start unchecked.
    auto* radio = main->findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(radio, nullptr) << name;
    EXPECT_FALSE(radio->isChecked()) << name;
    // The check-then-uncheck test runs only for the four straight directions; "anticlockwise" also
    // contains "clockwise", so both rotation radios are skipped.
    if (!QByteArray(name).contains("clockwise")) {
      radio->setChecked(true);
      radio->setChecked(false);  // an exclusive radio would refuse this
      EXPECT_FALSE(radio->isChecked()) << name;
    }
  }
  // A click on the key-assignment picture keeps the other keys' marks.
  auto* keys = findByName<CoordButtonImage>(main.get(), QStringLiteral("cbimg_macro_record"),
                                            QStringLiteral("cbimg"));
  ASSERT_NE(keys, nullptr);
  // The key-assignment picture uses no click selection, so a click there marks no key and leaves
  // the other keys' marks alone.
  EXPECT_EQ(keys->clickType(), CoordButtonImage::kClickNone);
}

// Each focusable kind of control must show a visible change when it has focus, in the ways
// FocusRing allows.
TEST_F(Layouts, KeyboardFocusIsVisible) {
  QWidget host;
  host.setStyleSheet(ui.resources.styleSheet());
  auto* layout = new QVBoxLayout(&host);
  // A colour swatch as the panels use it, fixed at 26 by 26 pixels.
  auto* swatch = new SRadioBoxEx;
  swatch->setIconSkinName(QStringLiteral("swatch_1"));
  swatch->setFixedSize(26, 26);
  auto* combo = new QComboBox;
  combo->addItem(QStringLiteral("Wave"));
  auto* slider = new QSlider(Qt::Horizontal);
  QWidget* controls[] = {new QPushButton(QStringLiteral("Restore")),
                         swatch,
                         new SCheckBoxEx,
                         new QCheckBox(QStringLiteral("Sync")),
                         combo,
                         slider,
                         new QLineEdit};
  // Each control goes into the layout in order, so the host owns all of them.
  for (QWidget* w : controls) layout->addWidget(w);
  auto* tabs = new STabCtrl2;
  tabs->addTab(new STabPage2, QStringLiteral("Keys"));
  tabs->addTab(new STabPage2, QStringLiteral("Lighting"));
  layout->addWidget(tabs);
  // No style sheet rule reaches this picture, so its focus frame can only come from its own
  // painting.
  auto* picture = new CoordButtonImage;  // draws the focused key's frame itself
  CoordButtonInfo key;
  key.id = 1;
  key.name = "A";
  key.rect = {4, 4, 40, 30};
  picture->keys() = {key};
  picture->setFixedSize(60, 40);
  // Without a focus policy setFocus below would not give the picture focus.
  picture->setFocusPolicy(Qt::StrongFocus);
  layout->addWidget(picture);
  auto* idle = new QPushButton(QStringLiteral("Other"));
  layout->addWidget(idle);
  host.show();
  host.activateWindow();
  // hasFocus is only true inside the active window, so the loop's checks would fail before
  // activation.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
  std::vector<QWidget*> focusable(std::begin(controls), std::end(controls));
  // The tab control takes focus through its tab bar, so that bar is the widget checked.
  focusable.push_back(tabs->tabBar());
  focusable.push_back(picture);
  // From here on FocusRing watches focus changes for the whole application.
  FocusRing::follow(*qApp);
  // The text fields show where typing goes however they got focus; the others show the ring
  // only while the user works with the keyboard.
  const std::set<QWidget*> alwaysShown = {combo, controls[std::size(controls) - 1]};
  // Each widget is checked from the same start: focus on idle after a mouse click, then grabbed
  // without focus.
  for (QWidget* w : focusable) {
    SCOPED_TRACE(w->metaObject()->className());
    // A mouse click on idle takes focus away and counts as mouse use, which hides the ring for the
    // next setFocus.
    QTest::mouseClick(idle, Qt::LeftButton);
    const QImage without = w->grab().toImage();
    w->setFocus();  // as a click or an opening window gives it
    ASSERT_TRUE(w->hasFocus());
    // After a plain setFocus the picture changes only for the widgets in alwaysShown.
    EXPECT_EQ(w->grab().toImage() != without, alwaysShown.count(w) == 1);
    QTest::keyClick(w, Qt::Key_Shift);  // the user turns to the keyboard
    // A key press makes the ring appear on every focusable widget.
    EXPECT_NE(w->grab().toImage(), without);
    idle->setFocus();
    w->setFocus();  // the ring follows focus until the next click
    // After a key press the ring stays on as focus moves by code, with no further key.
    EXPECT_NE(w->grab().toImage(), without);
  }
}

using test::contrast;

// A list box's popup is a window of its own: wherever the box sits (a card's rules make its
// insides transparent), the entries must stand out from an opaque, dark background.
TEST_F(Layouts, EveryListPopupIsReadable) {
  // Each combo box in both layouts gets two entries, opens its popup and has its pixels checked.
  for (const char* layout : {"LAYOUT:XML_MAINWND", "LAYOUT:macro"}) {
    auto root = ui.load(QString::fromLatin1(layout));
    ASSERT_TRUE(root);
    root->show();
    const auto combos = root->findChildren<QComboBox*>();
    ASSERT_FALSE(combos.empty());
    for (QComboBox* combo : combos) {
      SCOPED_TRACE(layout + (" " + combo->objectName().toStdString()));
      // Adding two entries gives every popup rows; index 0 becomes current, so the last row,
      // "two", is not selected.
      combo->addItems({QStringLiteral("one"), QStringLiteral("two")});
      combo->setCurrentIndex(0);
      combo->showPopup();
      QAbstractItemView* view = combo->view();
      // Beside the text of an entry that is not selected.
      const QRect entry = view->visualRect(view->model()->index(combo->count() - 1, 0));
      // A point 4 pixels inside the viewport's right edge on the unselected row's centre line,
      // mapped into the popup window, lands beside the text, not on it.
      const QPoint at = view->viewport()->mapTo(
          view->window(), QPoint(view->viewport()->width() - 4, entry.center().y()));
      const QImage popup = view->window()->grab().toImage();
      const QColor background = popup.pixelColor(at);
      // Background lightness below 0.25 and a test::contrast of at least 4.5 against the palette's
      // text colour.
      EXPECT_LT(background.lightnessF(), 0.25) << background.name().toStdString();
      EXPECT_GE(contrast(view->palette().color(QPalette::Text), background), 4.5);
      // No light band along the popup's edges either.
      for (const QPoint edge :
           {QPoint(popup.width() / 2, 2), QPoint(popup.width() / 2, popup.height() - 3)})
        EXPECT_LT(popup.pixelColor(edge).lightnessF(), 0.25) << edge.y();
      // Each popup is closed before the next combo opens its own.
      combo->hidePopup();
    }
  }
}

// Checks the string table, both menu formats, the logo icon and that every resource index entry
// can be found and read.
TEST_F(Layouts, StringsMenusAndIcon) {
  // String 1 holds the program name.
  EXPECT_EQ(ui.resources.stringAt(1), QStringLiteral("kbconf"));
  const QByteArray more = ui.resources.index().read(QStringLiteral("smenuex:menu_more"));
  const QByteArray tray = ui.resources.index().read(QStringLiteral("SMENU:menu_tray"));
  // A menu from the "smenuex" type reads as Extended and one from "SMENU" as Classic.
  EXPECT_EQ(menuKindOf(more), MenuKind::Extended);
  EXPECT_EQ(menuKindOf(tray), MenuKind::Classic);
  for (const QByteArray& xml : {more, tray}) {
    int chosen = 0;
    // buildMenu passes the chosen item's id to the callback; both menus hold a single Exit item
    // with id 6.
    std::unique_ptr<QMenu> menu(buildMenu(xml, nullptr, [&](int id) { chosen = id; }));
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Exit"));
    menu->actions()[0]->trigger();
    EXPECT_EQ(chosen, 6);
  }
  EXPECT_FALSE(ui.resources.icon(QStringLiteral("ICON_LOGO")).isNull());
  EXPECT_FALSE(ui.resources.index().read(QStringLiteral("uidef:xml_init")).isEmpty());
  // Every index entry must map to a file path and read as non-empty content through its
  // "type:name" key.
  for (const auto& entry : ui.resources.index().entries()) {
    EXPECT_FALSE(ui.resources.index().filePath(entry.type, entry.name).isEmpty());
    EXPECT_FALSE(ui.resources.index().read(entry.type + QLatin1Char(':') + entry.name).isEmpty())
        << entry.type.toStdString() << ":" << entry.name.toStdString();
  }
}

// The installed translator changes the tab text, the tray menu's text and translate() in the
// "kbconf" context.
TEST_F(Layouts, TranslatorsChangeTheLayoutsTexts) {
  struct Case {
    const char* language;
    const char* tab;
    const char* exitText;
  };
  // Chinese and English cases; each gives the expected first tab text and Exit text.
  for (const Case& c : {Case{"cn", "按键", "退出"}, Case{"en", "Keys", "Exit"}}) {
    QObject owner;
    // The translator is parented to owner and removed at the end of each pass, so the next
    // language starts with none installed.
    QTranslator* t = installTranslator(ui.resources, translatorDocumentFor(c.language), &owner);
    ASSERT_NE(t, nullptr) << c.language;
    auto main = ui.load(QStringLiteral("LAYOUT:XML_MAINWND"));
    // The layout is loaded after installing the translator, so its texts are translated as it is
    // built.
    auto* tabs = main->findChild<QTabWidget*>(QStringLiteral("tab_func_selection"));
    EXPECT_EQ(tabs->tabText(0), QString::fromUtf8(c.tab));
    std::unique_ptr<QMenu> menu(
        buildMenu(ui.resources.index().read(QStringLiteral("SMENU:menu_tray")), nullptr, {}));
    EXPECT_EQ(menu->actions()[0]->text(), QString::fromUtf8(c.exitText));
    // Strings looked up by code in the "kbconf" context are translated as well as layout texts.
    EXPECT_EQ(QCoreApplication::translate("kbconf", "Connected"),
              QString::fromUtf8(c.language == std::string("cn") ? "已连接" : "Connected"));
    QCoreApplication::removeTranslator(t);
  }
  // An unknown language name gives nullptr, so callers can keep the untranslated texts.
  EXPECT_EQ(installTranslator(ui.resources, QStringLiteral("lang_xx"), nullptr), nullptr);
}

// Every text a user sees in the layouts, in widget order, with the widget that shows it.
void forEachVisibleText(QWidget* root, const std::function<void(QWidget*, const QString&)>& visit) {
  // For each widget the tooltip is visited first, then its label, button, combo entry or tab
  // texts, so the order depends only on the widget tree.
  for (QWidget* w : root->findChildren<QWidget*>()) {
    if (!w->toolTip().isEmpty()) visit(w, w->toolTip());
    if (auto* label = qobject_cast<QLabel*>(w)) visit(w, label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(w)) visit(w, button->text());
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
      for (int i = 0; i < combo->count(); ++i) visit(w, combo->itemText(i));
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
      for (int i = 0; i < tabs->count(); ++i) visit(w, tabs->tabText(i));
    }
  }
}

// Gathers the texts in visit order, so two loads of the same layout give lists that line up index
// by index.
QStringList visibleTexts(QWidget* root) {
  QStringList texts;
  forEachVisibleText(root, [&](QWidget*, const QString& text) { texts << text; });
  return texts;
}

// Whether every character of `text` has a glyph in `font` or in one of its fallbacks.
bool hasEveryGlyph(const QString& text, const QFont& font) {
  // Laying out a single line shapes the text with the font and its fallbacks into glyph runs.
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  for (const QGlyphRun& run : layout.glyphRuns()) {
    // Glyph index 0 is the font's missing glyph, so any 0 means some character has no glyph.
    if (run.glyphIndexes().contains(0)) return false;
  }
  return true;
}

// Every text that can be translated must differ once the Chinese translator is installed.
TEST_F(Layouts, TheChineseTranslatorCoversEveryText) {
  // Names, numbers and symbols stay as they are.
  const QStringList untranslated = {
      QString(),           QStringLiteral("kbconf"), QStringLiteral("v0.1.0"), QStringLiteral("R"),
      QStringLiteral("G"), QStringLiteral("B"),      QStringLiteral("—"),      QStringLiteral("●"),
      QStringLiteral("0"), QStringLiteral("1"),      QStringLiteral("10")};
  // Each layout is loaded once without and once with the translator; both lists come from the same
  // tree in the same order, so they compare index by index.
  for (const char* layout : {"LAYOUT:XML_MAINWND", "LAYOUT:macro"}) {
    const QStringList english = visibleTexts(ui.load(QString::fromLatin1(layout)).get());
    QObject owner;
    QTranslator* t = installTranslator(ui.resources, QStringLiteral("lang_cn"), &owner);
    ASSERT_NE(t, nullptr);
    const QStringList chinese = visibleTexts(ui.load(QString::fromLatin1(layout)).get());
    QCoreApplication::removeTranslator(t);
    // Equal sizes keep the index pairing valid; a translation must not add or drop visible texts.
    ASSERT_EQ(english.size(), chinese.size());
    for (qsizetype i = 0; i < english.size(); ++i) {
      // Names, numbers and symbols in the untranslated list may stay equal.
      if (untranslated.contains(english[i])) continue;
      EXPECT_NE(english[i], chinese[i]) << layout << ": " << english[i].toStdString();
    }
  }
}

// Every translated text must be drawable in the font its widget ends up with.
TEST_F(Layouts, EveryChineseTextHasItsGlyphs) {
  QObject owner;
  QTranslator* t = installTranslator(ui.resources, QStringLiteral("lang_cn"), &owner);
  ASSERT_NE(t, nullptr);
  for (const char* layout : {"LAYOUT:XML_MAINWND", "LAYOUT:macro"}) {
    auto root = ui.load(QString::fromLatin1(layout));
    forEachVisibleText(root.get(), [&](QWidget* w, const QString& text) {
      w->ensurePolished();  // the style sheet chooses the font
      EXPECT_TRUE(hasEveryGlyph(text, w->font())) << layout << ": " << text.toStdString();
    });
  }
  // Removed after both layouts, before owner is destroyed.
  QCoreApplication::removeTranslator(t);
}

// Positions file paths resolve against the program's directory whether given as a string reference
// or as a path with a leading slash.
TEST_F(Layouts, PositionsFilesAreFoundBesideTheProgram) {
  CoordButtonImage picture;
  // The @string reference is resolved through the string table to a path under uires.
  picture.setCoords(QStringLiteral("@string/kb_keys_positions"));
  EXPECT_EQ(picture.positionsPath(), QCoreApplication::applicationDirPath() +
                                         QStringLiteral("/uires/positions/kb_keys.xml"));
  picture.setCoords(QStringLiteral("/uires/positions/kb_led.xml"));
  // A leading slash is taken relative to the program's directory, not the filesystem root.
  EXPECT_EQ(picture.positionsPath(),
            QCoreApplication::applicationDirPath() + QStringLiteral("/uires/positions/kb_led.xml"));
  // onLayoutCreated reads the positions file, giving 108 keys.
  picture.onLayoutCreated();
  EXPECT_EQ(picture.keys().size(), 108u);
  // Read once: a later "coords" does not change the keys.
  picture.setCoords(QStringLiteral("nowhere.xml"));
  picture.onLayoutCreated();
  EXPECT_EQ(picture.keys().size(), 108u);
  // An unknown @string reference resolves to itself, unchanged.
  EXPECT_EQ(ui.resources.resolveString(QStringLiteral("@string/no_such")),
            QStringLiteral("@string/no_such"));
}

// The tray control reads its icons, menu and tip from the main window's layout and acts on
// activation.
TEST_F(Layouts, TrayIconTakesItsIconsMenuAndToggleFromTheLayout) {
  auto main = ui.load(QStringLiteral("LAYOUT:XML_MAINWND"));
  auto* tray = findByName<SShellNotifyIcon>(main.get(), QStringLiteral("tray"),
                                            QStringLiteral("shellnotifyicon"));
  ASSERT_NE(tray, nullptr);
  // Two icons come from the layout.
  EXPECT_EQ(tray->iconCount(), 2);
  EXPECT_FALSE(tray->currentIcon().isNull());
  EXPECT_EQ(tray->menuKind(), MenuKind::Classic);
  EXPECT_EQ(tray->tip(), QStringLiteral("kbconf"));

  main->show();
  // Each Trigger toggles the host window: visible, then hidden, then visible again.
  tray->activate(QSystemTrayIcon::Trigger);
  EXPECT_FALSE(main->isVisible());
  tray->activate(QSystemTrayIcon::Trigger);
  EXPECT_TRUE(main->isVisible());
  // The host may take the click itself.
  tray->setHostFilter(
      [](QSystemTrayIcon::ActivationReason r) { return r == QSystemTrayIcon::Trigger; });
  tray->activate(QSystemTrayIcon::Trigger);
  EXPECT_TRUE(main->isVisible());

  int command = 0;
  QObject::connect(tray, &SShellNotifyIcon::command, [&](int id) { command = id; });
  // A Context activation builds the classic menu; its first item emits command with id 6.
  tray->activate(QSystemTrayIcon::Context);
  ASSERT_NE(tray->lastMenu(), nullptr);
  tray->lastMenu()->actions()[0]->trigger();
  EXPECT_EQ(command, 6);
  tray->lastMenu()->hide();

  // The icon waits for the host's word; a tip given before goes with it.
  EXPECT_EQ(tray->trayIcon(), nullptr);
  // Before showIcon there is no tray icon, yet setTip still succeeds and keeps the tip for later.
  EXPECT_TRUE(tray->setTip(QStringLiteral("kbconf: connecting")));
  // Creates the tray icon, carrying the stored tip and the current icon over to it.
  tray->showIcon();
  ASSERT_NE(tray->trayIcon(), nullptr);
  EXPECT_EQ(tray->trayIcon()->toolTip(), QStringLiteral("kbconf: connecting"));
  // Equal cache keys show the tray icon shows the same pixmap as currentIcon.
  EXPECT_EQ(tray->trayIcon()->icon().cacheKey(), tray->currentIcon().cacheKey());
  // A later tip replaces the tooltip at once; an empty one changes nothing.
  EXPECT_TRUE(tray->setTip(QStringLiteral("kbconf: connected")));
  EXPECT_EQ(tray->trayIcon()->toolTip(), QStringLiteral("kbconf: connected"));
  // An empty tip returns false and leaves the current tip in place.
  EXPECT_FALSE(tray->setTip(QString()));
  EXPECT_EQ(tray->tip(), QStringLiteral("kbconf: connected"));
}

// Missing menus, missing icons and out-of-range indexes fall back to defaults.
TEST_F(Layouts, TrayIconFallsBackToTheLogoAndTheFirstIcon) {
  QWidget host;
  auto* bare = new SShellNotifyIcon(&host);
  // An unknown menu fails to load and leaves the kind None.
  EXPECT_FALSE(bare->loadMenu(QStringLiteral("SMENU:no_such_menu")));
  EXPECT_EQ(bare->menuKind(), MenuKind::None);
  // With no icon list given, onLayoutCreated still gives a non-null icon.
  bare->onLayoutCreated();
  EXPECT_FALSE(bare->currentIcon().isNull());  // ICON_LOGO

  auto* listed = new SShellNotifyIcon(&host);
  // A list with only unknown names fails; in a mixed list unknown names are skipped, leaving the
  // two ICON_LOGO entries.
  EXPECT_FALSE(listed->loadIcons(QStringLiteral("NOPE;ALSO_NOPE")));
  EXPECT_TRUE(listed->loadIcons(QStringLiteral("NOPE;ICON_LOGO:16;ICON_LOGO:32")));
  EXPECT_EQ(listed->iconCount(), 2);
  // With two icons only 0 and 1 are valid; -1, 2 and 7 all fall back to index 0.
  for (const char* index : {"-1", "2", "7"}) {
    listed->setDefaultIconText(QString::fromLatin1(index));
    listed->onLayoutCreated();
    EXPECT_EQ(listed->defaultIconIndex(), 0) << index;
  }
  // In range, so index 1 is kept.
  listed->setDefaultIconText(QStringLiteral("1"));
  listed->onLayoutCreated();
  EXPECT_EQ(listed->defaultIconIndex(), 1);
  // The icon animation steps from the start frame once it passed the last icon.
  listed->setStartFrameText(QStringLiteral("1"));
  // These two steps reach frame 2; each later step wraps to start frame 1 and then advances,
  // landing on 2 again.
  listed->stepAnimation();
  listed->stepAnimation();
  EXPECT_EQ(listed->frame(), 2);
  listed->stepAnimation();
  EXPECT_EQ(listed->frame(), 2);  // wrapped to frame 1, then advanced
}

}  // namespace
}  // namespace kb
