/*
 * Checks what the customer is told, and what the broker really receives, when the packet filter
 * cuts a withdrawal's connection. After setUp and a control withdrawal over a whole path, each
 * episode applies a fault, sends one withdrawal, lifts the fault as soon as the wait ends, watches
 * for a late arrival and reads the records back. The recorder's signal fills reached_ with arrival
 * times keyed by amount, so each withdrawal needs an amount of its own. setUp must come first: it
 * raises the retransmission time before the REST connections open and puts the session, address
 * and bank card in place.
 */
#include "rest_episodes.h"

#include "check_run.h"
#include "socket_probe.h"

#include "api_account/demo_account.h"
#include "api_funds/funds_state.h"
#include "broker_kinds.h"
#include "local_broker.h"
#include "rest/rest_core.h"

#include "common/server_addresses.h"
#include "services/api/golden_with_drop_api.h"
#include "services/api/wallet_api.h"
#include "utils/http/http_manager.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

using CheckRun::fail;
using CheckRun::say;
using CheckRun::secs;

namespace {

// One string on both sides: setUp opens the broker's session with it and stores it as the client's
// token, so the two must stay equal.
constexpr char kRestToken[] = "partition-check-rest";
const QString kWithdrawalPath = QStringLiteral("/FinanceAppAPI/charge/withdrawal");
// A real network's least retransmission time; loopback's 200 ms would have
// an orphaned request retransmitted, or given up, long before a path
// partitioned for seconds comes back.
constexpr char kRetransmissionFloor[] = "1s";
// After the answer the broker is watched this long for a late request: on
// this route a request is retransmitted 1, 3, 7 and 15 s after its first
// sending, then every 16 s and more.
constexpr qint64 kRestWatchMs = 20000;
// A receive time-out shorter than the user time-out: the client gives up first.
constexpr int kShortReceiveMs = 3000;
// Slack added to a time-out before an answer counts as missing; the control withdrawal gets four
// times this, 6 s.
constexpr qint64 kRestMarginMs = 1500;

// Raises the loopback route's least retransmission time; before any
// connection is made, as a connection takes it when it opens.
bool raiseRetransmissionFloor(QString* shown) {
  QProcess ip;
  // "change" alters the loopback route that is already there, so the destination, device, table,
  // scope and source have to name that route; rto_min is the one value meant to differ.
  ip.start(QStringLiteral("ip"), QStringList{QStringLiteral("route"), QStringLiteral("change"), QStringLiteral("local"),
                                             QStringLiteral("127.0.0.1"), QStringLiteral("dev"), QStringLiteral("lo"),
                                             QStringLiteral("table"), QStringLiteral("local"), QStringLiteral("proto"),
                                             QStringLiteral("kernel"), QStringLiteral("scope"), QStringLiteral("host"),
                                             QStringLiteral("src"), QStringLiteral("127.0.0.1"),
                                             QStringLiteral("rto_min"), QString::fromLatin1(kRetransmissionFloor)});
  // A command that does not start, hangs for 10 s or exits with an error counts as failure, as the
  // episodes' timing rests on the raised value.
  if (!ip.waitForFinished(10000) || ip.exitCode() != 0) return false;
  QProcess show;
  show.start(QStringLiteral("ip"), {QStringLiteral("route"), QStringLiteral("get"), QStringLiteral("127.0.0.1")});
  // The second command only reads the route back for the log; its outcome is not checked and does
  // not change the result.
  show.waitForFinished(10000);
  *shown = QString::fromLocal8Bit(show.readAllStandardOutput()).simplified();
  return true;
}

// Gives 0 for a body that is not a JSON object or has no numeric "money", which matches none of
// the amounts sent here (100 to 103).
int amountOf(const QByteArray& body) {
  return int(QJsonDocument::fromJson(body).object().value(QStringLiteral("money")).toDouble());
}

}  // namespace

// The slot notes when the broker recorded a withdrawal, keyed by its amount. A second arrival of
// the same amount overwrites the first, so the latest time is kept.
RestEpisodes::RestEpisodes(LocalBroker& broker, PacketFilter& filter) : broker_(broker), filter_(filter) {
  QObject::connect(&broker_.recorder(), &BrokerRecorder::requestRecorded, this, [this](const HttpRequest& request) {
    if (request.server == ServerKind::Rest && request.path == kWithdrawalPath)
      reached_.insert(amountOf(request.body), CheckRun::now());
  });
}

// Stops at the first step that fails, and run() then does nothing more. The route comes first
// because a connection takes its retransmission time when it opens.
bool RestEpisodes::setUp() {
  QString route;
  if (!raiseRetransmissionFloor(&route)) {
    fail(QStringLiteral("the loopback route's retransmission time could not be raised"));
    return false;
  }
  say(QStringLiteral("route: %1").arg(route));
  RestCore::of(broker_).openSession(QString::fromLatin1(kRestToken), DemoAccount::kUserId);
  SharedPrefs::setString(PrefKeys::kToken, QString::fromLatin1(kRestToken));
  SharedPrefs::setInt(PrefKeys::kUserId, DemoAccount::kUserId);
  SharedPrefs::setBool(PrefKeys::kEmailLogin, true);
  // Works on a copy of the current addresses so that only the REST base URL changes.
  ServerAddresses addresses = ServerAddresses::current();
  addresses.apiBaseUrl = broker_.baseUrl(ServerKind::Rest);
  ServerAddresses::set(addresses);
  // Counting starts before the first withdrawal; runEpisode later subtracts two readings of these
  // counters.
  if (!filter_.watch(broker_.ports().rest)) {
    fail(QStringLiteral("nft refused to count the REST port's closes"));
    return false;
  }
  const QJsonArray cards = FundsState::of(broker_).cards(DemoAccount::kUserId);
  if (cards.isEmpty()) {
    fail(QStringLiteral("the demo customer has no bank card to withdraw to"));
    return false;
  }
  // withdraw() puts this id into each request, so setUp must have found a card before any
  // withdrawal is sent.
  cardId_ = cards.first().toObject().value(QStringLiteral("id")).toInteger();
  return true;
}

void RestEpisodes::run() {
  if (!setUp()) return;
  control();
  using F = PacketFilter::Fault;
  // A receive time-out of 0 leaves the client's default in force. Dropped data must end as
  // "unknown", since the client cannot tell whether the request arrived; dropped openings must end
  // as "not sent", since no connection carried it.
  const QList<Episode> episodes{
      {QStringLiteral("data dropped after the handshake, a %1-s receive time-out").arg(kShortReceiveMs / 1000),
       F::DropPayload, kShortReceiveMs, Answer::Unknown},
      {QStringLiteral("data dropped after the handshake, the default receive time-out"), F::DropPayload, 0,
       Answer::Unknown},
      {QStringLiteral("openings dropped"), F::DropSyn, 0, Answer::NotSent},
  };
  // The episodes send 101, 102 and 103, and the control 100. reached_ and the listed records tell
  // withdrawals apart by amount alone, so a repeated amount would confuse two of them.
  int amount = 101;
  for (const Episode& e : episodes) runEpisode(e, amount++);
}

// Shows that an undisturbed withdrawal is answered and listed. Without that, a withdrawal missing
// from the broker in a later episode would prove nothing. A failure here is reported, but the
// episodes still run.
void RestEpisodes::control() {
  say(QStringLiteral("--- a withdrawal over a whole path"));
  HttpManager::getInstance()->resetOptions();
  const Withdrawal w = withdraw(100, kRestMarginMs * 4);
  say(QStringLiteral("  answered after %1 s: %2").arg(secs(w.answeredMs - w.sentMs), w.text));
  const std::optional<QList<int>> listed = listedAmounts();
  if (w.answer != Answer::Done || !listed || !listed->contains(100))
    fail(QStringLiteral("a withdrawal over a whole path was not done and listed: the check sees nothing"));
}

void RestEpisodes::runEpisode(const Episode& e, int amount) {
  say(QStringLiteral("--- %1").arg(e.name));
  HttpManager* http = HttpManager::getInstance();
  // Undoes the short receive time-out an earlier episode may have set, so that the default is read
  // below.
  http->resetOptions();
  if (e.receiveTimeoutMs > 0) http->setTimeouts(http->options().connectTimeoutMs, e.receiveTimeoutMs);
  // The wait follows the time-out that should end the request: the connect time-out when openings
  // are dropped, otherwise the receive time-out. With the short one that is 3000 + 1500 = 4500 ms.
  const qint64 limit =
      (e.fault == PacketFilter::Fault::DropSyn ? http->options().connectTimeoutMs : http->options().receiveTimeoutMs) +
      kRestMarginMs;
  if (!filter_.apply(e.fault, {broker_.ports().rest}))
    return fail(QStringLiteral("%1: nft refused the rules").arg(e.name));
  // Read after the fault is in place and before the request, so that the difference from the later
  // reading covers this episode's closes.
  const std::optional<PacketFilter::Closes> before = filter_.closesSent(broker_.ports().rest);
  bool printed = false;
  // The callback runs on each poll of the wait and prints once. Until a connection is established
  // and its options can be read, it returns and tries again on the next poll; with openings
  // dropped none can be established.
  const Withdrawal w = withdraw(amount, limit, [&] {
    // The request's connection while it hangs: what the transport set on it.
    if (printed || e.fault == PacketFilter::Fault::DropSyn) return;
    const std::optional<int> descriptor = SocketProbe::established(broker_.ports().rest);
    const auto options = descriptor ? SocketProbe::options(*descriptor) : std::nullopt;
    if (!options) return;
    printed = true;
    say(QStringLiteral("  its connection, read back while the request hangs: %1").arg(SocketProbe::describe(*options)));
  });
  // Lifted whether or not an answer came, so the path is whole for the late-request watch and for
  // the next episode.
  filter_.lift();
  const qint64 lifted = CheckRun::now();
  const QString expected = e.expected == Answer::Unknown ? QStringLiteral("unknown") : QStringLiteral("not sent");
  if (w.answeredMs < 0) {
    fail(QStringLiteral("%1: no answer within %2 s").arg(e.name, secs(limit)));
  } else {
    say(QStringLiteral("  answered after %1 s: %2; the drop lifted at once")
            .arg(secs(w.answeredMs - w.sentMs), w.text));
    if (w.answer != e.expected) fail(QStringLiteral("%1: answered \"%2\", not \"%3\"").arg(e.name, w.text, expected));
  }
  const std::optional<PacketFilter::Closes> after = filter_.closesSent(broker_.ports().rest);
  if (before && after && e.fault == PacketFilter::Fault::DropPayload)
    say(QStringLiteral("  the client's system closed it with %1 reset(s) and %2 end(s) of stream")
            .arg(after->resets - before->resets)
            .arg(after->ends - before->ends));
  // Counts from the lift, not from here, and waits the full time even if the request arrives
  // early.
  CheckRun::waitUntil(lifted + kRestWatchMs);
  // Any arrival fails the episode, whatever the answer was, because the customer was told the
  // withdrawal did not go or might not have gone.
  const auto reached = reached_.constFind(amount);
  if (reached == reached_.constEnd()) {
    say(QStringLiteral("  reached the broker: never (watched %1 s after the lift)")
            .arg(secs(CheckRun::now() - lifted)));
  } else {
    say(QStringLiteral("  reached the broker %1 s after the lift").arg(secs(*reached - lifted)));
    fail(QStringLiteral("%1: the withdrawal answered \"%2\" reached the broker %3 s after the lift")
             .arg(e.name, w.text, secs(*reached - lifted)));
  }
  // Sent over the restored path, this also shows that the client can still read after the fault.
  const qint64 listAsked = CheckRun::now();
  const std::optional<QList<int>> listed = listedAmounts();
  if (!listed) return fail(QStringLiteral("%1: the withdrawal records did not read after the lift").arg(e.name));
  say(QStringLiteral("  withdrawal records read back %1 s after asking: %2 listed, this one %3")
          .arg(secs(CheckRun::now() - listAsked))
          .arg(listed->size())
          .arg(listed->contains(amount) ? QStringLiteral("among them") : QStringLiteral("not among them")));
}

// Sends one withdrawal and waits up to limitMs for any of its three callbacks. If none comes,
// answeredMs stays -1 and answer stays None, which is how runEpisode recognises a missing answer.
RestEpisodes::Withdrawal RestEpisodes::withdraw(int amount, qint64 limitMs, const std::function<void()>& whileWaiting) {
  // Shared with the callbacks, so the record lives as long as any of them holds it.
  auto w = std::make_shared<Withdrawal>();
  w->amount = amount;
  w->sentMs = CheckRun::now();
  ReqWithDrop request;
  request.money = amount;
  request.accountNo = QString::fromLatin1(DemoAccount::kTradeAccount);
  request.bankId = cardId_;
  request.currency = QStringLiteral("HKD");
  const auto answered = [w](Answer answer, const QString& text) {
    w->answeredMs = CheckRun::now();
    w->answer = answer;
    w->text = text;
  };
  QObject context;
  GoldenWithDropApi::cash(
      &context, request, [answered](const BaseResponse&) { answered(Answer::Done, QStringLiteral("done")); },
      [answered](const BaseResponse& failure) {
        // The failure callback covers two cases: the client's own failure code is taken as "not
        // sent", any other code as a refusal by the broker.
        if (failure.code == BaseResponse::failureCode())
          answered(Answer::NotSent, QStringLiteral("not sent (%1)").arg(failure.msg));
        else
          answered(Answer::Refused, QStringLiteral("refused (%1)").arg(failure.msg));
      },
      [answered] { answered(Answer::Unknown, QStringLiteral("unknown")); });
  CheckRun::waitFor(
      [&] {
        if (whileWaiting) whileWaiting();
        return w->answeredMs >= 0;
      },
      limitMs);
  return *w;
}

// Asks for yesterday to tomorrow, so a withdrawal made around midnight still falls inside the
// range. A failure reply or no reply within the receive time-out gives nothing, while an empty
// list means the read worked.
std::optional<QList<int>> RestEpisodes::listedAmounts() {
  const QDate today = QDate::currentDate();
  ReqFundsFlow request;
  request.startDate = today.addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
  request.endDate = today.addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
  request.type = 4;
  std::optional<QList<int>> amounts;
  bool failed = false;
  QObject context;
  WalletApi::getRechargeFlowList(
      &context, request,
      [&](const RespFundTransferDetails& reply) {
        QList<int> found;
        // A row without money counts as 0 and fractions are cut off, which is enough for the whole
        // amounts sent here.
        for (const FundDetailsInfo& row : reply.data) found << int(row.money.value_or(QString()).toDouble());
        amounts = found;
      },
      [&](const BaseResponse&) { failed = true; });
  CheckRun::waitFor([&] { return amounts || failed; }, HttpManager::getInstance()->options().receiveTimeoutMs);
  return amounts;
}
