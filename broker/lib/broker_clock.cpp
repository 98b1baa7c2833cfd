#include "broker_clock.h"

#include "local_broker.h"

#include "utils/seams/clock.h"

BrokerClock& BrokerClock::of(LocalBroker& broker) { return broker.component<BrokerClock>(); }

qint64 BrokerClock::nowMs() const { return source_ ? source_() : Seams::clock().nowMs(); }

void BrokerClock::setFixed(qint64 nowMs) {
  source_ = [nowMs] { return nowMs; };
}

void BrokerClock::advance(qint64 ms) {
  const qint64 next = nowMs() + ms;
  setFixed(next);
}
