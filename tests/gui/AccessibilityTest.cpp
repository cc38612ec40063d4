/*
 * Checks what a screen reader is told about the loaded windows. tree() walks Qt's accessibility
 * interfaces below a root, depth first, and records each one's path of names, role, name and
 * state. reachable() keeps only controls a user can focus and see. The first test requires every
 * such control, on every tab page of two layouts, to have a non-blank name and a real role. The
 * second checks the keyboard picture as a list with one item per key, whose selection and actions
 * follow the picture's own keys, and checks the colour pads and a swatch.
 */
#include "gui/UiFixture.h"
#include "ui/controls/CoordButtonImage.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QTabWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace kb {
namespace {

// One interface as the walk met it, copied out so it can be checked after the walk returns.
struct Found {
  std::string path;  // the object names from the root down
  QAccessible::Role role;
  QString name;
  QAccessible::State state;
};

// Every interface below one, depth first, with the keys of the keyboard pictures.
void walk(QAccessibleInterface* iface, const std::string& path, std::vector<Found>& out) {
  for (int i = 0; i < iface->childCount(); ++i) {
    QAccessibleInterface* child = iface->child(i);
    if (!child || !child->isValid()) continue;
    const QObject* object = child->object();
    // A step uses the object name when there is one, and otherwise the accessible name, so items
    // without a QObject, such as the picture's keys, still get a readable path.
    const std::string step = object && !object->objectName().isEmpty()
                                 ? object->objectName().toStdString()
                                 : child->text(QAccessible::Name).toStdString();
    const std::string here = path + "/" + step;
    out.push_back({here, child->role(), child->text(QAccessible::Name), child->state()});
    // The walk goes into every valid child, reachable or not; reachable() does the filtering
    // afterwards.
    walk(child, here, out);
  }
}

std::vector<Found> tree(QWidget* root) {
  std::vector<Found> found;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(root);
  EXPECT_NE(iface, nullptr);
  // With no interface for the root, the test fails here but still gets an empty list back, so the
  // caller's loop just finds nothing.
  if (iface) walk(iface, root->objectName().toStdString(), found);
  return found;
}

// What a user reaches: shown, enabled and able to take focus.
bool reachable(const Found& f) {
  return f.state.focusable && !f.state.invisible && !f.state.disabled && !f.state.offscreen;
}

class Accessibility : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(ui.loaded) << "uires missing next to the test"; }
  test::UiFixture ui;
};

TEST_F(Accessibility, EveryControlOfTheWindowsHasANameAndARole) {
  for (const char* layout : {"LAYOUT:XML_MAINWND", "LAYOUT:macro"}) {
    std::unique_ptr<QWidget> root = ui.load(QString::fromLatin1(layout));
    ASSERT_TRUE(root);
    root->resize(1280, 800);
    // The root must be shown: while it is hidden, every control reports itself invisible and
    // reachable() would drop all of them.
    root->show();
    int controls = 0;
    // Every page of every tab control in turn, as a reader finds only the page shown.
    for (QTabWidget* tabs : root->findChildren<QTabWidget*>()) {
      for (int page = 0; page < tabs->count(); ++page) {
        // The whole tree is walked again for each page, so controls outside the tab widgets are
        // checked and counted once per page. A layout with no tab widget counts nothing and fails
        // the check below.
        tabs->setCurrentIndex(page);
        for (const Found& f : tree(root.get())) {
          if (!reachable(f)) continue;
          ++controls;
          EXPECT_FALSE(f.name.trimmed().isEmpty())
              << layout << ": " << f.path << " role " << f.role;
          EXPECT_NE(f.role, QAccessible::NoRole) << f.path;
          EXPECT_NE(f.role, QAccessible::Client) << f.path;
        }
      }
    }
    // A floor of more than ten stops a walk that found almost nothing from passing without
    // checking anything.
    EXPECT_GT(controls, 10) << layout;
  }
}

TEST_F(Accessibility, TheKeyboardPictureListsItsKeysAndTheColourPadIsAColourChooser) {
  std::unique_ptr<QWidget> root = ui.load(QStringLiteral("LAYOUT:XML_MAINWND"));
  root->show();
  auto* picture = root->findChild<CoordButtonImage*>(QStringLiteral("cbimg_led_effect"));
  ASSERT_NE(picture, nullptr);
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(picture);
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(iface->role(), QAccessible::List);
  EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Key colours"));
  ASSERT_EQ(iface->childCount(), static_cast<int>(picture->keys().size()));
  ASSERT_GT(iface->childCount(), 100);

  // Key 1 is checked while select mode is on, and the child's selected state is expected to follow
  // the key's checked flag.
  picture->setSelectMode(true);
  picture->keys()[1].checked = true;
  QAccessibleInterface* second = iface->child(1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->text(QAccessible::Name).toStdString(), picture->keys()[1].name);
  EXPECT_EQ(second->role(), QAccessible::ListItem);
  EXPECT_TRUE(second->state().selectable);
  EXPECT_TRUE(second->state().selected);
  EXPECT_FALSE(iface->child(0)->state().selected);
  EXPECT_EQ(second->parent(), iface);
  EXPECT_EQ(iface->indexOfChild(second), 1);
  // Asking for the same child twice must give the same pointer, so each key keeps one interface
  // rather than getting a new one on each call.
  EXPECT_EQ(iface->child(1), second);  // one interface per key
  const QRect keyArea = second->rect();
  // Both rect() and childAt() work in screen coordinates, so the key's own centre has to hit-test
  // back to that key.
  EXPECT_EQ(iface->childAt(keyArea.center().x(), keyArea.center().y()), second);

  // A screen reader's action toggles the key through the picture's own path.
  QAccessibleActionInterface* action = second->actionInterface();
  ASSERT_NE(action, nullptr);
  // value(0) picks the first action name. The action unchecks key 1, which was checked above, and
  // moves the picture's focus to it.
  action->doAction(action->actionNames().value(0));
  EXPECT_FALSE(picture->keys()[1].checked);
  EXPECT_EQ(picture->focusedKey(), 1);

  int pads = 0;
  for (const Found& f : tree(root.get())) {
    if (f.role != QAccessible::ColorChooser) continue;
    ++pads;
    EXPECT_EQ(f.name, QStringLiteral("Pick a colour")) << f.path;
  }
  EXPECT_EQ(pads, 2);  // the foreground's and the background's colour pad

  // A colour swatch: a radio button without text, named by its tool tip.
  auto* red = root->findChild<QAbstractButton*>(QStringLiteral("radio_color_panel_defcol1"));
  ASSERT_NE(red, nullptr);
  QAccessibleInterface* swatch = QAccessible::queryAccessibleInterface(red);
  EXPECT_EQ(swatch->role(), QAccessible::RadioButton);
  EXPECT_EQ(swatch->text(QAccessible::Name), QStringLiteral("Red"));
  EXPECT_TRUE(swatch->state().checkable);
  EXPECT_EQ(swatch->state().checked, red->isChecked());
}

}  // namespace
}  // namespace kb
