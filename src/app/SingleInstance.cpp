#include "app/SingleInstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <cstdio>

namespace kb {

namespace {

constexpr char kShowRequest[] = "show\n";
constexpr int kConnectPatienceMs = 3000;  // the first copy may still be starting

}  // namespace

SingleInstance::SingleInstance(const QString& name, const QString& folder)
    : lockPath_(folder + QLatin1Char('/') + name + QStringLiteral(".lock")),
      socketPath_(folder + QLatin1Char('/') + name + QStringLiteral(".socket")),
      lock_(lockPath_) {
  lock_.setStaleLockTime(0);  // only a lock whose process is gone is stale
}

SingleInstance::~SingleInstance() {
  if (server_) server_->close();
}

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
  QLocalServer::removeServer(socketPath_);  // a socket left by a copy that crashed
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(socketPath_)) {
    std::fprintf(stderr, "kbconf: cannot listen on %s: %s\n", qPrintable(socketPath_),
                 qPrintable(server_->errorString()));
    return;
  }
  connect(server_.get(), &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (socket->readAll().contains('\n') && onShowRequest_) onShowRequest_();
      });
    }
  });
}

bool SingleInstance::askRunningCopyToShow() {
  QElapsedTimer waited;
  waited.start();
  QLocalSocket socket;
  for (;;) {
    socket.connectToServer(socketPath_);
    if (socket.waitForConnected(500)) break;
    if (waited.elapsed() > kConnectPatienceMs) return false;
    QThread::msleep(50);
  }
  socket.write(kShowRequest);
  const bool sent = socket.waitForBytesWritten(1000);
  socket.disconnectFromServer();
  return sent;
}

}  // namespace kb
