#pragma once

#include "platform/LocalRequestSocket.h"

#include <QLockFile>
#include <QObject>
#include <QString>

class QSocketNotifier;

#include <functional>
#include <memory>

namespace kb {

// Lets one copy of the program run per user session. The first copy holds a lock file named
// with the application's name in the user's runtime folder and listens on a local socket
// beside it; a later copy finds the lock taken, asks the first copy over the socket to bring
// its windows forward, and ends.
class SingleInstance : public QObject {
 public:
  // name: the application's name string; folder: where the lock and socket live.
  SingleInstance(const QString& name, const QString& folder);
  ~SingleInstance() override;

  // True when this process is the only copy (the lock is ours, or the guard could not be set
  // up at all, in which case start-up goes on alone). `onShowRequest` runs on the UI thread
  // each time a later copy asks.
  bool acquire(std::function<void()> onShowRequest);

  // For a later copy: asks the running copy to show itself. False when it could not be
  // reached.
  bool askRunningCopyToShow();

  // The user's runtime folder ($XDG_RUNTIME_DIR, else the temporary folder).
  static QString defaultFolder();

 private:
  void listen();

  QString lockPath_;
  QString socketPath_;
  QLockFile lock_;
  LocalRequestListener listener_;
  std::unique_ptr<QSocketNotifier> requests_;
  std::function<void()> onShowRequest_;
};

}  // namespace kb
