#pragma once

#include "gui/QtTestApp.h"
#include "ui/controls/ControlRegistration.h"
#include "ui/toolkit/ControlRegistry.h"
#include "ui/toolkit/LayoutLoader.h"
#include "ui/toolkit/UiResources.h"

#include <QCoreApplication>

#include <memory>

namespace kb::test {

// The resource folder next to the test binary, installed for the controls, with the
// program's controls registered.
struct UiFixture {
  QApplication& app = qtApp();
  UiResources resources;
  ControlRegistry registry;
  bool loaded = false;
  // Kept, as a window keeps it, for the pages built when first shown.
  std::unique_ptr<LayoutLoader> loader;

  UiFixture() {
    loaded = resources.load(QCoreApplication::applicationDirPath() + QStringLiteral("/uires"));
    UiResources::install(&resources);
    registerProgramControls(registry);
    loader = std::make_unique<LayoutLoader>(resources, registry);
  }
  ~UiFixture() {
    loader.reset();
    UiResources::install(nullptr);
  }

  // The whole layout, every page built.
  std::unique_ptr<QWidget> load(const QString& layout) {
    std::unique_ptr<QWidget> root = loadAsStarted(layout);
    loader->loadDeferred(root.get());
    return root;
  }
  // The layout as a window starts with it: the pages built when first shown are still empty
  // (loader->loadDeferred builds them).
  std::unique_ptr<QWidget> loadAsStarted(const QString& layout) {
    return std::unique_ptr<QWidget>(loader->loadLayout(layout));
  }
};

}  // namespace kb::test
