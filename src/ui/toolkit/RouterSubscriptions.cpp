/*
 * Forwards subscriptions to a router and remembers each sender, so that destroying this object
 * unsubscribes all of them. Nothing is subscribed before setRouter.
 */
#include "ui/toolkit/RouterSubscriptions.h"

namespace kb {

RouterSubscriptions::~RouterSubscriptions() {
  if (!router_) return;
  // Senders already destroyed read as null here and are skipped.
  for (const QPointer<QObject>& sender : senders_) {
    if (sender) router_->unsubscribeAll(sender);
  }
}

bool RouterSubscriptions::keep(QObject* sender) {
  if (!sender || !router_) return false;
  // A sender subscribed several times is listed that many times.
  senders_.emplace_back(sender);
  return true;
}

void RouterSubscriptions::subscribe(QObject* sender, int eventId, EventRouter::Handler handler) {
  if (keep(sender)) router_->subscribe(sender, eventId, std::move(handler));
}

void RouterSubscriptions::onCommand(QObject* sender, std::function<void(int value)> action) {
  if (keep(sender)) router_->onCommand(sender, std::move(action));
}

void RouterSubscriptions::onCommand(QObject* sender, std::function<void()> action) {
  if (keep(sender)) router_->onCommand(sender, std::move(action));
}

}  // namespace kb
