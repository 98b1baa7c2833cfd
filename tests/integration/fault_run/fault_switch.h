#pragma once

#include "integration/fault_run/fault_episode.h"

#include "utils/seams/clock_timer.h"

#include <QObject>
#include <QPointer>

class LocalBroker;

// Makes an episode's fault on the broker and lifts it once its hold is over,
// on the clock seam, so that it ends whatever the customer is doing then
// (a sign-in waiting for its sockets, say).
class FaultSwitch {
 public:
  explicit FaultSwitch(LocalBroker& broker) : broker_(broker) {}
  ~FaultSwitch() { lift(); }
  FaultSwitch(const FaultSwitch&) = delete;
  FaultSwitch& operator=(const FaultSwitch&) = delete;

  void start(const FaultEpisode& episode);
  // Lifts the fault now, if it still holds.
  void lift();
  bool holding() const { return holding_; }

 private:
  LocalBroker& broker_;
  FaultEpisode episode_;
  bool holding_ = false;
  QObject context_;
  QPointer<ClockTimer> end_;
};
