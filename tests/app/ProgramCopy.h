#pragma once

// The real kbconf program, started as its own process from a copy in a fresh folder (so that
// its macro.xml lands there), with its user folders in that folder too.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace kb::test {

// Copies the kbconf program and its resource folder into `folder`, so that the copy keeps its
// macro.xml there. Returns the copy's path.
inline QString copyProgram(const QDir& folder) {
  const QString program = QStringLiteral(KBCONF_PROGRAM);
  const QString copy = folder.filePath("kbconf");
  QFile::copy(program, copy);
  QFile(copy).setPermissions(QFile::ExeOwner | QFile::ReadOwner);
  QProcess::execute("cp", {"-r", QFileInfo(program).path() + "/uires", folder.path()});
  return copy;
}

// The environment of a started copy: offscreen, with its runtime, cache and home folders in
// `folder`; the umockdev preload stays, so that the copy sees the testbed's keyboard.
inline QProcessEnvironment copyEnvironment(const QDir& folder) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  QDir(folder).mkpath("run");
  QFile(folder.filePath("run"))
      .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  env.insert("XDG_RUNTIME_DIR", folder.filePath("run"));
  env.insert("XDG_CACHE_HOME", folder.filePath("cache"));
  env.insert("XDG_CONFIG_HOME", folder.filePath("config"));
  env.insert("HOME", folder.path());
  env.insert("QT_QPA_PLATFORM", "offscreen");
  return env;
}

}  // namespace kb::test
