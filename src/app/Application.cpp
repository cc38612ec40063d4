#include "app/Application.h"

#include "app/DeviceSession.h"
#include "app/FileNotice.h"
#include "app/KeyboardBus.h"
#include "app/MacroSaveWarning.h"
#include "app/MainWindow.h"
#include "app/QuitOnSignal.h"
#include "app/ResourceFolder.h"
#include "app/SingleInstance.h"
#include "app/StartFailure.h"
#include "app/WindowBackups.h"
#include "files/FileLocations.h"
#include "platform/OwnerLock.h"
#include "state/ShapeDispatcher.h"
#include "ui/controls/ControlRegistration.h"
#include "ui/toolkit/DiagnosticsLog.h"
#include "ui/toolkit/PngReader.h"
#include "ui/toolkit/ProgramStyle.h"
#include "ui/toolkit/Translation.h"

#include <QApplication>
#include <QStyleFactory>
#include <QTranslator>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#ifndef KBCONF_DATADIR
#define KBCONF_DATADIR ""
#endif

namespace kb {

namespace {

// A file that is not there yet is normal (a first start); anything else is worth a line.
void report(const FileResult& result, const char* what) {
  if (!result.ok() && result.status != FileStatus::Missing)
    std::fprintf(stderr, "kbconf: %s: %s\n", what, result.detail.c_str());
}

// What this copy ends with when another copy runs or none can be made sure of (the user is
// told why); nothing when it is the only copy.
std::optional<int> refuseStart(SingleInstance& guard, SingleInstance::Outcome outcome,
                               const QString& name) {
  switch (outcome) {
    case SingleInstance::Outcome::Only:
      return std::nullopt;
    case SingleInstance::Outcome::AnotherCopy:
      if (guard.askRunningCopyToShow()) return 0;
      tellStartFailure(name, QStringLiteral("%1 is already running but does not answer. Close it, "
                                            "or end its process, and start %1 again.")
                                 .arg(name));
      return 1;
    case SingleInstance::Outcome::Unguarded:
      break;
  }
  tellStartFailure(name, QStringLiteral("%1 cannot make sure that it runs only once (%2), so it "
                                        "does not start: two copies would overwrite each other's "
                                        "macros.")
                             .arg(name, guard.problem()));
  return 1;
}

// How long the window waits for a command that has the keyboard open.
constexpr std::chrono::seconds kOwnerPatience{30};

}  // namespace

Application::Application(const QString& resourceBase, const QString& appFolder) {
  installPngReader();
  resourcesLoaded_ = !resourceBase.isEmpty() && resources_.load(resourceBase + "/uires");
  if (!resourcesLoaded_)
    std::fprintf(stderr, "kbconf: the resource folder uires was not found beside %s or in %s\n",
                 qPrintable(appFolder), KBCONF_DATADIR);
  UiResources::install(&resources_);
  // Every window of the program, Qt's message boxes, file dialogs and menus included.
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
      app && resourcesLoaded_)
    applyProgramStyle(*app, resources_);

  const FileLocations files =
      locateFiles(appFolder.toStdString(), userConfigFolder(),
                  (resourceBase.isEmpty() ? appFolder : resourceBase).toStdString());
  configLoad_ = config_.loadWithFallback(files.config, files.shippedConfig);
  report(configLoad_.result, "config.xml");
  if (configLoad_.fellBack()) report(configLoad_.fallbackResult, "shipped config.xml");
  macroPath_ = files.macro;

  const QString language = translatorDocumentFor(config_.language());
  translator_ = installTranslator(resources_, language, qApp);
  if (!translator_ && resourcesLoaded_)
    std::fprintf(stderr, "kbconf: the translation %s did not load\n", qPrintable(language));

  registerProgramControls(registry_);
}

Application::~Application() {
  // Deliveries still queued (a last macro edit) reach the stores before they go.
  ShapeDispatcher::instance().waitIdle();
  if (translator_) {
    QCoreApplication::removeTranslator(translator_);
    delete translator_;
  }
  macros_.reset();
  UiResources::install(nullptr);
  guard_.reset();
}

SingleInstance& Application::guardSingleInstance(const QString& folder, const QString& problem) {
  guard_ = std::make_unique<SingleInstance>(name(), folder, problem);
  return *guard_;
}

void Application::loadMacros() {
  macros_ = std::make_unique<MacroStore>(macroPath_);
  report(macros_->loadResult(), "macro.xml");
}

QString Application::name() const {
  const QString name = resources_.stringAt(1);
  return name.isEmpty() ? QStringLiteral("kbconf") : name;
}

int runKbconf(QApplication& app, bool minimized) {
  // From here to the end TERM, INT and HUP wait for the event loop, also during shutdown.
  QuitSignals quitSignals;
  app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  app.setQuitOnLastWindowClosed(false);
  routeDiagnosticsToLog();
  if (QCoreApplication::arguments().contains(QStringLiteral("--verbose")))
    enableVerboseDiagnostics();
  const QString appFolder = QCoreApplication::applicationDirPath();
  Application assembly(findResourceBase(appFolder, QStringLiteral(KBCONF_DATADIR)), appFolder);

  QString folderProblem;
  const QString folder = SingleInstance::defaultFolder(assembly.name(), folderProblem);
  SingleInstance& guard = assembly.guardSingleInstance(folder, folderProblem);
  MainWindow* shown = nullptr;
  const SingleInstance::Outcome outcome = guard.acquire([&shown] {
    qCDebug(kbDiagnostics, "restore window");
    if (shown) shown->bringForward();
  });
  if (const std::optional<int> refused = refuseStart(guard, outcome, assembly.name()))
    return *refused;
  assembly.loadMacros();

  MainWindow window(assembly.resources(), assembly.registry(), assembly.name());
  if (!window.loaded()) {
    std::fprintf(stderr, "kbconf: the main window's layout could not be loaded\n");
    return 1;
  }
  window.initDialog();
  // A command that has the keyboard open keeps it for a few seconds at most: the window waits
  // for it rather than write to the keyboard beside it.
  std::string lockProblem;
  OwnerLock owner(OwnerLock::defaultPath("kbconf", lockProblem));
  if (!owner.acquire(kOwnerPatience)) {
    tellStartFailure(assembly.name(), QStringLiteral("Another program keeps the keyboard open. "
                                                     "Let it end, and start %1 again.")
                                          .arg(assembly.name()));
    return 1;
  }
  // The keyboard logic publishes at once: made after the panel bound its values, gone before
  // the window.
  DeviceSession session;
  WindowBackups backups(session.logic(), window);
  KeyboardBus bus(backups.backups());
  MacroSaveWarning saveWarning(assembly.macros(), &window);
  if (minimized)
    window.startMinimised();
  else
    window.showCentred();
  // The first connection to the session bus may take a while: the window shows first.
  window.afterFirstShow([&bus] {
    if (!bus.publish()) qCDebug(kbDiagnostics, "the keyboard interface is not on the session bus");
  });
  showFileNotices(assembly.macros(), assembly.configLoad(), &window);
  shown = &window;
  QuitOnSignal quitOnSignal(quitSignals, [&window] { window.close(); });
  const int result = app.exec();
  shown = nullptr;
  return result;
}

}  // namespace kb
