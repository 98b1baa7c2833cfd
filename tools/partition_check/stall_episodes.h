#pragma once

#include "broker_process.h"
#include "client_watch.h"
#include "packet_filter.h"
#include "sent_orders.h"

#include <memory>
#include <optional>

// The local broker paused (SIGSTOP) while its system still acknowledges what
// reaches its connections, so that nothing the client's system does notices
// it and only the client's own timers do:
// - an order left unanswered is given up by its time-out while another
//   order's bytes wait unacknowledged in the client's send buffer (the
//   trade port dropped meanwhile), younger than the user time-out; after the
//   lift and the resume the broker must never read that other order (the
//   reset of the give-up discarded it), while the first may be read (it had
//   reached the broker's system before it was given up);
// - with nothing written, only the heartbeat's deadline notices the silent
//   server; resumed, both connections come back.
class StallEpisodes {
 public:
  StallEpisodes(BrokerProcess& broker, PacketFilter& filter);
  void run();

 private:
  // Order B's bytes left in the client's send buffer when order A was
  // given up, and when the drop holding them was lifted.
  struct GiveUp {
    qsizetype b = 0;
    qint64 lifted = 0;
  };

  bool signIn();
  void orderGivenUp();
  // Order A written to the paused broker; answers its index.
  qsizetype writeAcknowledged();
  // The trade port dropped, order B written into it, A given up, the drop lifted.
  std::optional<GiveUp> giveUpWithBytesLeft(qsizetype a);
  // What the broker read of A and B once resumed.
  void judgeReads(qsizetype a, qsizetype b);
  void heartbeatUnanswered();
  void reportHeartbeatNotice(qint64 start, std::optional<qint64> heartbeatAt, std::optional<qint64> noticed);

  BrokerProcess& broker_;
  PacketFilter& filter_;
  ClientWatch watch_;
  std::unique_ptr<SentOrders> orders_;
  // When the trade connection's login was last accepted: its heartbeats go
  // from then.
  qint64 upSince_ = 0;
};
