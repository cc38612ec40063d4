#include "app/ProgramCopy.h"

#include <QTemporaryDir>

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace kb::test {
namespace {

// The program alone, without the emulated keyboard.
QProcessEnvironment plainEnvironment(const QDir& folder) {
  QProcessEnvironment env = copyEnvironment(folder);
  env.remove("LD_PRELOAD");
  return env;
}

// Runs kbconf as `prepare` sets it up; it must end, without blocking on a message box, within
// a few seconds.
struct Ended {
  bool inTime = false;
  int code = -1;
  QString errors;
};
Ended runToEnd(QProcess& kbconf) {
  Ended ended;
  ended.inTime = kbconf.waitForFinished(8000);
  ended.code = kbconf.exitStatus() == QProcess::NormalExit ? kbconf.exitCode() : -1;
  ended.errors = QString::fromLocal8Bit(kbconf.readAllStandardError());
  if (!ended.inTime) {
    kbconf.kill();
    kbconf.waitForFinished();
  }
  return ended;
}

// Without a lock that keeps a second copy out, kbconf does not start: it says why and ends
// with 1, instead of running as a second writer of macro.xml.
TEST(StartRefusal, NoLockMeansNoStart) {
  struct Case {
    const char* what;
    std::function<void(QProcess&, QProcessEnvironment&)> prepare;
  };
  const Case cases[] = {
      {"no runtime, cache or home folder",
       [](QProcess&, QProcessEnvironment& env) {
         for (const char* name : {"XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "HOME"}) env.remove(name);
       }},
      {"a full disk",  // no file may grow: the lock file's contents cannot be written
       [](QProcess& kbconf, QProcessEnvironment&) {
         kbconf.setArguments({"-c", "trap '' XFSZ; ulimit -f 0; exec \"$0\"", kbconf.program()});
         kbconf.setProgram("sh");
       }},
  };
  for (const Case& c : cases) {
    QTemporaryDir temporary;
    const QDir folder(temporary.path());
    QProcess kbconf;
    kbconf.setProgram(copyProgram(folder));
    QProcessEnvironment env = plainEnvironment(folder);
    c.prepare(kbconf, env);
    kbconf.setProcessEnvironment(env);
    kbconf.start();
    const Ended ended = runToEnd(kbconf);
    EXPECT_TRUE(ended.inTime) << c.what;
    EXPECT_EQ(ended.code, 1) << c.what;
    EXPECT_TRUE(ended.errors.contains("cannot make sure that it runs only once"))
        << c.what << "\n"
        << ended.errors.toStdString();
    EXPECT_FALSE(folder.exists("macro.xml")) << c.what;
  }
}

// A second start while the first copy is stopped (its socket takes no more connections)
// gives up within a few seconds and says that the first does not answer.
TEST(StartRefusal, ASecondStartNeverHangsOnAStoppedFirstCopy) {
  QTemporaryDir temporary;
  const QDir folder(temporary.path());
  const QString program = copyProgram(folder);
  QProcess first;
  first.setProcessEnvironment(plainEnvironment(folder));
  first.start(program, {});
  ASSERT_TRUE(first.waitForStarted());
  const QString socketPath = folder.filePath("run/kbconf.socket");
  for (int i = 0; i < 500 && !QFile::exists(socketPath); ++i) first.waitForFinished(20);
  ASSERT_TRUE(QFile::exists(socketPath));
  ::kill(static_cast<pid_t>(first.processId()), SIGSTOP);

  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, QFile::encodeName(socketPath).constData());
  std::vector<int> waiting;  // what later starts left in the stopped copy's backlog
  for (int fd = -1; waiting.size() < 100; waiting.push_back(fd)) {
    fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      ::close(fd);
      break;
    }
  }

  QProcess second;
  second.setProcessEnvironment(plainEnvironment(folder));
  second.start(program, {});
  const Ended ended = runToEnd(second);
  EXPECT_TRUE(ended.inTime);
  EXPECT_EQ(ended.code, 1);
  EXPECT_TRUE(ended.errors.contains("is already running but does not answer"))
      << ended.errors.toStdString();

  for (const int fd : waiting) ::close(fd);
  ::kill(static_cast<pid_t>(first.processId()), SIGCONT);
  first.terminate();
  EXPECT_TRUE(first.waitForFinished(5000));
}

}  // namespace
}  // namespace kb::test
