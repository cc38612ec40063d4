/*
 * Registers the program's own controls with the toolkit's control registry, installing the
 * accessibility factory for those controls before adding the first of them.
 */
#include "ui/controls/ControlRegistration.h"

#include "ui/controls/ControlAccessibility.h"
#include "ui/controls/CoordButtonImage.h"
#include "ui/controls/SAnimImg.h"
#include "ui/controls/SCheckBoxEx.h"
#include "ui/controls/SEditEx.h"
#include "ui/controls/SRadioBoxEx.h"
#include "ui/controls/SSImage.h"
#include "ui/controls/SShellNotifyIcon.h"
#include "ui/controls/STabCtrl2.h"
#include "ui/controls/STabPage2.h"
#include "ui/toolkit/ControlRegistry.h"

namespace kb {

void registerProgramControls(ControlRegistry& registry) {
  // The header says this installs only once, so calling this registration again does not install
  // the factory a second time.
  installControlAccessibility();
  registry.add<SShellNotifyIcon>();
  registry.add<CoordButtonImage>();
  registry.add<STabPage2>();
  registry.add<STabCtrl2>();
  registry.add<SAnimImg>();
  registry.add<SEditEx>();
  registry.add<SSImage>();
  registry.add<SRadioBoxEx>();
  registry.add<SCheckBoxEx>();
}

}  // namespace kb
