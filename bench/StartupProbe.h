#pragma once

// Reports when the first top-level window of the process has been shown: once its first
// expose (and the paint it brings) has been handled, it prints the monotonic clock in
// microseconds on standard output and ends the process. The start-up benchmark starts a
// program with it and measures from just before the start.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWindow>

#include <unistd.h>
#include <cstdio>
#include <ctime>

namespace kb::bench {

class StartupProbe : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = qobject_cast<QWindow*>(watched);
    if (event->type() == QEvent::Expose && window && window->isExposed() && !reported_) {
      reported_ = true;
      QMetaObject::invokeMethod(this, &StartupProbe::report, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  void report() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("shown %lld\n", static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000);
    std::fflush(stdout);
    _exit(0);  // the parent reads the peak memory from the exit status
  }

  bool reported_ = false;
};

inline void probeFirstWindow() { qApp->installEventFilter(new StartupProbe); }

}  // namespace kb::bench
