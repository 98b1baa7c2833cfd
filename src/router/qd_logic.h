#pragma once

#include <QObject>

// Base of every page controller kept in the controller registry. `onInit`
// runs once the registry holds the controller; `onClose` runs when its route
// leaves the stack, just before the registry deletes it. Neither may throw.
class QDLogic : public QObject {
  Q_OBJECT
 public:
  explicit QDLogic(QObject* parent = nullptr) : QObject(parent) {}
  ~QDLogic() override = default;

  virtual void onInit() {}
  virtual void onClose() {}

  bool isClosed() const { return closed_; }

 Q_SIGNALS:
  // The controller asks its views to redraw (the whole view, or the named
  // group when `group` is not empty).
  void updateRequested(const QString& group);

 protected:
  void update(const QString& group = QString()) { Q_EMIT updateRequested(group); }

 private:
  friend class ControllerRegistry;
  bool closed_ = false;
};
