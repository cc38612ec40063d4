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
// with the application's name in the user's private runtime folder and listens on a local
// socket beside it; a later copy finds the lock taken, asks the first copy over the socket to
// bring its windows forward, and ends. When the lock cannot be had at all, no copy runs
// unguarded: two copies would overwrite each other's macros.
class SingleInstance : public QObject {
 public:
  enum class Outcome {
    Only,         // the lock is this copy's: it runs
    AnotherCopy,  // a running copy holds the lock
    Unguarded,    // the lock cannot be created (problem() says why)
  };

  // name: the application's name string; folder: where the lock and socket live (empty when
  // there is no private folder for them, problem() then says why).
  SingleInstance(const QString& name, const QString& folder, const QString& problem = {});
  // Closes the socket, then releases the lock.
  ~SingleInstance() override;

  // `onShowRequest` runs on the UI thread each time a later copy asks. A lock file left by a
  // copy that is gone counts as free, also when it cannot be read.
  Outcome acquire(std::function<void()> onShowRequest);
  // Why acquire() found Unguarded.
  const QString& problem() const { return problem_; }

  // For a later copy: asks the running copy to show itself. False when it could not be
  // reached within a few seconds.
  bool askRunningCopyToShow();

  // The user's private runtime folder for the application's name (privateRuntimeFolder);
  // empty, with the reason in problem, when there is none.
  static QString defaultFolder(const QString& name, QString& problem);

 private:
  bool takeLock();
  void listen();

  QString lockPath_;
  QString socketPath_;
  QString problem_;
  QLockFile lock_;
  LocalRequestListener listener_;
  std::unique_ptr<QSocketNotifier> requests_;
  std::function<void()> onShowRequest_;
};

}  // namespace kb
