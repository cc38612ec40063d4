/*
 * Members are built in declaration order, backups, dialogs, then commands, before the window is
 * offered them; the destructor withdraws the offer before the commands go.
 */
#include "app/WindowBackups.h"

#include "app/MainWindow.h"

namespace kb {

WindowBackups::WindowBackups(KeyboardLogic& logic, MainWindow& window)
    : window_(window),
      backups_(logic),
      dialogs_(&window),
      commands_(backups_, dialogs_, [&window](std::function<void()> answer) {
        QMetaObject::invokeMethod(&window, std::move(answer), Qt::QueuedConnection);
      }) {
  window_.offerBackups(&commands_);
}

WindowBackups::~WindowBackups() { window_.offerBackups(nullptr); }

}  // namespace kb
