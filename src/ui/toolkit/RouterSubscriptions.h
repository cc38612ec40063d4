#pragma once

#include "ui/toolkit/EventRouter.h"

#include <QPointer>

#include <functional>
#include <vector>

class QObject;

namespace kb {

// The subscriptions one owner makes on a router, ended with the owner: the controls of a
// window may outlive the part of the program that handles them.
class RouterSubscriptions {
 public:
  RouterSubscriptions() = default;
  RouterSubscriptions(const RouterSubscriptions&) = delete;
  RouterSubscriptions& operator=(const RouterSubscriptions&) = delete;
  ~RouterSubscriptions();

  // The router the subscriptions go to; none are made before it is set.
  void setRouter(EventRouter& router) { router_ = &router; }
  EventRouter* router() const { return router_; }

  // As EventRouter's subscribe and onCommand; a null sender subscribes nothing.
  void subscribe(QObject* sender, int eventId, EventRouter::Handler handler);
  void onCommand(QObject* sender, std::function<void(int value)> action);
  void onCommand(QObject* sender, std::function<void()> action);

 private:
  // Notes a sender whose subscriptions end with this; false when nothing is to be subscribed.
  bool keep(QObject* sender);

  QPointer<EventRouter> router_;
  std::vector<QPointer<QObject>> senders_;
};

}  // namespace kb
