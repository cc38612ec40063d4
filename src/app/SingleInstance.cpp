#include "app/SingleInstance.h"

#include "platform/AbandonedLock.h"
#include "platform/RuntimeFolder.h"

#include <QFile>
#include <QSocketNotifier>

#include <cstdio>

namespace kb {

namespace {

constexpr std::chrono::milliseconds kConnectPatience{3000};  // the first copy may still be starting
// How long a lock file that cannot be read may still be being written by a starting copy.
constexpr std::chrono::milliseconds kLockWriting{1000};

}  // namespace

SingleInstance::SingleInstance(const QString& name, const QString& folder, const QString& problem)
    : lockPath_(folder + QLatin1Char('/') + name + QStringLiteral(".lock")),
      socketPath_(folder + QLatin1Char('/') + name + QStringLiteral(".socket")),
      problem_(problem),
      lock_(lockPath_) {
  lock_.setStaleLockTime(0);  // only a lock whose process is gone is stale
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultFolder(const QString& name, QString& problem) {
  std::string error;
  const auto folder = privateRuntimeFolder(QFile::encodeName(name).toStdString(), error);
  problem = QString::fromStdString(error);
  return QFile::decodeName(folder.c_str());
}

SingleInstance::Outcome SingleInstance::acquire(std::function<void()> onShowRequest) {
  onShowRequest_ = std::move(onShowRequest);
  if (!problem_.isEmpty()) return Outcome::Unguarded;
  if (takeLock()) {
    listen();
    return Outcome::Only;
  }
  if (!problem_.isEmpty()) return Outcome::Unguarded;
  if (lock_.error() == QLockFile::LockFailedError) return Outcome::AnotherCopy;
  problem_ = QStringLiteral("the lock file %1 cannot be created").arg(lockPath_);
  return Outcome::Unguarded;
}

bool SingleInstance::takeLock() {
  if (lock_.tryLock(0)) return true;
  // A lock file that does not name its owner (empty, garbage, a folder, a dangling link) is
  // never stale to QLockFile; it is when no process holds it.
  qint64 pid = 0;
  QString host;
  QString program;
  if (lock_.error() != QLockFile::LockFailedError || lock_.getLockInfo(&pid, &host, &program))
    return false;
  switch (removeAbandonedLock(QFile::encodeName(lockPath_).toStdString(), kLockWriting)) {
    case LockLeftover::Removed:
      return lock_.tryLock(0);
    case LockLeftover::Owned:
      return false;
    case LockLeftover::Stuck:
      break;
  }
  problem_ =
      QStringLiteral("%1 is in the way of the lock file and cannot be removed").arg(lockPath_);
  return false;
}

void SingleInstance::listen() {
  std::string error;
  if (!listener_.listen(QFile::encodeName(socketPath_).toStdString(), error)) {
    std::fprintf(stderr, "kbconf: cannot listen on %s: %s\n", qPrintable(socketPath_),
                 error.c_str());
    return;
  }
  requests_ = std::make_unique<QSocketNotifier>(listener_.fd(), QSocketNotifier::Read);
  connect(requests_.get(), &QSocketNotifier::activated, this, [this] {
    if (listener_.takeRequests() > 0 && onShowRequest_) onShowRequest_();
  });
}

bool SingleInstance::askRunningCopyToShow() {
  return sendLocalRequest(QFile::encodeName(socketPath_).toStdString(), kConnectPatience);
}

}  // namespace kb
