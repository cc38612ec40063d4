#include "app/BusClient.h"

#include "app/BusNames.h"
#include "records/AppIdentity.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>

#include <chrono>
#include <filesystem>
#include <thread>

namespace kb {
namespace {

// Long enough for a slow keyboard's queue, short enough that a hung window does not keep a
// script waiting for long.
constexpr int kCallTimeoutMs = 10000;
// A backup or restore reads (and writes) everything the keyboard holds.
constexpr int kBackupTimeoutMs = 60000;

// The window runs in another folder: it gets the file's whole path.
QString absolutePath(const std::string& file) {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::absolute(file, error);
  return QString::fromStdString(error ? file : path.string());
}
// How long a command waits for a window that is still reading the keyboard.
constexpr std::chrono::seconds kConnectPatience{10};

class BusKeyboard final : public OpenKeyboard, public KeyboardAccess {
 public:
  KeyboardAccess& access() override { return *this; }

  ControlAnswer status(bool json, std::string& text) override {
    QDBusMessage reply;
    ControlAnswer answer = call(QStringLiteral("Status"),
                                {json ? QStringLiteral("json") : QStringLiteral("text")}, &reply);
    if (answer.ok() && !reply.arguments().isEmpty())
      text = reply.arguments().first().toString().toStdString();
    return answer;
  }
  ControlAnswer chooseProfile(unsigned profile) override {
    return call(QStringLiteral("SetProfile"), {profile});
  }
  ControlAnswer chooseMode(unsigned mode) override {
    return call(QStringLiteral("SetMode"), {mode});
  }
  ControlAnswer chooseColourSet(unsigned set) override {
    return call(QStringLiteral("SetColourSet"), {set});
  }
  ControlAnswer setBrightness(unsigned value) override {
    return call(QStringLiteral("SetBrightness"), {value});
  }
  ControlAnswer setColour(std::uint32_t rgb) override {
    return call(QStringLiteral("SetColour"), {static_cast<uint>(rgb)});
  }
  ControlAnswer factoryReset() override { return call(QStringLiteral("FactoryReset"), {}); }
  ControlAnswer backup(const std::string& file) override {
    return call(QStringLiteral("Backup"), {absolutePath(file)}, nullptr, kBackupTimeoutMs);
  }
  ControlAnswer restore(const std::string& file, bool dryRun,
                        std::vector<std::string>& differences) override {
    QDBusMessage reply;
    ControlAnswer answer =
        call(QStringLiteral("Restore"), {absolutePath(file), dryRun}, &reply, kBackupTimeoutMs);
    if (answer.ok() && !reply.arguments().isEmpty())
      for (const QString& line : reply.arguments().first().toStringList())
        differences.push_back(line.toStdString());
    return answer;
  }

 private:
  ControlAnswer call(const QString& method, const QVariantList& arguments,
                     QDBusMessage* replyOut = nullptr, int timeoutMs = kCallTimeoutMs) {
    QDBusMessage message = QDBusMessage::createMethodCall(
        QString::fromLatin1(kAppId), QString::fromLatin1(kBusObjectPath),
        QString::fromLatin1(kBusInterface), method);
    message.setArguments(arguments);
    const QDBusMessage reply = QDBusConnection::sessionBus().call(message, QDBus::Block, timeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage)
      return {exitCodeOfBusError(reply.errorName()),
              reply.errorName().startsWith(QLatin1String("io.github.kbconf."))
                  ? reply.errorMessage().toStdString()
                  : "kbconf's window did not answer: " + reply.errorMessage().toStdString()};
    if (replyOut) *replyOut = reply;
    return {};
  }
};

// The window's Connection property; empty when it does not answer.
QString windowConnection(QDBusConnection& bus) {
  QDBusMessage get = QDBusMessage::createMethodCall(
      QString::fromLatin1(kAppId), QString::fromLatin1(kBusObjectPath),
      QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  get.setArguments({QString::fromLatin1(kBusInterface), QStringLiteral("Connection")});
  const QDBusMessage reply = bus.call(get, QDBus::Block, kCallTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
  return reply.arguments().first().value<QDBusVariant>().variant().toString();
}

}  // namespace

std::unique_ptr<OpenKeyboard> reachRunningWindow() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()) return nullptr;
  if (!bus.interface()->isServiceRegistered(QString::fromLatin1(kAppId)).value()) return nullptr;
  // A window that has just started, or whose keyboard was just plugged in, is still reading
  // the keyboard: the request waits for that rather than fail.
  const auto until = std::chrono::steady_clock::now() + kConnectPatience;
  while (windowConnection(bus) == QLatin1String("connecting") &&
         std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return std::make_unique<BusKeyboard>();
}

}  // namespace kb
