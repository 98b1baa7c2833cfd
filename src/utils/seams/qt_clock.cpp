/*
 * Implements the clock with Qt: each timer wraps a QTimer whose timeout calls expire, where the
 * base class applies its rules.
 */
#include "utils/seams/qt_clock.h"

#include <QDateTime>
#include <QTimer>

#include <limits>

namespace {

class QtClockTimer final : public ClockTimer {
 public:
  explicit QtClockTimer(QObject* context) : ClockTimer(context), timer_(this) {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { expire(); });
  }

 protected:
  void arm(qint64 intervalMs, bool singleShot) override {
    timer_.setSingleShot(singleShot);
    // This QTimer overload takes an int, so longer waits are capped at 2147483647 ms, about 24.8
    // days.
    timer_.start(int(qMin<qint64>(intervalMs, std::numeric_limits<int>::max())));
  }
  void disarm() override { timer_.stop(); }

 private:
  QTimer timer_;
};

}  // namespace

qint64 QtClock::nowMs() const { return QDateTime::currentMSecsSinceEpoch(); }

ClockTimer* QtClock::createTimer(QObject* context) { return new QtClockTimer(context); }
