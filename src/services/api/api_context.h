#pragma once

#include <QObject>
#include <QPointer>

// The caller's context of an operation that does its own work (log lines,
// cache writes) before delivering: the work always runs, the delivery only
// while the context lives. A null context means "no owner": always alive.
class ApiContext {
 public:
  explicit ApiContext(QObject* context) : context_(context), owned_(context != nullptr) {}
  bool alive() const { return !owned_ || !context_.isNull(); }

 private:
  QPointer<QObject> context_;
  bool owned_;
};
