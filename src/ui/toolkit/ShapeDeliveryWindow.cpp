/*
 * Carries each shape change across threads as a posted event that owns the record; the receiving
 * thread's event loop hands it to deliverShapeChange. pending_ counts records posted but not yet
 * handled, and is atomic because posting and handling may run on different threads.
 */
#include "ui/toolkit/ShapeDeliveryWindow.h"

#include "state/HookerWindow.h"

#include <QCoreApplication>

namespace kb {

namespace {

// The event that carries one delivery; a record never delivered is freed with the event.
class DeliveryEvent final : public QEvent {
 public:
  explicit DeliveryEvent(std::unique_ptr<ShapeChange> record)
      : QEvent(ShapeDeliveryWindow::kDeliveryEvent), record(std::move(record)) {}
  std::unique_ptr<ShapeChange> record;
};

}  // namespace

ShapeDeliveryWindow::ShapeDeliveryWindow(QObject* parent) : QObject(parent) {}

void ShapeDeliveryWindow::postShapeChange(std::unique_ptr<ShapeChange> record) {
  // Counted before posting, so the handler's decrement can never come first.
  ++pending_;
  QCoreApplication::postEvent(this, new DeliveryEvent(std::move(record)));
}

int ShapeDeliveryWindow::pending() const { return pending_.load(); }

bool ShapeDeliveryWindow::event(QEvent* event) {
  if (event->type() != kDeliveryEvent) return QObject::event(event);
  --pending_;
  deliverShapeChange(std::move(static_cast<DeliveryEvent*>(event)->record));
  return true;
}

}  // namespace kb
