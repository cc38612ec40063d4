#include "AppHarness.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kb::test {
namespace {

QAction* autostartCheck(QAbstractButton* more) {
  more->setFocus();
  QTest::keyClick(more, Qt::Key_Space);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  return menu ? menu->findChild<QAction*>(QStringLiteral("start_with_desktop")) : nullptr;
}

// "Start with the desktop" in the "more" menu writes the autostart entry that starts kbconf
// minimised, shows it checked while the entry is there, and removes it again.
TEST_F(AppTest, StartWithTheDesktopWritesAndRemovesTheAutostartEntry) {
  const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(folder.path().string()));
  const std::filesystem::path entry = folder.path() / "autostart/io.github.kbconf.Kbconf.desktop";
  start();
  auto* more = child<QAbstractButton>("btn_more");
  for (const bool on : {true, false}) {
    QAction* check = autostartCheck(more);
    ASSERT_TRUE(check);
    EXPECT_TRUE(check->isCheckable());
    EXPECT_EQ(check->isChecked(), !on);
    check->trigger();
    QApplication::activePopupWidget()->close();
    EXPECT_EQ(std::filesystem::exists(entry), on);
  }
  // Backup and restore stand beside it.
  QAction* check = autostartCheck(more);
  ASSERT_TRUE(check);
  const QList<QAction*> items = qobject_cast<QMenu*>(check->parent())->actions();
  ASSERT_GE(items.size(), 3);
  EXPECT_EQ(items[0]->text(), QStringLiteral("Back up…"));
  EXPECT_EQ(items[1]->text(), QStringLiteral("Restore…"));
  EXPECT_EQ(items[2], check);
  QApplication::activePopupWidget()->close();
  // The entry's presence is the setting, whoever wrote it.
  std::filesystem::create_directories(entry.parent_path());
  std::ofstream(entry) << "[Desktop Entry]\n";
  check = autostartCheck(more);
  ASSERT_TRUE(check);
  EXPECT_TRUE(check->isChecked());
  QApplication::activePopupWidget()->close();
  qputenv("XDG_CONFIG_HOME", previous);
}

TEST_F(AppTest, TheAutostartEntryStartsKbconfMinimised) {
  const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(folder.path().string()));
  start();
  QAction* check = autostartCheck(child<QAbstractButton>("btn_more"));
  ASSERT_TRUE(check);
  check->trigger();
  QApplication::activePopupWidget()->close();
  std::ifstream file(folder.path() / "autostart/io.github.kbconf.Kbconf.desktop");
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_NE(text.str().find("\nExec=kbconf --minimized\n"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("\nIcon=io.github.kbconf.Kbconf\n"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("[Desktop Entry]\nType=Application\n"), std::string::npos);
  qputenv("XDG_CONFIG_HOME", previous);

  // Started minimised, the window is out of the way: hidden in the tray, or minimised where
  // there is none.
  window->hide();
  window->startMinimised();
  EXPECT_TRUE(window->isMinimized() || !window->isVisible());
}

}  // namespace
}  // namespace kb::test
