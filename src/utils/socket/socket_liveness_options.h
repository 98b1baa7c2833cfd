#pragma once

#include <cstdint>

// How a connected socket of the client notices a peer that is gone without a
// word (a partition: no end of stream, no reset, as when a network changes, a
// NAT forgets the connection or a cable is pulled) within
// kNoticeBoundSeconds, while the market is quiet and nothing is written:
// - keepalive probes after kIdleSeconds without a packet from the peer, every
//   kIntervalSeconds, the connection dropped after kProbes unanswered ones;
// - whatever is written and left unacknowledged for kUserTimeoutMs (an order,
//   a heartbeat, a subscription) drops the connection too, instead of the
//   system's retransmissions for a quarter of an hour.
// The system's defaults (two hours before the first probe) notice nothing
// that matters to a trading session. Applied once per connection, when it is
// established; the socket then ends with an error like any other loss.
class SocketLivenessOptions {
 public:
  static constexpr int kIdleSeconds = 5;
  static constexpr int kIntervalSeconds = 2;
  static constexpr int kProbes = 4;
  static constexpr int kUserTimeoutMs = 10000;
  // The latest a silent peer is noticed: bytes written just before the probes
  // would have ended the connection wait their own user time-out.
  static constexpr int kNoticeBoundSeconds = 30;
  static_assert(kIdleSeconds + kIntervalSeconds * kProbes + kUserTimeoutMs / 1000 <= kNoticeBoundSeconds);

  // `descriptor`: the connected socket's native handle. False when the
  // system refused one of the options (the others are still set); the
  // connection is used all the same.
  static bool apply(std::intptr_t descriptor);
};
