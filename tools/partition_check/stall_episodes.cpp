/*
 * Checks what the trade socket does when the broker process is paused: its system still
 * acknowledges bytes, but no reply comes. After signing in and connecting, one episode leaves
 * orders unanswered and the other leaves only a heartbeat unanswered. The first hands the time the
 * connections came back to the second through upSince_, from which the next heartbeat is reckoned.
 * A paused broker has to be resumed before reconnection or reads can be judged, so each episode
 * resumes it before those steps.
 */
#include "stall_episodes.h"

#include "check_run.h"
#include "socket_probe.h"

#include "api_account/demo_account.h"

#include "common/server_addresses.h"
#include "services/api/login_api.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"
#include "utils/socket/pending_replies.h"
#include "utils/socket/socket_liveness_options.h"
#include "utils/socket/socket_manager.h"

#include <optional>

using CheckRun::fail;
using CheckRun::say;
using CheckRun::secs;

namespace {

constexpr qint64 kReplyTimeoutMs = PendingReplies::kDefaultTimeoutMs;
constexpr qint64 kHeartbeatMs = 30000;
// The order left in the send buffer is this old when the first is given up:
// younger than the user time-out, so that only the give-up's reset can
// discard it, and old enough that the drop held its first sendings.
constexpr qint64 kYoungAtGiveUpMs = 2000;
// The drop goes on shortly before it is written.
constexpr qint64 kDropBeforeMs = 500;
// The broker stays paused past the user time-out of the bytes left behind:
// a close that left them to the system would have them retransmitted after
// the lift (at 3.0 and 6.2 s after their first sending, on loopback's
// 200-ms retransmission time) and acknowledged by the paused broker's
// system, where the broker reads them once resumed.
constexpr qint64 kPausedPastUserTimeoutMs = 1000;
// The kernel's timers and a loaded machine's event loop run late.
constexpr qint64 kStallMarginMs = 1500;
// The heartbeat episode pauses the broker this long before a heartbeat is
// due, to keep it short; its bound holds wherever the pause falls.
constexpr qint64 kPauseBeforeHeartbeatMs = 2000;
// Worst case for the notice: a full interval until the next heartbeat, then its reply time-out,
// and 2 s of slack.
constexpr qint64 kHeartbeatBoundMs = kHeartbeatMs + kReplyTimeoutMs + 2000;
// Orders A, B and C take 4400, 4401 and 4402; judgeReads asks the broker about A and B by
// quantity, so these must stay distinct.
constexpr int kStallFirstQuantity = 4400;

}  // namespace

StallEpisodes::StallEpisodes(BrokerProcess& broker, PacketFilter& filter) : broker_(broker), filter_(filter) {}

// The order is fixed: signIn creates orders_ and sets the addresses that connect() needs, and the
// close counters must be running before orderGivenUp reads them.
void StallEpisodes::run() {
  if (!signIn() || !watch_.connect()) return;
  upSince_ = CheckRun::now();
  ClientWatch::printOptions(QStringLiteral("trade"), broker_.tradePort());
  ClientWatch::printOptions(QStringLiteral("quote"), broker_.quotePort());
  if (!filter_.watch(broker_.tradePort())) return fail(QStringLiteral("nft refused to count the trade port's closes"));
  orderGivenUp();
  heartbeatUnanswered();
}

// Points the client at the broker process, signs in by e-mail and stores the session in the
// preferences. Any failure, including 30 s without a reply, is reported and returns false, leaving
// orders_ unset.
bool StallEpisodes::signIn() {
  ServerAddresses addresses = ServerAddresses::current();
  addresses.apiBaseUrl = QStringLiteral("http://127.0.0.1:%1/").arg(broker_.restPort());
  addresses.tradeSocketHost = addresses.quoteSocketHost = QStringLiteral("127.0.0.1");
  addresses.tradeSocketPort = broker_.tradePort();
  addresses.quoteSocketPort = broker_.quotePort();
  ServerAddresses::set(addresses);
  std::optional<qint64> userId;
  QString refusal;
  QObject context;
  LoginApi::userEmailLogin(
      &context,
      ReqEmailLogin::byPassword(QString::fromLatin1(DemoAccount::kEmail), QString::fromLatin1(DemoAccount::kPassword)),
      [&](const RespEmailLogin& reply) {
        // An incomplete reply is treated as a refusal, which also ends the wait below.
        if (!reply.data || !reply.data->token || !reply.data->userId) {
          refusal = QStringLiteral("a sign-in reply without token or user");
          return;
        }
        SharedPrefs::setString(PrefKeys::kToken, *reply.data->token);
        SharedPrefs::setInt(PrefKeys::kUserId, *reply.data->userId);
        SharedPrefs::setBool(PrefKeys::kEmailLogin, true);
        // Set last, after the preferences are stored, as the wait ends once it has a value.
        userId = *reply.data->userId;
      },
      [&](const BaseResponse& failure) { refusal = failure.msg.isEmpty() ? QStringLiteral("refused") : failure.msg; });
  CheckRun::waitFor([&] { return userId || !refusal.isEmpty(); }, 30000);
  if (!userId) {
    fail(QStringLiteral("the sign-in to the broker process failed: %1").arg(refusal));
    return false;
  }
  orders_ = std::make_unique<SentOrders>(*userId);
  say(QStringLiteral("signed in over REST to the broker process as user %1").arg(*userId));
  return true;
}

// Order A reaches the paused broker's system and waits there for a reply; order B is written
// behind the drop, so its bytes stay unacknowledged on the client's side. When A times out the
// client gives up the connection, and the question is whether B's bytes are discarded with it or
// still delivered later.
void StallEpisodes::orderGivenUp() {
  say(
      QStringLiteral("--- the broker paused (its system still acknowledges): an order given up by its own time-out, "
                     "another one's bytes left unacknowledged"));
  if (!broker_.pause()) return fail(QStringLiteral("the broker could not be paused"));
  const qsizetype a = writeAcknowledged();
  // Read before the drop and the give-up, so that the later difference covers the close of this
  // connection.
  const std::optional<PacketFilter::Closes> before = filter_.closesSent(broker_.tradePort());
  const std::optional<GiveUp> giveUp = giveUpWithBytesLeft(a);
  // The failure is already reported; the broker is resumed so that the heartbeat episode does not
  // start with a paused one.
  if (!giveUp) {
    broker_.resume();
    return;
  }
  CheckRun::waitUntil(orders_->at(giveUp->b).sentMs + SocketLivenessOptions::kUserTimeoutMs + kPausedPastUserTimeoutMs);
  // Before the resume: the broker's answers to what it reads would draw
  // resets of their own from the client's system.
  const std::optional<PacketFilter::Closes> after = filter_.closesSent(broker_.tradePort());
  if (before && after)
    say(QStringLiteral("  the client's system closed the given-up connection with %1 reset(s) and %2 end(s) of "
                       "stream (counted by the packet filter ahead of the drop)")
            .arg(after->resets - before->resets)
            .arg(after->ends - before->ends));
  broker_.resume();
  const qint64 resumed = CheckRun::now();
  say(QStringLiteral("  broker resumed %1 s after the lift (past B's user time-out)")
          .arg(secs(resumed - giveUp->lifted)));
  // The heartbeat episode counts its intervals from this moment, as the connection is a new one.
  upSince_ = watch_.checkBack(QStringLiteral("order given up"), resumed);
  judgeReads(a, giveUp->b);
}

// Sends order A and waits for the paused broker's system to acknowledge it. Were A still
// unacknowledged, the user time-out could close the connection first, and the give-up would no
// longer be due to A's missing reply. A failure is reported, but the index is returned and the
// episode goes on.
qsizetype StallEpisodes::writeAcknowledged() {
  const quint16 port = broker_.tradePort();
  const qint64 paused = CheckRun::now();
  const qsizetype a = orders_->send(kStallFirstQuantity, QStringLiteral("order A"));
  const bool acknowledged = CheckRun::waitFor(
      [port] {
        const std::optional<int> descriptor = SocketProbe::established(port);
        const auto state = descriptor ? SocketProbe::state(*descriptor) : std::nullopt;
        // No connection or no readable state counts as not acknowledged yet, so the poll goes on.
        return state && state->unacked == 0;
      },
      kStallMarginMs);
  say(QStringLiteral("  order A written %1 s after the pause; acknowledged by the broker's system: %2")
          .arg(secs(orders_->at(a).sentMs - paused), acknowledged ? QStringLiteral("yes") : QStringLiteral("no")));
  if (!acknowledged) fail(QStringLiteral("order A was not acknowledged by the paused broker's system"));
  return a;
}

// Timed from A's sending, with T as the reply time-out: the drop goes on at T - 2.5 s, B is
// written at T - 2 s, and A is given up at T, when B is about 2 s old. Returns B's index and the
// time of the lift, or nothing if the drop was refused or no give-up was seen.
std::optional<StallEpisodes::GiveUp> StallEpisodes::giveUpWithBytesLeft(qsizetype a) {
  const quint16 port = broker_.tradePort();
  const qint64 aSent = orders_->at(a).sentMs;
  const qint64 bDue = aSent + kReplyTimeoutMs - kYoungAtGiveUpMs;
  CheckRun::waitUntil(bDue - kDropBeforeMs);
  if (!filter_.apply(PacketFilter::Fault::Drop, {port})) {
    fail(QStringLiteral("nft refused to drop the trade port"));
    return std::nullopt;
  }
  CheckRun::waitUntil(bDue);
  const qsizetype b = orders_->send(kStallFirstQuantity + 1, QStringLiteral("order B"));
  const qint64 bSent = orders_->at(b).sentMs;
  say(QStringLiteral("  trade port dropped; order B written %1 s after A").arg(secs(bSent - aSent)));
  std::optional<qint64> givenUp;
  // The limit runs from A's sending, so the time already spent is taken off: with B written on
  // time, about 2000 + 1500 = 3500 ms are left.
  CheckRun::waitFor(
      [&] {
        if (!givenUp && ClientWatch::tradeDown()) givenUp = CheckRun::now();
        return givenUp.has_value();
      },
      kReplyTimeoutMs + kStallMarginMs - (CheckRun::now() - aSent));
  // Lifted before the result is looked at, so that a failed episode leaves no drop behind.
  filter_.lift();
  const qint64 lifted = CheckRun::now();
  if (!givenUp) {
    fail(QStringLiteral("order A was not given up within %1 s").arg(secs(kReplyTimeoutMs + kStallMarginMs)));
    return std::nullopt;
  }
  say(QStringLiteral("  trade connection given up %1 s after order A (the window shows 网络异常), B then %2 s old; "
                     "the drop lifted at once")
          .arg(secs(*givenUp - aSent), secs(*givenUp - bSent)));
  // At that age the kernel's user time-out could have discarded B by itself, so B's absence at the
  // broker would say nothing about the give-up.
  if (*givenUp - bSent >= SocketLivenessOptions::kUserTimeoutMs)
    fail(QStringLiteral("order B was older than the user time-out when A was given up: the episode proves nothing"));
  return GiveUp{b, lifted};
}

// Sends order C first and asks about A and B once it is answered or its wait runs out. Asking
// earlier could report "never" for an order the broker was still about to read.
void StallEpisodes::judgeReads(qsizetype a, qsizetype b) {
  // A request answered on the new connection: the broker's loop has run
  // past what waited on the old one.
  const qsizetype c = orders_->send(kStallFirstQuantity + 2, QStringLiteral("order C"));
  CheckRun::waitFor([&] { return orders_->at(c).answeredMs >= 0; }, kReplyTimeoutMs + kStallMarginMs);
  for (qsizetype i : {a, b}) {
    const SentOrder& o = orders_->at(i);
    const bool read = broker_.readOrder(o.quantity);
    say(QStringLiteral("  %1: answered \"%2\" after %3 s; read by the broker: %4")
            .arg(o.label, o.answeredMs < 0 ? QStringLiteral("nothing") : o.answer,
                 secs(o.answeredMs < 0 ? 0 : o.answeredMs - o.sentMs),
                 read ? (i == a ? QStringLiteral("yes, after the resume (its system had taken it before the give-up)")
                                : QStringLiteral("yes"))
                      : QStringLiteral("never")));
    // Both must be "unknown", even A, which the broker may read after the resume: the client had
    // no reply for either.
    if (o.answer != QLatin1String("unknown"))
      fail(QStringLiteral("%1 was answered \"%2\", not \"unknown\"").arg(o.label, o.answer));
  }
  // Only B counts as a failure. A had reached the broker's system before the give-up, so no reset
  // by the client can be expected to take it back.
  if (broker_.readOrder(orders_->at(b).quantity))
    fail(
        QStringLiteral("order B, answered \"unknown\", was read by the broker: the give-up left its bytes to the "
                       "system, which delivered them once the path came back"));
  say(QStringLiteral("  order C on the new connection: answered \"%1\"").arg(orders_->at(c).answer));
}

// With nothing unacknowledged, the user time-out has nothing to act on, and the broker's system
// goes on answering keepalive probes, so the missing heartbeat reply is what must bring the socket
// down.
void StallEpisodes::heartbeatUnanswered() {
  say(QStringLiteral("--- the broker paused, nothing written: only the heartbeat's deadline notices"));
  const quint16 port = broker_.tradePort();
  // The first candidate is 28 s after the connections came up, moved on by whole intervals until
  // it is no longer past: at 40 s it becomes 58 s, 2 s before the heartbeat due at 60 s.
  qint64 pauseAt = upSince_ + kHeartbeatMs - kPauseBeforeHeartbeatMs;
  while (pauseAt < CheckRun::now()) pauseAt += kHeartbeatMs;
  CheckRun::waitUntil(pauseAt);
  if (!broker_.pause()) return fail(QStringLiteral("the broker could not be paused"));
  const qint64 start = CheckRun::now();
  std::optional<qint64> heartbeatAt;
  std::optional<qint64> noticed;
  // Taken once, while the connection is still up, so that the poll keeps watching the same socket.
  std::optional<int> descriptor = SocketProbe::established(port);
  CheckRun::waitFor(
      [&] {
        const qint64 now = CheckRun::now();
        if (!noticed && ClientWatch::tradeDown()) noticed = now;
        // The state is no longer read once the socket is noticed down, as its descriptor may be
        // closed and its number reused.
        if (!heartbeatAt && descriptor && !noticed) {
          const std::optional<SocketProbe::State> state = SocketProbe::state(*descriptor);
          // Turns the age of the last write into a moment and keeps it only if it falls after the
          // pause. With the pause at 100000 and now at 102500, an age of 400 ms gives 102100, a
          // heartbeat; an age of 5000 ms gives 97500, an earlier write.
          if (state && now - state->lastSentMs > start) heartbeatAt = now - state->lastSentMs;
        }
        return noticed.has_value();
      },
      kHeartbeatBoundMs + kStallMarginMs);
  // Reported before the resume, while the quote socket's state can still be read under the pause.
  reportHeartbeatNotice(start, heartbeatAt, noticed);
  say(QStringLiteral("  quote socket: %1")
          .arg(ClientWatch::quoteDown() ? QStringLiteral("went down too")
                                        : QStringLiteral("still up (its system acknowledges)")));
  broker_.resume();
  const qint64 resumed = CheckRun::now();
  say(QStringLiteral("  broker resumed"));
  watch_.checkBack(QStringLiteral("heartbeat unanswered"), resumed);
}

// Judges the notice against two limits: one from the pause, which holds wherever the heartbeat
// fell, and a tighter one from the heartbeat itself, checked only if one was seen. A missing
// heartbeat is a failure but does not stop the report; a missing notice ends it, as there is
// nothing left to measure.
void StallEpisodes::reportHeartbeatNotice(qint64 start, std::optional<qint64> heartbeatAt,
                                          std::optional<qint64> noticed) {
  constexpr qint64 kAfterHeartbeatMs = kReplyTimeoutMs + kStallMarginMs;
  if (!heartbeatAt)
    fail(QStringLiteral("no heartbeat was written on the trade connection during the pause"));
  else
    say(QStringLiteral("  a heartbeat written %1 s into the pause, acknowledged by the broker's system")
            .arg(secs(*heartbeatAt - start)));
  if (!noticed)
    return fail(QStringLiteral("the trade socket noticed nothing in %1 s of a paused broker")
                    .arg(secs(CheckRun::now() - start)));
  say(QStringLiteral("  trade socket: noticed after %1 s (the window shows 网络异常)%2; due within %3 s of the pause "
                     "and %4 s of the heartbeat: the heartbeat's deadline")
          .arg(
              secs(*noticed - start),
              heartbeatAt ? QStringLiteral(", %1 s after the heartbeat").arg(secs(*noticed - *heartbeatAt)) : QString(),
              secs(kHeartbeatBoundMs), secs(kAfterHeartbeatMs)));
  if (*noticed - start > kHeartbeatBoundMs)
    fail(QStringLiteral("the paused broker noticed after %1 s, past %2 s")
             .arg(secs(*noticed - start), secs(kHeartbeatBoundMs)));
  if (heartbeatAt && *noticed - *heartbeatAt > kAfterHeartbeatMs)
    fail(QStringLiteral("the paused broker noticed %1 s after the unanswered heartbeat, past %2 s")
             .arg(secs(*noticed - *heartbeatAt), secs(kAfterHeartbeatMs)));
}
