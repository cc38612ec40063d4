#pragma once

#include "control/KeyboardControl.h"

#include <QDBusContext>
#include <QObject>
#include <QString>
#include <QStringList>

namespace kb {

class KeyboardBackups;

// The running window's keyboard interface on the session bus (io.github.kbconf.Kbconf.Keyboard1,
// described by io.github.kbconf.Kbconf.Keyboard1.xml beside this file): the same requests as
// kbconf's verbs, carried out by a KeyboardControl peer of the keyboard logic, so that the
// window shows each change at once. Requests never wait for the keyboard: a change is queued
// to the logic and the call returns; a backup or restore is answered later, from the thread of
// KeyboardBackups that waits for it. A request the keyboard cannot take fails with a bus error
// named after its exit code (BusNames.h).
class KeyboardBus : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "io.github.kbconf.Kbconf.Keyboard1")
  Q_PROPERTY(QString Connection READ connection)
  Q_PROPERTY(uint CurrentProfile READ currentProfile)
  Q_PROPERTY(uint CurrentMode READ currentMode)

 public:
  explicit KeyboardBus(KeyboardBackups& backups);
  ~KeyboardBus() override;

  // Exports the interface and takes the bus name; false (and nothing stays taken) when there
  // is no session bus or the name is someone else's.
  bool publish();

  QString connection() const;
  uint currentProfile() const;
  uint currentMode() const;

 public slots:
  // format "text" or "json": the status as `kbconf status [--json]` prints it.
  QString Status(const QString& format);
  void SetProfile(uint profile);
  void SetMode(uint mode);
  void SetColourSet(uint set);
  void SetBrightness(uint brightness);
  // colour: 0xRRGGBB.
  void SetColour(uint colour);
  void FactoryReset();
  // path: the backup file's whole path.
  void Backup(const QString& path);
  // The differences: with dryRun what would change, otherwise none (a restore whose read-back
  // differs fails, naming each difference).
  QStringList Restore(const QString& path, bool dryRun);

 signals:
  void ConnectionChanged(const QString& connection);
  void ProfileChanged(uint profile);

 private:
  void answer(const ControlAnswer& result);
  // Refuses a path that is not whole.
  bool isWholePath(const QString& path);
  // Takes the call's reply over, to send it when the answer comes; the message to reply to.
  QDBusMessage delayReply();

  KeyboardBackups& backups_;
  KeyboardControl control_;
  bool published_ = false;
};

}  // namespace kb
