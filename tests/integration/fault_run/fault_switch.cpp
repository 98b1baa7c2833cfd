#include "integration/fault_run/fault_switch.h"

#include "local_broker.h"

#include "utils/seams/clock.h"

namespace {

QList<SocketKind> kindsOf(const FaultEpisode& e) {
  QList<SocketKind> kinds;
  if (e.touches(FaultEpisode::Sockets::Trade)) kinds << SocketKind::Trade;
  if (e.touches(FaultEpisode::Sockets::Quote)) kinds << SocketKind::Quote;
  return kinds;
}

SocketFaults faultsOf(const FaultEpisode& e, SocketKind kind) {
  SocketFaults faults;
  switch (e.fault) {
    case FaultEpisode::Fault::Hang:
      faults.unanswered = true;
      // Subscriptions have no answer: a quote server that lost them and
      // keeps the connection is one no client can tell from a quiet market.
      faults.forgetsUnanswered = (e.amount & FaultEpisode::kForgets) != 0 && kind == SocketKind::Trade;
      break;
    case FaultEpisode::Fault::Late: faults.latencyMs = e.amount; break;
    case FaultEpisode::Fault::Slices: faults.sliceBytes = int(e.amount); break;
    case FaultEpisode::Fault::CutAfterBytes: faults.closeAfterBytes = e.amount; break;
    case FaultEpisode::Fault::Stall: faults.stalled = true; break;
    case FaultEpisode::Fault::SilentHeartbeats: faults.heartbeatsUnanswered = true; break;
    default: break;
  }
  return faults;
}

}  // namespace

void FaultSwitch::start(const FaultEpisode& episode) {
  lift();
  episode_ = episode;
  using Fault = FaultEpisode::Fault;
  switch (episode.fault) {
    case Fault::Close:
    case Fault::Reset:
      for (SocketKind kind : kindsOf(episode))
        broker_.endSockets(
            kind, episode.fault == Fault::Reset ? LocalBroker::SocketEnd::Reset : LocalBroker::SocketEnd::Close);
      return;
    case Fault::Refuse: broker_.refuseSockets(); break;
    default:
      for (SocketKind kind : kindsOf(episode)) {
        broker_.setSocketFaults(kind, faultsOf(episode, kind));
        if (episode.fault == Fault::Hang && (episode.amount & FaultEpisode::kDropsFirst))
          broker_.endSockets(kind, LocalBroker::SocketEnd::Close);
      }
  }
  holding_ = true;
  end_ = Seams::clock().singleShot(&context_, episode.holdsMs, [this] {
    end_.clear();  // the timer deletes itself
    lift();
  });
}

void FaultSwitch::lift() {
  delete end_;
  if (!holding_) return;
  holding_ = false;
  if (episode_.fault == FaultEpisode::Fault::Refuse) {
    broker_.acceptSockets();
    return;
  }
  // A path that never came back: the stalled connections meet a reset when
  // their peers next hear of them, and what they held is lost.
  const bool dead = episode_.fault == FaultEpisode::Fault::Stall && !(episode_.amount & FaultEpisode::kLifted);
  for (SocketKind kind : kindsOf(episode_)) {
    if (dead) broker_.endSockets(kind, LocalBroker::SocketEnd::Reset);
    broker_.setSocketFaults(kind, SocketFaults{});
  }
}
