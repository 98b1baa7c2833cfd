#include "partition_episodes.h"

#include "check_run.h"
#include "socket_probe.h"

#include "broker_kinds.h"
#include "local_broker.h"
#include "trade/trade_server.h"

#include "utils/socket/mq_socket_manager.h"
#include "utils/socket/socket_liveness_options.h"

#include <algorithm>
#include <optional>

using CheckRun::fail;
using CheckRun::say;
using CheckRun::secs;

namespace {

using Liveness = SocketLivenessOptions;

// Bytes written into a partition end their connection the user time-out
// after the write; without it an order waits for its own time-out (15 s)
// and a subscription for the system's retransmissions (a quarter of an hour).
constexpr qint64 kUserTimeoutMs = Liveness::kUserTimeoutMs;
// An idle connection over a dropped path: keepalive probes after kIdleSeconds
// of silence, then every kIntervalSeconds. With the user time-out the first
// probe due past it ends the connection (11 s of silence); keepalive alone
// ends it after kProbes unanswered probes (13 s). The bound lies between.
constexpr qint64 kUserTimeoutProbeMs = [] {
  int at = Liveness::kIdleSeconds + Liveness::kIntervalSeconds;
  while (at * 1000 < Liveness::kUserTimeoutMs) at += Liveness::kIntervalSeconds;
  return qint64(at) * 1000;
}();
constexpr qint64 kKeepaliveAloneMs =
    qint64(Liveness::kIdleSeconds + Liveness::kIntervalSeconds * Liveness::kProbes) * 1000;
static_assert(kUserTimeoutProbeMs < kKeepaliveAloneMs);
constexpr qint64 kIdleDropBoundMs = (kUserTimeoutProbeMs + kKeepaliveAloneMs) / 2;
// An idle connection over a port answering with resets: the first keepalive
// probe meets one.
constexpr qint64 kFirstProbeMs = qint64(Liveness::kIdleSeconds) * 1000;
// The kernel's timers fire late by up to a tenth of their wait, and a loaded
// machine turns the event loop late: margin on every bound but the one that
// tells the two guards apart.
constexpr qint64 kMarginMs = 2000;
// A fault holds this long after it was noticed, so that the first attempts
// to reconnect meet it too.
constexpr qint64 kHoldAfterNoticeMs = 3000;
// Openings dropped: long enough for an attempt to reach its time limit.
constexpr qint64 kSynHoldMs = SocketLink::kConnectTimeoutMs + 2000;
// What is written into a partition goes this long after it starts.
constexpr qint64 kWriteIntoMs = 500;
// Orders given up have this long at least to reach the broker late.
constexpr qint64 kLateWindowMs = 20000;
constexpr int kFirstQuantity = 4300;
// Securities the window subscribes as a stock is opened, one per episode.
const QStringList kSubscribed{QStringLiteral("600000_XSHG"), QStringLiteral("600036_XSHG"),
                              QStringLiteral("000002_XSHE")};

}  // namespace

PartitionEpisodes::PartitionEpisodes(LocalBroker& broker, PacketFilter& filter, qint64 userId)
    : broker_(broker), filter_(filter), orders_(userId) {}

void PartitionEpisodes::run() {
  if (!watch_.connect()) return;
  ClientWatch::printOptions(QStringLiteral("trade"), broker_.ports().trade);
  ClientWatch::printOptions(QStringLiteral("quote"), broker_.ports().quote);
  say(QStringLiteral("bounds: an idle connection over a dropped path noticed within %1 s of silence (the user time-out "
                     "ends it at %2 s, keepalive alone at %3 s); bytes written into a partition within %4 s of the "
                     "write; a reset within %5 s of silence; back within %6 s of the lift")
          .arg(secs(kIdleDropBoundMs), secs(kUserTimeoutProbeMs), secs(kKeepaliveAloneMs),
               secs(kUserTimeoutMs + kMarginMs), secs(kFirstProbeMs + kMarginMs), secs(ClientWatch::kBackBoundMs)));
  using F = PacketFilter::Fault;
  const QList<Episode> episodes{
      {QStringLiteral("trade port dropped, an order written into it"), F::Drop, true, false, Write::Order},
      {QStringLiteral("quote port dropped, idle"), F::Drop, false, true},
      {QStringLiteral("quote port dropped, a subscription written into it"), F::Drop, false, true, Write::Subscription},
      {QStringLiteral("both ports dropped, an order written into the trade port"), F::Drop, true, true, Write::Order},
      {QStringLiteral("quote port reset, idle"), F::Reset, false, true},
      {QStringLiteral("trade port reset, idle"), F::Reset, true, false},
      {QStringLiteral("openings dropped on both ports, connections reset"), F::DropSyn, true, true, Write::Nothing,
       true},
  };
  for (const Episode& e : episodes) runEpisode(e);
  checkOrders();
}

PartitionEpisodes::Bound PartitionEpisodes::boundFor(const Episode& e, bool trade, qint64 start, qint64 silentAtStart,
                                                     qint64 writtenAt) const {
  const bool written = writtenAt >= 0 && (trade ? e.write == Write::Order : e.write == Write::Subscription);
  const qint64 silentSince = start - silentAtStart;
  if (e.resetConnections)
    return {start, kMarginMs, QStringLiteral("of the fault"), QStringLiteral("the broker reset the connection")};
  if (written)
    return {writtenAt, kUserTimeoutMs + kMarginMs, QStringLiteral("of the write"),
            QStringLiteral("the user time-out of what was written")};
  if (e.fault == PacketFilter::Fault::Reset)
    return {silentSince, kFirstProbeMs + kMarginMs, QStringLiteral("of silence"),
            QStringLiteral("keepalive's first probe, answered with a reset")};
  return {silentSince, kIdleDropBoundMs, QStringLiteral("of silence"),
          QStringLiteral("keepalive's probes, ended by the user time-out")};
}

void PartitionEpisodes::runEpisode(const Episode& e) {
  say(QStringLiteral("--- %1").arg(e.name));
  QList<quint16> ports;
  if (e.trade) ports << broker_.ports().trade;
  if (e.quote) ports << broker_.ports().quote;
  if (!filter_.apply(e.fault, ports)) return fail(QStringLiteral("%1: nft refused the rules").arg(e.name));
  const qint64 start = CheckRun::now();
  // What each connection last heard from its peer: keepalive counts from it.
  const auto silence = [](quint16 port) -> std::optional<qint64> {
    const std::optional<int> descriptor = SocketProbe::established(port);
    const std::optional<SocketProbe::State> state = descriptor ? SocketProbe::state(*descriptor) : std::nullopt;
    return state ? std::optional<qint64>(state->silentMs) : std::nullopt;
  };
  Watched sockets[] = {
      {QStringLiteral("trade"), e.trade, &ClientWatch::tradeDown, silence(broker_.ports().trade), {}, {}},
      {QStringLiteral("quote"), e.quote, &ClientWatch::quoteDown, silence(broker_.ports().quote), {}, {}}};
  if (e.resetConnections) {
    broker_.endSockets(SocketKind::Trade, LocalBroker::SocketEnd::Reset);
    broker_.endSockets(SocketKind::Quote, LocalBroker::SocketEnd::Reset);
  }
  const qint64 writtenAt = writeInto(e, start);
  qint64 latestBound = start;
  for (Watched& s : sockets) {
    if (!s.held) continue;
    if (!s.silentAtStart && !e.resetConnections)
      fail(QStringLiteral("%1: the %2 socket's connection could not be read at the start").arg(e.name, s.name));
    s.bound = boundFor(e, &s == &sockets[0], start, s.silentAtStart.value_or(0), writtenAt);
    latestBound = std::max(latestBound, s.bound.atMs());
  }
  CheckRun::waitFor(
      [&] {
        bool all = true;
        for (Watched& s : sockets) {
          if (!s.noticedAt && s.down()) s.noticedAt = CheckRun::now();
          if (s.held && !s.noticedAt) all = false;
        }
        return all;
      },
      latestBound - CheckRun::now() + kMarginMs);
  qint64 noticedBy = start;
  for (const Watched& s : sockets) {
    report(e, start, s);
    noticedBy = std::max(noticedBy, s.noticedAt.value_or(start));
  }
  CheckRun::waitUntil(e.resetConnections ? start + kSynHoldMs : noticedBy + kHoldAfterNoticeMs);
  filter_.lift();
  const qint64 lifted = CheckRun::now();
  say(QStringLiteral("  lifted after %1 s").arg(secs(lifted - start)));
  watch_.checkBack(e.name, lifted);
}

qint64 PartitionEpisodes::writeInto(const Episode& e, qint64 start) {
  if (e.write == Write::Nothing) return -1;
  CheckRun::waitUntil(start + kWriteIntoMs);
  const qint64 writtenAt = CheckRun::now();
  if (e.write == Write::Order) {
    orders_.send(kFirstQuantity + int(orders_.all().size()), e.name);
    say(QStringLiteral("  an order written %1 s into the partition").arg(secs(writtenAt - start)));
  } else {
    const QString code = kSubscribed.at(subscriptions_++ % kSubscribed.size());
    MQSocketManager::instance().addSingleRoutingKey(code);
    say(QStringLiteral("  %1 subscribed %2 s into the partition, as the window does when a stock is opened")
            .arg(code, secs(writtenAt - start)));
  }
  return writtenAt;
}

void PartitionEpisodes::report(const Episode& e, qint64 start, const Watched& s) {
  if (!s.held) {
    if (s.noticedAt)
      say(QStringLiteral("  %1 socket: went down too after %2 s, its port untouched")
              .arg(s.name, secs(*s.noticedAt - start)));
    return;
  }
  const QString due = QStringLiteral("due within %1 s %2: %3").arg(secs(s.bound.withinMs), s.bound.of, s.bound.because);
  if (!s.noticedAt)
    return fail(QStringLiteral("%1: the %2 socket noticed nothing in %3 s, %4 s %5 (%6)")
                    .arg(e.name, s.name, secs(CheckRun::now() - start), secs(CheckRun::now() - s.bound.fromMs),
                         s.bound.of, due));
  say(QStringLiteral("  %1 socket: noticed after %2 s, %3 s %4 (the window shows 网络异常); %5")
          .arg(s.name, secs(*s.noticedAt - start), secs(*s.noticedAt - s.bound.fromMs), s.bound.of, due));
  if (*s.noticedAt > s.bound.atMs())
    fail(QStringLiteral("%1: the %2 socket noticed it %3 s %4, past %5 s (%6)")
             .arg(e.name, s.name, secs(*s.noticedAt - s.bound.fromMs), s.bound.of, secs(s.bound.withinMs),
                  s.bound.because));
}

void PartitionEpisodes::checkOrders() {
  say(QStringLiteral("--- orders written into a partition"));
  for (const SentOrder& o : orders_.all())
    if (o.answeredMs < 0) CheckRun::waitFor([&] { return o.answeredMs >= 0; }, kUserTimeoutMs + kMarginMs);
  qint64 lastAnswer = 0;
  for (const SentOrder& o : orders_.all()) lastAnswer = std::max(lastAnswer, o.answeredMs);
  CheckRun::waitUntil(lastAnswer + kLateWindowMs);
  for (const SentOrder& o : orders_.all()) {
    if (o.answeredMs < 0) {
      fail(QStringLiteral("%1: its order was never answered").arg(o.label));
      continue;
    }
    bool reached = false;
    for (const auto& received : broker_.component<TradeServer>().orders)
      if (received.orderqty() == o.quantity) reached = true;
    say(QStringLiteral("  %1: answered \"%2\" after %3 s; reached the broker: %4 (watched %5 s after the answer)")
            .arg(o.label, o.answer, secs(o.answeredMs - o.sentMs),
                 reached ? QStringLiteral("yes") : QStringLiteral("never"), secs(CheckRun::now() - o.answeredMs)));
    if (o.givenUp && reached)
      fail(QStringLiteral("%1: an order answered \"%2\" reached the broker").arg(o.label, o.answer));
    if (!o.givenUp) fail(QStringLiteral("%1: an order written into a partition was %2").arg(o.label, o.answer));
  }
}
