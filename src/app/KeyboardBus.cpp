#include "app/KeyboardBus.h"

#include "app/BusNames.h"
#include "records/AppIdentity.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

namespace kb {

KeyboardBus::KeyboardBus() {
  // The hooks run on the dispatcher thread; the signals go out from the window's.
  control_.onLinkState([this](LinkState state) {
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
  if (!bus.registerService(QString::fromLatin1(kAppId))) {
    bus.unregisterObject(QString::fromLatin1(kBusObjectPath));
    return false;
  }
  published_ = true;
  return true;
}

QString KeyboardBus::connection() const {
  return QString::fromLatin1(linkStateName(control_.status().link));
}

uint KeyboardBus::currentProfile() const { return control_.status().currentProfile; }

uint KeyboardBus::currentMode() const { return control_.status().currentMode; }

void KeyboardBus::answer(const ControlAnswer& result) {
  if (!result.ok() && calledFromDBus())
    sendErrorReply(busErrorName(result.code), QString::fromStdString(result.message));
}

QString KeyboardBus::Status(const QString& format) {
  const bool json = format == QLatin1String("json");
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

}  // namespace kb
