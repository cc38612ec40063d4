// The program's looks beyond its own layouts, offscreen, with the program's style applied as
// the program applies it: Qt's message boxes, file dialogs and menus are dark and readable,
// list boxes show their arrow, the group rename editor shows its whole text, and a report box
// stays within the screen.

#include "gui/Contrast.h"
#include "gui/UiFixture.h"
#include "ui/macro/LiveEditDelegate.h"
#include "ui/toolkit/ProgramStyle.h"
#include "ui/toolkit/ReportBox.h"
#include "ui/toolkit/XmlMenu.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>

namespace kb {
namespace {

using test::contrast;

class ProgramLooks : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ui.loaded) << "uires missing next to the test";
    applyProgramStyle(ui.app, ui.resources);
  }

  // The colour of a window's own background, away from its contents.
  static QColor backgroundOf(QWidget* window) {
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    return window->grab().toImage().pixelColor(2, window->height() / 2);
  }
  static void expectDarkAndReadable(QWidget* window, const char* what) {
    const QColor background = backgroundOf(window);
    EXPECT_LT(background.lightnessF(), 0.25) << what << " " << background.name().toStdString();
    EXPECT_GE(contrast(window->palette().color(QPalette::WindowText), background), 4.5) << what;
  }

  test::UiFixture ui;
};

TEST_F(ProgramLooks, MessageBoxesFileDialogsAndMenusAreDark) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Export macro groups"),
                  QStringLiteral("The groups could not be written."), QMessageBox::Ok);
  expectDarkAndReadable(&box, "message box");
  auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  ASSERT_TRUE(text);
  EXPECT_GE(contrast(text->palette().color(QPalette::WindowText), backgroundOf(&box)), 4.5);

  QFileDialog files(nullptr, QStringLiteral("Import macro groups"));
  files.setOption(QFileDialog::DontUseNativeDialog);
  expectDarkAndReadable(&files, "file dialog");
  for (QAbstractItemView* view : files.findChildren<QAbstractItemView*>()) {
    if (!view->isVisible()) continue;
    const QColor inside = view->viewport()->grab().toImage().pixelColor(
        view->viewport()->width() - 3, view->viewport()->height() - 3);
    EXPECT_LT(inside.lightnessF(), 0.25) << view->objectName().toStdString();
  }

  for (const char* name : {"smenuex:menu_more", "SMENU:menu_tray"}) {
    std::unique_ptr<QMenu> menu(
        buildMenu(ui.resources.index().read(QString::fromLatin1(name)), nullptr, {}));
    ASSERT_TRUE(menu) << name;
    menu->popup(QPoint(100, 100));
    expectDarkAndReadable(menu.get(), name);
    menu->close();
  }
}

// A widget measured before the style sheet reaches it (a tab bar filled as its layout loads)
// measures with the font it is later drawn with: the program's font is the sheet's. Tool
// tips, which have no style sheet font of their own, look as before.
TEST_F(ProgramLooks, TheProgramFontIsTheStyleSheetFont) {
  QTabBar unstyled;
  unstyled.addTab(QStringLiteral("Key assignment"));
  QLabel styled(QStringLiteral("Key assignment"));
  styled.ensurePolished();
  EXPECT_EQ(unstyled.font(), styled.font());
  EXPECT_EQ(QFontInfo(unstyled.font()).pixelSize(), QFontInfo(styled.font()).pixelSize());
  // Tool tips keep the font they had.
  EXPECT_NE(QToolTip::font(), QApplication::font());
}

TEST_F(ProgramLooks, ListBoxesShowTheirArrow) {
  auto main = ui.load(QStringLiteral("LAYOUT:XML_MAINWND"));
  ASSERT_TRUE(main);
  auto* list = main->findChild<QComboBox*>(QStringLiteral("kb_cmb_profile"));
  ASSERT_TRUE(list);
  list->addItem(QStringLiteral("P0"));
  main->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
  // Light pixels at the right end of the box, where no text runs: the arrow.
  const QImage box = list->grab().toImage();
  int light = 0;
  for (int x = box.width() - 24; x < box.width() - 2; ++x)
    for (int y = 2; y < box.height() - 2; ++y) light += box.pixelColor(x, y).lightnessF() > 0.5;
  EXPECT_GT(light, 4);
}

TEST_F(ProgramLooks, TheGroupRenameEditorShowsItsWholeText) {
  auto dialog = ui.load(QStringLiteral("LAYOUT:macro"));
  ASSERT_TRUE(dialog);
  auto* groups = dialog->findChild<QListView*>(QStringLiteral("macro_group"));
  ASSERT_TRUE(groups);
  QStandardItemModel model;
  model.appendRow(new QStandardItem(QStringLiteral("Gyg group")));
  groups->setModel(&model);
  LiveEditDelegate delegate;
  groups->setItemDelegate(&delegate);
  dialog->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
  groups->edit(model.index(0, 0));
  auto* editor = groups->viewport()->findChild<QLineEdit*>();
  ASSERT_TRUE(editor);
  EXPECT_GE(editor->height(), editor->sizeHint().height());
}

TEST_F(ProgramLooks, AReportStaysWithinTheScreenAndShowsItsTitleAndKind) {
  const QString title = QStringLiteral("Import macro groups");
  QString longText;
  for (int i = 0; i < 300; ++i) longText += QStringLiteral("Group %1 did not fit.\n").arg(i);
  const int screen = QGuiApplication::primaryScreen()->availableGeometry().height();
  for (const bool failed : {true, false}) {
    std::unique_ptr<QMessageBox> box(makeReportBox(nullptr, title, longText, failed));
    EXPECT_EQ(box->icon(), failed ? QMessageBox::Warning : QMessageBox::Information);
    EXPECT_EQ(box->text(), longText);
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    EXPECT_LE(box->height(), screen * 3 / 4);
    EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(title) + 120);
    auto* scroll = box->findChild<QScrollArea*>(QStringLiteral("report_scroll"));
    ASSERT_TRUE(scroll);
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
  }
  // A short report needs no scrolling; a long line wraps within the box.
  const QString line = QStringLiteral(
      "Nothing was imported. /home/someone/a/rather/long/folder/name/groups.xml: not a file of "
      "macro groups");
  std::unique_ptr<QMessageBox> box(makeReportBox(nullptr, title, line, true));
  box->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
  auto* scroll = box->findChild<QScrollArea*>(QStringLiteral("report_scroll"));
  ASSERT_TRUE(scroll);
  EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
  EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width());
  EXPECT_GE(scroll->widget()->height(),
            scroll->widget()->heightForWidth(scroll->widget()->width()));
}

}  // namespace
}  // namespace kb
