#include "app/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <cstdio>

namespace kb {

namespace {

constexpr std::chrono::milliseconds kConnectPatience{3000};  // the first copy may still be starting

}  // namespace

SingleInstance::SingleInstance(const QString& name, const QString& folder)
    : lockPath_(folder + QLatin1Char('/') + name + QStringLiteral(".lock")),
      socketPath_(folder + QLatin1Char('/') + name + QStringLiteral(".socket")),
      lock_(lockPath_) {
  lock_.setStaleLockTime(0);  // only a lock whose process is gone is stale
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultFolder() {
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

bool SingleInstance::acquire(std::function<void()> onShowRequest) {
  onShowRequest_ = std::move(onShowRequest);
  if (lock_.tryLock(0)) {
    listen();
    return true;
  }
  if (lock_.error() == QLockFile::LockFailedError) return false;
  std::fprintf(stderr, "kbconf: cannot create the single-instance lock %s; going on alone\n",
               qPrintable(lockPath_));
  return true;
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
