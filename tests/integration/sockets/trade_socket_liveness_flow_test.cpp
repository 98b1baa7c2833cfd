#include "integration/trade_form_flow_fixture.h"
#include "pages/trade/pc/trade_stock/order_answer.h"
#include "support/fast_clock.h"

#include "broker_recorder.h"
#include "services/protobuf/trade_message.pb.h"
#include "socket_connection.h"
#include "trade/trade_server.h"
#include "utils/seams/clock.h"
#include "utils/socket/socket_manager.h"
#include "utils/socket/trade_reply.h"

#include <QHash>
#include <QTcpSocket>

#include <iostream>
#include <optional>

namespace {

const QString kShownConnected = QStringLiteral("已连接");
const QString kShownLost = QStringLiteral("网络异常");
const QString kOpenOrdersPath = QStringLiteral("FinanceAppAPI/stock/queryStockOrder");

// The trade socket's liveness as the customer meets it in the real window,
// on a clock that runs ten times faster while the event loop turns, so that
// the heartbeat's 30 s and the request time-out's 15 s pass in seconds: a
// server that stops answering is noticed and left for a new connection, and
// an order given up as of unknown outcome never goes through afterwards.
class TradeSocketLivenessFlowTest : public TradeFormFlowTest {
 protected:
  static constexpr qint64 kStepMs = 10;
  // Real time for what takes up to a minute on the run's clock.
  static constexpr int kRealBoundMs = 30000;

  void SetUp() override {
    TradeFormFlowTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // A weekday morning of the markets; installed before the sign-in, so the
    // heartbeat and the time-outs run on it.
    clock.emplace(QDateTime(QDate(2026, 12, 15), QTime(10, 15)).toMSecsSinceEpoch(), kStepMs);
    QObject::connect(&recorder(), &BrokerRecorder::connectionClosed, &context,
                     [this](qint64 id) { closedAt.insert(id, clock->nowMs()); });
  }

  void TearDown() override {
    broker().setSocketFaults(SocketKind::Trade, {});
    TradeFormFlowTest::TearDown();
    clock.reset();
  }

  qint64 openTradeConnection() { return recorder().lastOpenConnection(SocketKind::Trade).value_or(-1); }

  // Signed in, the buy form holding a fresh security, the trade socket up
  // and the open orders list built.
  void openConnectedBuy() {
    form = openBuyOfFreshStock();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitUntil([&] { return networkTitle() == kShownConnected; }));
    openOrders = orders(form.trade);
    ASSERT_NE(openOrders, nullptr);
  }

  std::optional<FastClock> clock;
  BuyForm form;
  TradeOrderListPage* openOrders = nullptr;
  QObject context;
  QHash<qint64, qint64> closedAt;  // the broker's trade connections, when each closed
};

// The broker's trade socket hangs after the login (it reads what comes and
// answers nothing): the next heartbeat goes unanswered and, a time-out
// later, the window shows "网络异常" and the socket leaves that connection
// for a new one, which logs in once the broker answers again.
TEST_F(TradeSocketLivenessFlowTest, AServerHungAfterTheLoginIsNoticedAndTheTradeSocketComesBack) {
  openSignedIn();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(waitUntil([&] { return networkTitle() == kShownConnected; }));
  const qint64 hung = openTradeConnection();
  const qsizetype logins = tradeServer().logins.size();
  const qint64 hungAt = clock->nowMs();
  broker().setSocketFaults(SocketKind::Trade, {.unanswered = true});

  ASSERT_TRUE(waitUntil([&] { return networkTitle() == kShownLost; }, kRealBoundMs)) << "never noticed";
  const qint64 noticedMs = clock->nowMs() - hungAt;
  std::cout << "[ figure ] a trade server hung after the login shown as lost after " << noticedMs << " ms\n";
  EXPECT_LE(noticedMs, 30000 + PendingReplies::kDefaultTimeoutMs + 2 * kStepMs) << "a heartbeat and its time-out";
  ASSERT_TRUE(waitUntil([&] { return closedAt.contains(hung); }));
  ASSERT_TRUE(waitUntil([&] { return openTradeConnection() != hung && openTradeConnection() != -1; }))
      << "a new connection is made";

  broker().setSocketFaults(SocketKind::Trade, {});
  ASSERT_TRUE(waitUntil([&] { return networkTitle() == kShownConnected; }, kRealBoundMs));
  EXPECT_GT(tradeServer().logins.size(), logins);
  EXPECT_EQ(tradeServer().logins.last().status, 0);
  EXPECT_TRUE(tradeServer().protocolErrors.isEmpty()) << tradeServer().protocolErrors.join(u'|').toStdString();
}

// An order sent into a stalled path (the broker neither reads nor writes,
// what the client sends waits in the broker's system) is answered "unknown"
// at its time-out, and its connection goes with that answer, reset, so that
// the order can never be taken later, not even when the path comes back:
// the reset reaches the broker's system while the order waits there unread,
// and the stall, lifted, drops a reset connection with what it held, as a
// partition's reset loses it (after an orderly close the broker would read
// the order). The socket comes back by itself and the open orders are read
// again.
TEST_F(TradeSocketLivenessFlowTest, AnOrderGivenUpTakesItsConnectionAndNeverReachesTheBrokerAfterItsAnswer) {
  ASSERT_NO_FATAL_FAILURE(openConnectedBuy());
  const qsizetype taken = tradeServer().orders.size();
  const qint64 stalled = openTradeConnection();
  broker().setSocketFaults(SocketKind::Trade, {.stalled = true});
  // Closed, or ended by the client as the broker's system knows.
  const auto ended = [&] {
    const SocketConnection* c = broker().connection(stalled);
    return !c || !c->isOpen() || c->peerEnded();
  };

  const qint64 sentAt = clock->nowMs();
  submitAndConfirm(form.buy);  // at the last price, below the ask: it would stay open
  ASSERT_TRUE(waitUntil([&] { return toast.texts.contains(OrderAnswer::unknownText()); }, kRealBoundMs))
      << toast.texts.join(u'|').toStdString();
  const qint64 answeredAt = clock->nowMs();
  EXPECT_GE(answeredAt - sentAt, PendingReplies::kDefaultTimeoutMs);
  ASSERT_TRUE(waitUntil(ended)) << "the connection goes with the answer";
  EXPECT_LE(clock->nowMs() - answeredAt, 1000) << "at once, not at a later heartbeat's time-out";
  EXPECT_EQ(tradeServer().orders.size(), taken) << "the stalled broker read the order";
  EXPECT_FALSE(form.buy->logic()->state()->tradeNumVC->text().isEmpty()) << "the form keeps the order";

  // The path comes back: what waited on the reset connection is never read,
  // and the new connection logs in.
  broker().setSocketFaults(SocketKind::Trade, {});
  ASSERT_TRUE(waitUntil([&] { return networkTitle() == kShownConnected; }, kRealBoundMs));
  EXPECT_TRUE(waitUntil([&] { return closedAt.contains(stalled); })) << "the stalled connection ends once lifted";
  const int readsWhenBack = restCalls(kOpenOrdersPath);
  EXPECT_TRUE(waitUntil([&] { return restCalls(kOpenOrdersPath) > readsWhenBack; }, kRealBoundMs))
      << "the open orders read again after the reconnection";

  // A sentinel order goes through; the one given up never did.
  submitAndConfirm(form.buy);
  ASSERT_TRUE(waitUntil([&] { return toast.texts.contains(QStringLiteral("委托请求成功")); }, kRealBoundMs))
      << toast.texts.join(u'|').toStdString();
  EXPECT_EQ(tradeServer().orders.size(), taken + 1) << "the order answered \"unknown\" reached the broker";
  EXPECT_TRUE(listsOpenOrder(openOrders, form.security->code));
  EXPECT_TRUE(tradeServer().protocolErrors.isEmpty()) << tradeServer().protocolErrors.join(u'|').toStdString();
}

// The broker's acceptance of an order is already on its way when the
// order's time-out falls due (in the client's buffers, not read yet): the
// customer is told "unknown", then that the order was accepted after all,
// and the open orders list shows it.
TEST_F(TradeSocketLivenessFlowTest, AnAcceptanceArrivingAsTheOrderIsGivenUpIsShownAndListed) {
  ASSERT_NO_FATAL_FAILURE(openConnectedBuy());
  tradeServer().holdReplies(true);

  submitAndConfirm(form.buy);
  ASSERT_EQ(SocketManager::instance().pendingReplies(), 1) << "sent by the confirm tap";
  // Due a millisecond before the order's time-out, in the same step of the
  // clock: the reply reaches the client's buffers and nothing reads it
  // before the time-out.
  Seams::clock().singleShot(&context, PendingReplies::kDefaultTimeoutMs - 1, [&] {
    tradeServer().holdReplies(false);
    EXPECT_EQ(tradeServer().releaseReplies(), 1);
    for (SocketConnection* connection : broker().openConnections(SocketKind::Trade))
      if (auto* socket = connection->findChild<QTcpSocket*>()) socket->flush();
  });
  const QString late = TradeReply::lateAcceptanceText(ST_OP_ORDER);
  ASSERT_TRUE(waitUntil([&] { return toast.texts.contains(late); }, kRealBoundMs))
      << toast.texts.join(u'|').toStdString();
  const qsizetype unknownAt = toast.texts.indexOf(OrderAnswer::unknownText());
  EXPECT_TRUE(unknownAt >= 0 && unknownAt < toast.texts.indexOf(late)) << toast.texts.join(u'|').toStdString();
  EXPECT_TRUE(listsOpenOrder(openOrders, form.security->code));
  ASSERT_TRUE(waitUntil([&] { return networkTitle() == kShownConnected; }, kRealBoundMs));
}

}  // namespace
