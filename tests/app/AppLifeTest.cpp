#include "app/AccessHelpBox.h"
#include "app/AppHarness.h"
#include "app/ProgramCopy.h"

#include "files/SharedFileKeys.h"
#include "ui/controls/SShellNotifyIcon.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kb::test {
namespace {

std::string threadName(const std::filesystem::path& task) {
  std::ifstream in(task / "comm");
  std::string name;
  std::getline(in, name);
  return name;
}

// Threads of the program's own (unnamed, so they carry the process's name); Qt names the
// threads of its pools.
int threadCount() {
  const std::string process = threadName("/proc/self");
  int count = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
    count += threadName(task.path()) == process;
  return count;
}

std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// "cn" exactly selects the Chinese texts; anything else, or no file, the English ones.
TEST_F(AppTest, TheConfiguredLanguageSelectsTheTexts) {
  struct Case {
    std::optional<std::string> config;
    const char* heading;  // the key-assignment page's heading
    const char* close;    // the access help's button
  };
  const Case cases[] = {
      {R"(<local language="cn"/>)", "\u6309\u952e\u8bbe\u7f6e", "\u5173\u95ed"},
      {R"(<local language="CN"/>)", "Key assignment", "Close"},
      {R"(<local language="cnx"/>)", "Key assignment", "Close"},
      {std::nullopt, "Key assignment", "Close"},
  };
  for (const Case& c : cases) {
    start(c.config);
    QStringList texts;
    for (QLabel* label : window->findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains(QString::fromUtf8(c.heading)))
        << (c.config ? *c.config : "no config.xml");
    EXPECT_TRUE(assembly->translated());
    openAccessHelpBox(window.get());
    auto* help = window->findChild<QDialog*>(QStringLiteral("access_help"));
    ASSERT_NE(help, nullptr);
    QStringList buttons;
    for (QAbstractButton* button : help->findChildren<QAbstractButton*>())
      buttons << button->text();
    EXPECT_EQ(buttons, QStringList{QString::fromUtf8(c.close)});
    delete help;
    closeWindow();
    assembly.reset();
  }
}

// The close button and menu command 6 end the event loop with 0; releasing the window stops
// every thread the keyboard logic started, and the last macro edit is in macro.xml.
TEST_F(AppTest, ClosingEndsTheLoopWithZeroStopsTheThreadsAndKeepsTheLastMacroEdit) {
  start();  // Qt starts some threads of its own with the first window: count from after them
  closeWindow();
  assembly.reset();
  for (const bool viaMenu : {false, true}) {
    const int before = threadCount();
    plug();
    start();
    ASSERT_TRUE(pumpUntil([&] { return emulator.transferCount() > 50; }));

    MacroGroupList editor;  // a peer of the macro store, as the dialog is
    MacroRecordGroup group;
    group.setId(0);
    group.setName(viaMenu ? "menu close" : "button close");
    editor.container()->push_back(group);
    editor.publishPeers(0, false);

    QTimer::singleShot(0, [&] {
      if (viaMenu)
        window->onCommand(MainWindow::kCommandExit);
      else
        child<QAbstractButton>("btn_close")->click();
    });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    closeWindow();
    unplug();
    const auto macroFile = folder / "macro.xml";
    assembly.reset();
    EXPECT_NE(fileText(macroFile).find(viaMenu ? "menu close" : "button close"), std::string::npos);
    // The dispatcher's thread ends by itself once its queue is empty.
    EXPECT_TRUE(pumpUntil([&] { return threadCount() == before; }))
        << threadCount() << " threads, " << before << " before";
  }
}

// A macro.xml that cannot be written is told to the user, over the window, once for a run of
// failed saves; the changes stay in memory.
TEST_F(AppTest, AFailedMacroSaveIsShownOnce) {
  start();
  std::filesystem::create_directory(folder / "macro.xml.tmp");  // where the save writes first
  folder.write("macro.xml.tmp/blocker", "");
  MacroGroupList editor;  // a peer of the macro store, as the dialog is
  const auto warnings = [this] {
    return window->findChildren<QMessageBox*>(QStringLiteral("macro_save_warning"));
  };
  for (const char* name : {"first", "second"}) {
    MacroRecordGroup group;
    group.setId(static_cast<int>(editor.count()));
    group.setName(name);
    editor.container()->push_back(group);
    editor.publishPeers(0, false);
    ASSERT_TRUE(pumpUntil([&] { return !warnings().isEmpty(); }));
  }
  deliver();
  ASSERT_EQ(warnings().size(), 1);
  QMessageBox* box = warnings().front();
  EXPECT_TRUE(box->isVisible());
  EXPECT_TRUE(box->text().contains(QStringLiteral("macro.xml"))) << box->text().toStdString();
  EXPECT_EQ(assembly->macros().contents().groups.size(), 2u);
  box->close();
}

// A macro.xml and an own config.xml that cannot be read are told once at the start, over the
// window, with the paths: where the macros are kept aside, and which settings are used instead;
// so is a shipped config.xml that cannot be read.
TEST_F(AppTest, FilesThatCouldNotBeReadAreToldOnceAtTheStart) {
  TempFolder base;  // a resource folder with its own shipped config.xml
  std::filesystem::create_directory_symlink(
      (QCoreApplication::applicationDirPath() + QStringLiteral("/uires")).toStdString(),
      base / "uires");
  base.write("config.xml", R"(<funkey><k name="Shipped" code="3298"/></funkey>)");
  resourceBase = QString::fromStdString(base.path().string());
  folder.write("macro.xml", "<record><group name=\"cut");
  start(R"(<funkey><k name="Own" code="3298"/>)");
  deliver();

  const auto notices = [this](const char* name) {
    return window->findChildren<QMessageBox*>(QString::fromLatin1(name));
  };
  const auto shows = [](QMessageBox* box, const std::filesystem::path& path) {
    return (box->text() + box->informativeText()).contains(QString::fromStdString(path.string()));
  };
  ASSERT_EQ(notices("macro_load_notice").size(), 1);
  QMessageBox* macros = notices("macro_load_notice").front();
  EXPECT_TRUE(macros->isVisible());
  EXPECT_TRUE(shows(macros, folder / "macro.xml")) << macros->text().toStdString();
  EXPECT_TRUE(shows(macros, folder / "macro.xml.broken"))
      << macros->informativeText().toStdString();

  ASSERT_EQ(notices("config_load_notice").size(), 1);
  QMessageBox* config = notices("config_load_notice").front();
  EXPECT_TRUE(config->isVisible());
  EXPECT_TRUE(shows(config, folder / "config.xml")) << config->text().toStdString();
  EXPECT_TRUE(shows(config, base / "config.xml")) << config->informativeText().toStdString();
  EXPECT_EQ(assembly->config().mediaKeys().selected().name, "Shipped");
  EXPECT_EQ(folder.read("macro.xml"), "<record><group name=\"cut") << "untouched until a save";
  macros->close();
  config->close();

  closeWindow();
  assembly.reset();
  folder.write("config.xml", R"(<funkey><k name="Own" code="3298"/></funkey>)");
  std::filesystem::remove(folder / "macro.xml");
  start();
  deliver();
  EXPECT_TRUE(notices("macro_load_notice").isEmpty());
  EXPECT_TRUE(notices("config_load_notice").isEmpty());

  // No own file, and the shipped one cannot be read: that is told too, with its path.
  closeWindow();
  assembly.reset();
  std::filesystem::remove(folder / "config.xml");
  base.write("config.xml", R"(<funkey><k name="Shipped")");
  start();
  deliver();
  ASSERT_EQ(notices("config_load_notice").size(), 1);
  QMessageBox* shipped = notices("config_load_notice").front();
  EXPECT_TRUE(shipped->isVisible());
  EXPECT_TRUE(shows(shipped, base / "config.xml")) << shipped->text().toStdString();
  shipped->close();
}

// Minimise hides the window when there is a notification area, else minimises it; the tray's
// menu command reaches the window; a left click on the tray icon shows it again.
TEST_F(AppTest, MinimiseHidesAndTheTrayBringsTheWindowBack) {
  start();
  auto* tray = child<SShellNotifyIcon>("tray");
  ASSERT_TRUE(tray);
  child<QAbstractButton>("btn_min")->click();
  if (QSystemTrayIcon::isSystemTrayAvailable()) {
    EXPECT_FALSE(window->isVisible());
    tray->activate(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(window->isVisible());
  } else {
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isMinimized());
  }
  bool ended = false;
  QTimer::singleShot(0, [&] { emit tray->command(MainWindow::kCommandExit); });
  // Owned here, so that it cannot end a later test's event loop once this one has ended.
  QTimer giveUp;
  giveUp.setSingleShot(true);
  QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  giveUp.start(2000);
  ended = QCoreApplication::exec() == 0;
  EXPECT_TRUE(ended);
}

// The tray icon asks the desktop for its notification area only after the window's first
// picture; a start minimised, which may never show the window, puts it in at once.
TEST_F(AppTest, TheTrayIconComesAfterTheFirstPicture) {
  start();
  auto* tray = child<SShellNotifyIcon>("tray");
  ASSERT_TRUE(tray);
  EXPECT_EQ(tray->trayIcon(), nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  EXPECT_TRUE(pumpUntil([&] { return tray->trayIcon() != nullptr; }));

  closeWindow();
  window =
      std::make_unique<MainWindow>(assembly->resources(), assembly->registry(), assembly->name());
  window->initDialog();
  window->startMinimised();
  ASSERT_TRUE(child<SShellNotifyIcon>("tray"));
  EXPECT_NE(child<SShellNotifyIcon>("tray")->trayIcon(), nullptr);
}

// A second start finds the first, asks it to come forward and ends with 0, without a window.
// The first says so among its diagnostics, which are off unless asked for, and never on stdout.
TEST(SecondStart, BringsTheFirstForwardAndEndsWithZero) {
  for (const bool diagnostics : {true, false}) {
    SCOPED_TRACE(diagnostics ? "with diagnostics" : "plain");
    QTemporaryDir runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove("LD_PRELOAD");  // the plain program, no emulated keyboard needed
    if (diagnostics) env.insert("QT_LOGGING_RULES", "kbconf.diagnostics.debug=true");
    const QString program = QStringLiteral(KBCONF_PROGRAM);

    QProcess first;
    first.setProcessEnvironment(env);
    first.setWorkingDirectory(QDir::tempPath());  // started from anywhere
    first.start(program, {});
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_TRUE(pumpUntil([&] { return QFile::exists(runtime.filePath("kbconf.socket")); }));

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(program, {});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    // Without diagnostics nothing comes: a short wait tells that apart.
    QByteArray log;
    QElapsedTimer waited;
    waited.start();
    const bool restored =
        pumpUntil([&] {
          first.waitForReadyRead(50);
          log += first.readAllStandardError();
          return log.contains("restore window") || (!diagnostics && waited.elapsed() > 500);
        }) &&
        log.contains("restore window");
    EXPECT_EQ(restored, diagnostics) << log.toStdString();
    EXPECT_EQ(first.readAllStandardOutput(), QByteArray());
    first.terminate();
    first.waitForFinished(5000);
  }
}

}  // namespace
}  // namespace kb::test

namespace kb::test {
namespace {

// The window fits a 1366×768 screen that keeps 40 pixels for a panel, on every page, with
// every control a lighting mode can show.
TEST_F(AppTest, FitsASmallScreenOnEveryPage) {
  start();
  auto* pages = child<QTabWidget>("tab_func_selection");
  ASSERT_TRUE(pages);
  // Each page is built when it is first opened.
  for (int page = 0; page < pages->count(); ++page) pages->setCurrentIndex(page);
  for (const char* name : {"win_color_panel_foreground", "win_color_panel_background",
                           "bar_mainled_speed_parent", "bar_mainled_fgbrightness_parent",
                           "bar_mainled_bgbrightness_parent", "wnd_dir_parent", "cmb_custom_index"})
    child<QWidget>(name)->show();
  for (int page = 0; page < pages->count(); ++page) {
    pages->setCurrentIndex(page);
    const QSize needed = window->minimumSizeHint();
    EXPECT_LE(needed.width(), 1366) << "page " << page;
    EXPECT_LE(needed.height(), 728) << "page " << page;
  }
}

}  // namespace
}  // namespace kb::test

namespace kb::test {
namespace {

// A copy of the program with its resource folder, damaged as a case says.
struct DamagedCopy {
  const char* what;
  std::function<void(const QDir&)> damage;
  bool shows;             // the window still comes up
  const char* complaint;  // on stderr
};

TEST(DamagedResources, GiveAClearMessageAndNeverACrash) {
  const auto write = [](const QDir& dir, const char* file, const char* text) {
    QFile out(dir.filePath(file));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(text);
  };
  const DamagedCopy cases[] = {
      {"no resource folder",
       [](const QDir& dir) { QDir(dir.filePath("uires")).removeRecursively(); }, false,
       "the resource folder uires was not found"},
      {"main layout garbled",
       [&](const QDir& dir) { write(dir, "uires/layout/main_wnd.ui", "<ui><widget"); }, false,
       "the main window's layout could not be loaded"},
      {"translation garbled",
       [&](const QDir& dir) {
         write(dir, "uires/lang/lang_cn.qm", "garbage");
         write(dir, "config.xml", "<local language=\"cn\"/>");
       },
       true, "the translation lang_cn did not load"},
      {"pictures missing",
       [](const QDir& dir) { QDir(dir.filePath("uires/image")).removeRecursively(); }, true, ""},
  };
  for (const DamagedCopy& c : cases) {
    QTemporaryDir folder;
    const QDir dir(folder.path());
    ASSERT_TRUE(QFile::exists(copyProgram(dir)));
    c.damage(dir);

    QProcess kbconf;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", folder.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove("LD_PRELOAD");
    kbconf.setProcessEnvironment(env);
    kbconf.start(dir.filePath("kbconf"), {});
    ASSERT_TRUE(kbconf.waitForStarted()) << c.what;
    const bool ended = kbconf.waitForFinished(1500);
    const QString errors = QString::fromLocal8Bit(kbconf.readAllStandardError());
    EXPECT_EQ(ended, !c.shows) << c.what << "\n" << errors.toStdString();
    if (ended) {
      EXPECT_EQ(kbconf.exitStatus(), QProcess::NormalExit) << c.what;
      EXPECT_EQ(kbconf.exitCode(), 1) << c.what;
    } else {
      kbconf.terminate();
      kbconf.waitForFinished(3000);
    }
    EXPECT_TRUE(errors.contains(QString::fromUtf8(c.complaint))) << c.what << "\n"
                                                                 << errors.toStdString();
  }
}

// In normal use nothing reaches stdout: not while the keyboard is found, opened and read,
// nor while its settings are shown on every page.
TEST_F(AppTest, PrintsNothingOnStdoutWhileTheKeyboardConnects) {
  testing::internal::CaptureStdout();
  start();
  plug();
  auto* state = child<QLabel>("statever");
  const bool connected = pumpUntil([&] { return state->text() == QLatin1String("Connected"); });
  deliver();
  auto* pages = child<QTabWidget>("tab_func_selection");
  for (int page = 0; page < pages->count(); ++page) {
    pages->setCurrentIndex(page);
    deliver();
  }
  unplug();
  pumpUntil([&] { return state->text() != QLatin1String("Connected"); });
  deliver();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(connected);
}

// The caption's "more" menu drops from under its button, where the click found the button on
// the screen, also when the window's own idea of its place lags behind the window manager's.
TEST_F(AppTest, TheMoreMenuOpensUnderItsButton) {
  start();
  auto* more = child<QAbstractButton>("btn_more");
  // The button well inside the screen, so that the menu has room under it.
  window->move(200 - more->mapTo(window.get(), QPoint()).x(), 30);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  const QPoint at(10, 12);
  for (const QPoint lag : {QPoint(0, 0), QPoint(-93, -24)}) {
    SCOPED_TRACE(lag.x());
    // The window manager put the window `lag` away from where Qt believes it is.
    const QPoint screenAt = more->mapToGlobal(at) - lag;
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent click(type, at, screenAt, Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
      QApplication::sendEvent(more, &click);
    }
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->geometry().topLeft(), screenAt - at + QPoint(0, more->height()));
    menu->close();
  }
  // Opened from the keyboard, it drops from under the button as the window places it.
  more->setFocus();
  QTest::keyClick(more, Qt::Key_Space);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->geometry().topLeft(), more->mapToGlobal(QPoint(0, more->height())));
  menu->close();
}

}  // namespace
}  // namespace kb::test
