#pragma once

#include "files/ConfigStore.h"
#include "files/MacroStore.h"
#include "ui/toolkit/ControlRegistry.h"
#include "ui/toolkit/UiResources.h"

#include <QString>

#include <filesystem>
#include <memory>

class QApplication;
class QTranslator;

namespace kb {

class SingleInstance;

// What the program assembles before its main window: the resource folder, the two files'
// stores, the translator of the configured language and the program's controls. Built on
// the UI thread after the QApplication; released in reverse order, after the dispatcher has
// delivered every queued change (so that the last macro edit is saved), and the
// single-instance guard last of all.
class Application {
 public:
  // resourceBase: the folder that holds `uires` (findResourceBase), and an installation's
  // shipped config.xml; appFolder: where config.xml and macro.xml are looked for first.
  Application(const QString& resourceBase, const QString& appFolder);
  ~Application();

  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Whether the resource folder's index loaded.
  bool resourcesLoaded() const { return resourcesLoaded_; }
  // The application's name string (index 1 of the string table), "kbconf" without one.
  QString name() const;

  UiResources& resources() { return resources_; }
  const ControlRegistry& registry() const { return registry_; }
  ConfigStore& config() { return config_; }
  // What loading config.xml came to: the own file, or the shipped one in its place.
  const ConfigLoad& configLoad() const { return configLoad_; }
  MacroStore& macros() { return *macros_; }
  // Reads macro.xml into the store. The program calls it once it holds the single-instance
  // lock, so that it starts from the last save of a copy that was ending meanwhile; always
  // before anything joins the store (the window), so that its peers copy what was read.
  void loadMacros();
  bool translated() const { return translator_ != nullptr; }

  // The single-instance guard for the application's name, its lock and socket in folder
  // (see SingleInstance). It is released after the stores have saved: a copy started while
  // this one ends must not read an old macro.xml and run.
  SingleInstance& guardSingleInstance(const QString& folder, const QString& problem = {});

 private:
  std::unique_ptr<SingleInstance> guard_;
  UiResources resources_;
  bool resourcesLoaded_ = false;
  ConfigStore config_;
  ConfigLoad configLoad_;
  std::filesystem::path macroPath_;
  std::unique_ptr<MacroStore> macros_;
  QTranslator* translator_ = nullptr;
  ControlRegistry registry_;
};

// The program: assembly, single-instance guard, main window (hidden in the tray, or minimised
// where there is none, when `minimized`), event loop, shutdown. Returns the exit code.
int runKbconf(QApplication& app, bool minimized = false);

}  // namespace kb
