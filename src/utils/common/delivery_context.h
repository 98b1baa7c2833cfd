#pragma once

#include <QObject>
#include <QPointer>

// The one rule for asynchronous deliveries, the same for REST replies
// (HttpManager and the API wrappers), database results (DBManager) and bus
// events (EventBus):
//   - every delivery names a context object; once that object is destroyed,
//     the delivery is dropped silently (the work itself is done all the same:
//     requests are sent, statements run, log lines written);
//   - a null context means "no owner": the delivery always runs. Only
//     fire-and-forget calls and tests pass one.
// Controllers pass themselves and wrap the callback in QDLogic::bound, which
// also drops deliveries that arrive after the controller's close began.
class DeliveryContext {
 public:
  explicit DeliveryContext(QObject* context) : context_(context), owned_(context != nullptr) {}
  // Whether a delivery may still run.
  bool alive() const { return !owned_ || !context_.isNull(); }

 private:
  QPointer<QObject> context_;
  bool owned_;
};
