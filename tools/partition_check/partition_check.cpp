// The kernel-made partition check: the client's real trade and quote sockets
// against the local broker (in this process, over loopback), with the
// kernel's packet filter making the faults a network makes: each socket's
// port dropped (a partition: no end of stream, no reset), both at once,
// each reset (a peer that forgot the connection), and new connections'
// openings dropped after both connections were reset. Run in a private
// network namespace (scripts/partition_check.sh), whose loopback and filter
// are its own. Time is real: the kernel's timers are.
//
// For each fault it prints when each socket noticed it (the main window then
// shows "网络异常") and, once the path is whole again, when each connection
// was back and quotes moved again; for the orders sent into a partition,
// their answer and whether they reached the broker afterwards. It checks:
// - a fault noticed within kNoticeBoundMs of its start, without a click;
// - both connections back and quotes moving within kBackBoundMs of the lift;
// - an order answered "unknown" or "not sent" never reaching the broker.
// Exit code 0 when every check holds, 1 when one fails, 2 when it cannot run.
#include "packet_filter.h"

#include "broker_kinds.h"
#include "customers/customer_config_manager.h"
#include "local_broker.h"
#include "quote/quote_server.h"
#include "trade/trade_server.h"
#include "trade/trade_sessions.h"

#include "common/build_settings.h"
#include "common/server_addresses.h"
#include "services/bean/socket/stock_order_info.h"
#include "utils/eventbus/socket_pushes.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"
#include "utils/socket/mq_socket_manager.h"
#include "utils/socket/reconnect_backoff.h"
#include "utils/socket/socket_link.h"
#include "utils/socket/socket_liveness_options.h"
#include "utils/socket/socket_manager.h"
#include "utils/socket/stock_order_send_data.h"
#include "utils/socket/trade_reply.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

// The session the broker knows the check's trade login by.
constexpr qint64 kUserId = 4711;
constexpr char kToken[] = "partition-check";
constexpr int kQuoteIntervalMs = 500;
// What the customer is promised: a dead connection shown within 30 s.
constexpr qint64 kNoticeBoundMs = qint64(SocketLivenessOptions::kNoticeBoundSeconds) * 1000;
// After the lift: an attempt under way ends at most at its time limit, the
// back-off waits at most its longest delay, then the login and a quote.
constexpr qint64 kBackBoundMs = SocketLink::kConnectTimeoutMs + ReconnectBackoff::kMaxDelayMs + 5000;
// A fault holds this long after it was noticed, so that the first attempts
// to reconnect meet it too.
constexpr qint64 kHoldAfterNoticeMs = 3000;
// Openings dropped: long enough for an attempt to reach its time limit.
constexpr qint64 kSynHoldMs = SocketLink::kConnectTimeoutMs + 2000;
// An order sent into a partition goes this long after it starts.
constexpr qint64 kOrderIntoMs = 500;
// Orders given up have this long at least to reach the broker late.
constexpr qint64 kLateWindowMs = 20000;

QElapsedTimer& runClock() {
  static QElapsedTimer clock;
  return clock;
}
qint64 now() { return runClock().elapsed(); }
double secs(qint64 ms) { return double(ms) / 1000.0; }

void say(const QString& line) {
  std::printf("%s\n", qPrintable(line));
  std::fflush(stdout);
}

// Runs the event loop until `done` or `limitMs` passed; answers `done()`.
bool waitFor(const std::function<bool()>& done, qint64 limitMs) {
  if (done()) return true;
  QElapsedTimer waited;
  waited.start();
  QEventLoop loop;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
    if (done() || waited.elapsed() >= limitMs) loop.quit();
  });
  tick.start(10);
  loop.exec();
  return done();
}
void pause(qint64 ms) {
  waitFor([] { return false; }, ms);
}

bool tradeUp() { return SocketManager::instance().isUp(); }
bool quoteUp() { return !MQSocketManager::instance().isDown(); }

struct SentOrder {
  int quantity = 0;
  QString episode;
  qint64 sentMs = 0;
  qint64 answeredMs = -1;
  QString answer;
  bool givenUp = false;  // "unknown" or "not sent"
};

struct Episode {
  QString name;
  PacketFilter::Fault fault;
  bool trade = false;  // the fault holds the trade port
  bool quote = false;  // and the quote port
  bool orderInto = false;
  // The broker resets both connections once the fault holds, so that the
  // client must open new ones through it.
  bool resetConnections = false;
};

class PartitionCheck : public QObject {
 public:
  PartitionCheck(LocalBroker& broker, PacketFilter& filter) : broker_(broker), filter_(filter) {
    quotes_ = SocketPushes::onQuote(this, [this](const YsHqInfo&) { lastQuoteMs_ = now(); });
  }

  bool run() {
    SocketManager::instance().connect();
    MQSocketManager::instance().connect();
    const qint64 start = now();
    if (!waitFor([&] { return tradeUp() && quoteUp() && lastQuoteMs_ >= 0; }, kBackBoundMs)) {
      fail(QStringLiteral("the client never came up on a whole path"));
      return false;
    }
    say(QStringLiteral("signed in: both connections up and quotes moving after %1 s").arg(secs(now() - start)));
    const QList<Episode> episodes{
        {QStringLiteral("trade port dropped"), PacketFilter::Fault::Drop, true, false, true, false},
        {QStringLiteral("quote port dropped"), PacketFilter::Fault::Drop, false, true, false, false},
        {QStringLiteral("both ports dropped"), PacketFilter::Fault::Drop, true, true, true, false},
        {QStringLiteral("quote port reset"), PacketFilter::Fault::Reset, false, true, false, false},
        {QStringLiteral("trade port reset"), PacketFilter::Fault::Reset, true, false, false, false},
        {QStringLiteral("openings dropped on both ports, connections reset"), PacketFilter::Fault::DropSyn, true, true,
         false, true},
    };
    for (const Episode& e : episodes) runEpisode(e);
    checkOrders();
    return failures_ == 0;
  }

 private:
  void runEpisode(const Episode& e) {
    say(QStringLiteral("--- %1").arg(e.name));
    QList<quint16> ports;
    if (e.trade) ports << broker_.ports().trade;
    if (e.quote) ports << broker_.ports().quote;
    if (!filter_.apply(e.fault, ports)) {
      fail(QStringLiteral("%1: nft refused the rules").arg(e.name));
      return;
    }
    const qint64 start = now();
    if (e.resetConnections) {
      broker_.endSockets(SocketKind::Trade, LocalBroker::SocketEnd::Reset);
      broker_.endSockets(SocketKind::Quote, LocalBroker::SocketEnd::Reset);
    }
    if (e.orderInto) {
      pause(kOrderIntoMs);
      sendOrder(e.name);
    }

    std::optional<qint64> tradeNoticed;
    std::optional<qint64> quoteNoticed;
    const auto noticed = [&] {
      if (!tradeNoticed && SocketManager::instance().isDown()) tradeNoticed = now() - start;
      if (!quoteNoticed && MQSocketManager::instance().isDown()) quoteNoticed = now() - start;
      return (!e.trade || tradeNoticed) && (!e.quote || quoteNoticed);
    };
    waitFor(noticed, kNoticeBoundMs + 5000);
    const auto noticeLine = [&](const char* socket, bool held, const std::optional<qint64>& at) {
      if (!at) {
        if (held)
          fail(
              QStringLiteral("%1: the %2 socket noticed nothing in %3 s").arg(e.name, socket).arg(secs(now() - start)));
        return;
      }
      if (!held) {
        say(QStringLiteral("  %1 socket: went down too after %2 s, its port untouched").arg(socket).arg(secs(*at)));
        return;
      }
      say(QStringLiteral("  %1 socket: noticed after %2 s (the window shows 网络异常)").arg(socket).arg(secs(*at)));
      if (*at > kNoticeBoundMs)
        fail(QStringLiteral("%1: the %2 socket noticed it after %3 s, past %4 s")
                 .arg(e.name, socket)
                 .arg(secs(*at))
                 .arg(secs(kNoticeBoundMs)));
    };
    noticeLine("trade", e.trade, tradeNoticed);
    noticeLine("quote", e.quote, quoteNoticed);

    const qint64 noticedBy = std::max(tradeNoticed.value_or(0), quoteNoticed.value_or(0));
    const qint64 hold = e.resetConnections ? kSynHoldMs : noticedBy + kHoldAfterNoticeMs;
    waitFor([&] { return now() - start >= hold; }, hold);
    filter_.lift();
    const qint64 lifted = now();
    say(QStringLiteral("  lifted after %1 s").arg(secs(lifted - start)));

    std::optional<qint64> tradeBack;
    std::optional<qint64> quoteBack;
    std::optional<qint64> moving;
    waitFor(
        [&] {
          if (!tradeBack && tradeUp()) tradeBack = now() - lifted;
          if (!quoteBack && quoteUp()) quoteBack = now() - lifted;
          if (quoteBack && !moving && lastQuoteMs_ >= lifted + *quoteBack) moving = lastQuoteMs_ - lifted;
          return tradeBack && quoteBack && moving;
        },
        kBackBoundMs + 5000);
    const auto backLine = [&](const QString& what, const std::optional<qint64>& at) {
      if (!at) return fail(QStringLiteral("%1: %2 not back in %3 s").arg(e.name, what).arg(secs(now() - lifted)));
      say(QStringLiteral("  %1 back after %2 s").arg(what).arg(secs(*at)));
      if (*at > kBackBoundMs)
        fail(QStringLiteral("%1: %2 back only after %3 s, past %4 s")
                 .arg(e.name, what)
                 .arg(secs(*at))
                 .arg(secs(kBackBoundMs)));
    };
    backLine(QStringLiteral("trade connection"), tradeBack);
    backLine(QStringLiteral("quote connection"), quoteBack);
    backLine(QStringLiteral("quotes moving"), moving);
  }

  void sendOrder(const QString& episode) {
    SentOrder order;
    order.quantity = 4300 + int(orders_.size());
    order.episode = episode;
    order.sentMs = now();
    orders_.push_back(order);
    const qsizetype index = orders_.size() - 1;
    StockOrderInfo info;
    info.stockId = 700;
    info.orderQty = order.quantity;
    info.orderPrice = 1.0;
    info.userId = kUserId;
    info.unitId = kUserId;
    info.operatorNo = kUserId;
    SocketManager::instance().sendMessage(StockOrderSendData(info), this, [this, index](const TradeReply& reply) {
      SentOrder& o = orders_[index];
      o.answeredMs = now();
      o.givenUp = reply.outcomeUnknown() || reply.failure == TradeReply::Failure::Dropped;
      if (reply.outcomeUnknown())
        o.answer = QStringLiteral("unknown");
      else if (reply.failure == TradeReply::Failure::Dropped)
        o.answer = QStringLiteral("not sent");
      else if (!reply.ok())
        o.answer = QStringLiteral("failed");
      else
        o.answer = reply.orderResult() && reply.orderResult()->errorCode == 0 ? QStringLiteral("accepted")
                                                                              : QStringLiteral("refused");
    });
    say(QStringLiteral("  an order (quantity %1) sent %2 s into the partition")
            .arg(order.quantity)
            .arg(secs(kOrderIntoMs)));
  }

  // Every order given up must never reach the broker, however late.
  void checkOrders() {
    say(QStringLiteral("--- orders sent into a partition"));
    for (const SentOrder& o : orders_) {
      if (o.answeredMs < 0) waitFor([&] { return o.answeredMs >= 0; }, kNoticeBoundMs);
    }
    qint64 lastAnswer = 0;
    for (const SentOrder& o : orders_) lastAnswer = std::max(lastAnswer, o.answeredMs);
    waitFor([&] { return now() - lastAnswer >= kLateWindowMs; }, kLateWindowMs);
    for (const SentOrder& o : orders_) {
      if (o.answeredMs < 0) {
        fail(QStringLiteral("the order of quantity %1 (%2) was never answered").arg(o.quantity).arg(o.episode));
        continue;
      }
      bool reached = false;
      for (const auto& received : broker_.component<TradeServer>().orders)
        if (received.orderqty() == o.quantity) reached = true;
      say(QStringLiteral("  %1: answered \"%2\" after %3 s; reached the broker: %4 (watched %5 s after the answer)")
              .arg(o.episode, o.answer)
              .arg(secs(o.answeredMs - o.sentMs))
              .arg(reached ? QStringLiteral("yes") : QStringLiteral("never"))
              .arg(secs(now() - o.answeredMs)));
      if (o.givenUp && reached)
        fail(QStringLiteral("%1: an order answered \"%2\" reached the broker").arg(o.episode, o.answer));
      if (!o.givenUp) fail(QStringLiteral("%1: an order sent into a partition was %2").arg(o.episode, o.answer));
    }
  }

  void fail(const QString& why) {
    ++failures_;
    say(QStringLiteral("FAIL: %1").arg(why));
  }

  LocalBroker& broker_;
  PacketFilter& filter_;
  EventSubscription quotes_;
  qint64 lastQuoteMs_ = -1;
  QList<SentOrder> orders_;
  int failures_ = 0;
};

// The client's and the broker's own diagnostic lines stay out of the
// check's figures unless asked for (QD_PARTITION_VERBOSE).
void quietHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtDebugMsg || type == QtInfoMsg) return;
  std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QD_PARTITION_VERBOSE")) qInstallMessageHandler(quietHandler);
  CustomerConfigManager::init();
  QCoreApplication app(argc, argv);
  runClock().start();
  PacketFilter filter;
  QString error;
  if (!filter.install(&error)) {
    std::fprintf(stderr, "partition check: %s\n", qPrintable(error));
    return 2;
  }
  LocalBroker broker(BuildSettings::current());
  broker.installModules();
  if (!broker.start(BrokerPorts::ephemeral(), &error)) {
    std::fprintf(stderr, "partition check: the local broker did not start: %s\n", qPrintable(error));
    return 2;
  }
  broker.component<TradeSessions>().add(QString::fromLatin1(kToken), kUserId);
  broker.component<QuoteServer>().startStreaming(kQuoteIntervalMs);
  ServerAddresses addresses = ServerAddresses::current();
  addresses.tradeSocketHost = addresses.quoteSocketHost = broker.address().toString();
  addresses.tradeSocketPort = broker.ports().trade;
  addresses.quoteSocketPort = broker.ports().quote;
  ServerAddresses::set(addresses);
  SharedPrefs::setString(PrefKeys::kToken, QString::fromLatin1(kToken));
  SharedPrefs::setInt(PrefKeys::kUserId, kUserId);
  SharedPrefs::setBool(PrefKeys::kEmailLogin, true);
  say(QStringLiteral("partition check: trade port %1, quote port %2; keepalive after %3 s idle, every %4 s; user "
                     "time-out %5 s; bounds: noticed within %6 s, back within %7 s")
          .arg(broker.ports().trade)
          .arg(broker.ports().quote)
          .arg(SocketLivenessOptions::kIdleSeconds)
          .arg(SocketLivenessOptions::kIntervalSeconds)
          .arg(secs(SocketLivenessOptions::kUserTimeoutMs))
          .arg(secs(kNoticeBoundMs))
          .arg(secs(kBackBoundMs)));
  PartitionCheck check(broker, filter);
  const bool passed = check.run();
  SocketManager::instance().endSession();
  MQSocketManager::instance().endSession();
  say(passed ? QStringLiteral("partition check passed in %1 s").arg(secs(now()))
             : QStringLiteral("partition check FAILED after %1 s").arg(secs(now())));
  return passed ? 0 : 1;
}
