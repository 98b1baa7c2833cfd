#pragma once

#include "client_watch.h"
#include "packet_filter.h"
#include "sent_orders.h"

#include <QList>
#include <QString>

#include <optional>

class LocalBroker;

// Partitions made by the packet filter between the client's sockets and the
// local broker in this process: each socket's port dropped (no end of
// stream, no reset) idle or with a request written into it, both at once,
// each reset, and new connections' openings dropped after both connections
// were reset. For each it checks when each socket noticed it against what
// only one guard can make it: keepalive for an idle connection, the user
// time-out for bytes written into the partition (keepalive waits while data
// is unacknowledged), the two together for an idle one sooner than
// keepalive alone; then both connections back after the lift, and no order
// answered "unknown" or "not sent" ever reaching the broker.
class PartitionEpisodes {
 public:
  PartitionEpisodes(LocalBroker& broker, PacketFilter& filter, qint64 userId);
  void run();

 private:
  // What the check writes into the partition once it holds.
  enum class Write { Nothing, Order, Subscription };
  struct Episode {
    QString name;
    PacketFilter::Fault fault;
    bool trade = false;  // the fault holds the trade port
    bool quote = false;  // and the quote port
    Write write = Write::Nothing;
    // The broker resets both connections once the fault holds, so that the
    // client must open new ones through it.
    bool resetConnections = false;
  };
  // When a socket must have noticed its fault: within `withinMs` of a moment
  // (the silence's start, a write, the fault's start), and what makes it.
  struct Bound {
    qint64 fromMs = 0;  // on the run's clock
    qint64 withinMs = 0;
    QString of;  // "of silence", "of the write"
    QString because;
    qint64 atMs() const { return fromMs + withinMs; }
  };

  // One socket in an episode: held by the fault or not, and when it noticed.
  struct Watched {
    QString name;
    bool held = false;
    bool (*down)() = nullptr;
    std::optional<qint64> silentAtStart;  // read from its connection
    std::optional<qint64> noticedAt;
    Bound bound;
  };

  void runEpisode(const Episode& e);
  // Writes what the episode writes into the partition; answers when (-1: nothing).
  qint64 writeInto(const Episode& e, qint64 start);
  Bound boundFor(const Episode& e, bool trade, qint64 start, qint64 silentAtStart, qint64 writtenAt) const;
  void report(const Episode& e, qint64 start, const Watched& socket);
  void checkOrders();

  LocalBroker& broker_;
  PacketFilter& filter_;
  ClientWatch watch_;
  SentOrders orders_;
  int subscriptions_ = 0;
};
