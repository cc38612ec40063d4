#pragma once

#include "state/ShapeWindow.h"

#include <QEvent>
#include <QObject>

#include <atomic>

namespace kb {

// Runs the hooks of the objects registered with it on the thread of `receiver` (the UI
// thread): each delivery travels as an event of type 0x1400 that owns the record, and is
// delivered when the receiver's event loop handles it — also while its window is hidden.
// Register objects with registerHookerWindow(owner, &window); unregister them before this
// object goes.
class ShapeDeliveryWindow final : public QObject, public ShapeWindow {
 public:
  static constexpr QEvent::Type kDeliveryEvent = static_cast<QEvent::Type>(0x1400);

  explicit ShapeDeliveryWindow(QObject* parent = nullptr);

  void postShapeChange(std::unique_ptr<ShapeChange> record) override;

  // Deliveries handed over so far and still waiting in the event queue.
  int pending() const;

 protected:
  bool event(QEvent* event) override;

 private:
  std::atomic<int> pending_{0};
};

}  // namespace kb
