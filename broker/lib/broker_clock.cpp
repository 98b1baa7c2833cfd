#include "broker_clock.h"

#include "local_broker.h"

#include "utils/seams/clock.h"
#include "utils/seams/qt_clock.h"

#include <QElapsedTimer>

#include <algorithm>

namespace {

qint64 monotonicMs() {
  static const QElapsedTimer start = [] {
    QElapsedTimer timer;
    timer.start();
    return timer;
  }();
  return start.elapsed();
}

}  // namespace

BrokerClock& BrokerClock::of(LocalBroker& broker) { return broker.component<BrokerClock>(); }

qint64 BrokerClock::nowMs() const { return source_ ? source_() : Seams::clock().nowMs(); }

qint64 BrokerClock::steadyMs() const {
  const qint64 wall = nowMs();
  const qint64 monotonic = monotonicMs();
  if (read_) {
    // Only the real clock has a monotonic twin; a test's clock moving
    // forward is time passing, as the tests that move it mean it.
    const bool realClock = !source_ && dynamic_cast<const QtClock*>(&Seams::clock()) != nullptr;
    steady_ += realClock ? monotonic - lastMonotonicMs_ : std::max<qint64>(0, wall - lastWallMs_);
  }
  read_ = true;
  lastWallMs_ = wall;
  lastMonotonicMs_ = monotonic;
  return steady_;
}

void BrokerClock::setFixed(qint64 nowMs) {
  source_ = [nowMs] { return nowMs; };
}

void BrokerClock::advance(qint64 ms) {
  const qint64 next = nowMs() + ms;
  setFixed(next);
}

void BrokerClock::stepWall(qint64 ms) {
  steadyMs();
  advance(ms);
  lastWallMs_ += ms;
}
