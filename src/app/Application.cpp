#include "app/Application.h"

#include "app/MacroSaveWarning.h"
#include "app/MainWindow.h"
#include "app/ResourceFolder.h"
#include "app/SingleInstance.h"
#include "files/FileLocations.h"
#include "state/ShapeDispatcher.h"
#include "ui/controls/ControlRegistration.h"
#include "ui/toolkit/DiagnosticsLog.h"
#include "ui/toolkit/ProgramStyle.h"
#include "ui/toolkit/Translation.h"

#include <QApplication>
#include <QStyleFactory>
#include <QTranslator>

#include <cstdio>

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

}  // namespace

Application::Application(const QString& resourceBase, const QString& appFolder) {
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
  report(config_.load(files.config), "config.xml");
  macros_ = std::make_unique<MacroStore>(files.macro);
  report(macros_->loadResult(), "macro.xml");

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
}

QString Application::name() const {
  const QString name = resources_.stringAt(1);
  return name.isEmpty() ? QStringLiteral("kbconf") : name;
}

int runKbconf(QApplication& app) {
  app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  app.setQuitOnLastWindowClosed(false);
  routeDiagnosticsToLog();
  if (QCoreApplication::arguments().contains(QStringLiteral("--verbose")))
    enableVerboseDiagnostics();
  const QString appFolder = QCoreApplication::applicationDirPath();
  Application assembly(findResourceBase(appFolder, QStringLiteral(KBCONF_DATADIR)), appFolder);

  SingleInstance guard(assembly.name(), SingleInstance::defaultFolder());
  MainWindow* shown = nullptr;
  if (!guard.acquire([&shown] {
        qCDebug(kbDiagnostics, "restore window");
        if (shown) shown->bringForward();
      })) {
    guard.askRunningCopyToShow();
    return 0;
  }

  MainWindow window(assembly.resources(), assembly.registry(), assembly.name());
  if (!window.loaded()) {
    std::fprintf(stderr, "kbconf: the main window's layout could not be loaded\n");
    return 1;
  }
  window.initDialog();
  MacroSaveWarning saveWarning(assembly.macros(), &window);
  window.showCentred();
  shown = &window;
  const int result = app.exec();
  shown = nullptr;
  return result;
}

}  // namespace kb
