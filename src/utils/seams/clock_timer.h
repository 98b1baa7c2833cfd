#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

// A timer made by a clock (see IClock). It is a child of the context object
// it was made for, so destroying the context stops and destroys it; deleting
// the timer stops it too.
//
// `start` (re)arms it: the callback runs `intervalMs` after the call, then,
// unless single-shot, every `intervalMs` until `stop`. A callback that throws
// is logged and the timer carries on.
class ClockTimer : public QObject {
 public:
  ~ClockTimer() override = default;

  void setCallback(std::function<void()> callback) { callback_ = std::move(callback); }
  void setSingleShot(bool singleShot) { singleShot_ = singleShot; }
  bool isSingleShot() const { return singleShot_; }
  // A single-shot timer that deletes itself (deleteLater) once it has fired
  // and was not started again by its callback.
  void setDeleteAfterFiring(bool on) { deleteAfterFiring_ = on; }

  void start(qint64 intervalMs);
  void start() { start(intervalMs_); }
  void stop();
  bool isActive() const { return active_; }
  qint64 intervalMs() const { return intervalMs_; }

  // Stops the timer `timer` holds, if any, deletes it once control returns
  // to the event loop (it may be the one calling), and lets go of it.
  static void release(QPointer<ClockTimer>& timer);

 protected:
  explicit ClockTimer(QObject* context);

  virtual void arm(qint64 intervalMs, bool singleShot) = 0;
  virtual void disarm() = 0;
  // Called by the implementation when the timer is due.
  void expire();

 private:
  std::function<void()> callback_;
  qint64 intervalMs_ = 0;
  bool singleShot_ = false;
  bool deleteAfterFiring_ = false;
  bool active_ = false;
};
