/*
 * Serves the window's keyboard interface on the session bus. Simple requests go to a
 * KeyboardControl, and a refusal becomes a bus error named after its exit code. Backup and restore
 * take over their call's reply and send it later from the KeyboardBackups callback. Link and
 * profile changes are re-posted to this object's thread before the signals go out. The destructor
 * releases only what a successful publish registered.
 */
#include "app/KeyboardBus.h"

#include "app/BusNames.h"
#include "control/KeyboardBackups.h"
#include "records/AppIdentity.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

namespace kb {

namespace {

// The reply to `call`: its result, or the error of a refused request with its exit code.
QDBusMessage replyTo(const QDBusMessage& call, const ControlAnswer& answer,
                     const QVariantList& result = {}) {
  // A failure becomes an error reply whose name carries the exit code, which the client maps back
  // with exitCodeOfBusError.
  if (!answer.ok())
    return call.createErrorReply(busErrorName(answer.code), QString::fromStdString(answer.message));
  return call.createReply(result);
}

}  // namespace

KeyboardBus::KeyboardBus(KeyboardBackups& backups) : backups_(backups) {
  // The hooks run on the dispatcher thread; the signals go out from the window's.
  control_.onLinkState([this](LinkState state) {
    // The state is captured by value, so the queued call does not depend on the hook's argument.
    QMetaObject::invokeMethod(
        this, [this, state] { emit ConnectionChanged(QString::fromLatin1(linkStateName(state))); },
        Qt::QueuedConnection);
  });
  control_.onProfile([this](unsigned profile) {
    QMetaObject::invokeMethod(
        this, [this, profile] { emit ProfileChanged(profile); }, Qt::QueuedConnection);
  });
}

KeyboardBus::~KeyboardBus() {
  if (!published_) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  bus.unregisterService(QString::fromLatin1(kAppId));
  bus.unregisterObject(QString::fromLatin1(kBusObjectPath));
}

bool KeyboardBus::publish() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  if (!bus.registerObject(QString::fromLatin1(kBusObjectPath), this,
                          QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                              QDBusConnection::ExportAllProperties))
    return false;
  // The object is registered before the name, so a client that finds the name can already call it.
  // A taken name undoes the object registration.
  if (!bus.registerService(QString::fromLatin1(kAppId))) {
    bus.unregisterObject(QString::fromLatin1(kBusObjectPath));
    return false;
  }
  // Only full success sets the flag, so the destructor never unregisters a name that another
  // process holds.
  published_ = true;
  return true;
}

QString KeyboardBus::connection() const {
  return QString::fromLatin1(linkStateName(control_.status().link));
}

uint KeyboardBus::currentProfile() const { return control_.status().currentProfile; }

uint KeyboardBus::currentMode() const { return control_.status().currentMode; }

void KeyboardBus::answer(const ControlAnswer& result) {
  // Outside a bus call there is nothing to reply to, so the failure is dropped. A success needs no
  // step here, because the slot's return value becomes the reply.
  if (!result.ok() && calledFromDBus())
    sendErrorReply(busErrorName(result.code), QString::fromStdString(result.message));
}

QString KeyboardBus::Status(const QString& format) {
  const bool json = format == QLatin1String("json");
  // Any other format, such as "xml", is refused with the Usage code before the control is asked,
  // and an empty string comes back.
  if (!json && format != QLatin1String("text")) {
    answer({ExitCode::Usage, "the status format is \"text\" or \"json\""});
    return {};
  }
  std::string text;
  answer(control_.status(json, text));
  return QString::fromStdString(text);
}

void KeyboardBus::SetProfile(uint profile) { answer(control_.chooseProfile(profile)); }
void KeyboardBus::SetMode(uint mode) { answer(control_.chooseMode(mode)); }
void KeyboardBus::SetColourSet(uint set) { answer(control_.chooseColourSet(set)); }
void KeyboardBus::SetBrightness(uint brightness) { answer(control_.setBrightness(brightness)); }
void KeyboardBus::SetColour(uint colour) { answer(control_.setColour(colour)); }
void KeyboardBus::FactoryReset() { answer(control_.factoryReset()); }

bool KeyboardBus::isWholePath(const QString& path) {
  // Only a leading slash counts. A relative path like backups/k.json is refused, because the
  // window would resolve it against its own folder.
  if (path.startsWith(QLatin1Char('/'))) return true;
  answer({ExitCode::Usage,
          "the file's path must be whole (start with /): the window runs in "
          "another folder"});
  return false;
}

QDBusMessage KeyboardBus::delayReply() {
  // With the reply delayed, the slot's return value is not sent; the returned message is what the
  // later reply answers.
  setDelayedReply(true);
  return message();
}

// The replies go out from the waiting thread: a connection sends from any thread.
void KeyboardBus::Backup(const QString& path) {
  if (!isWholePath(path)) return;
  // The call is copied into the callback, because the context holds the message only while the
  // slot runs.
  const QDBusMessage call = delayReply();
  backups_.backup(path.toStdString(),
                  [call](const ControlAnswer& result, const std::vector<std::string>&) {
                    QDBusConnection::sessionBus().send(replyTo(call, result));
                  });
}

QStringList KeyboardBus::Restore(const QString& path, bool dryRun) {
  if (!isWholePath(path)) return {};
  const QDBusMessage call = delayReply();
  backups_.restore(
      path.toStdString(), dryRun,
      [call](const ControlAnswer& result, const std::vector<std::string>& lines) {
        QStringList differences;
        for (const std::string& line : lines) differences << QString::fromStdString(line);
        // The differences go out as one string-list argument, which is empty when there are none.
        QDBusConnection::sessionBus().send(replyTo(call, result, {QVariant(differences)}));
      });
  // This return value is not sent, because the reply was delayed; the list goes out from the
  // callback.
  return {};
}

}  // namespace kb
