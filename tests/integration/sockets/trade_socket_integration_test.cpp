/*
 * Tests the trade socket against the in-process broker at two levels. The first group owns a bare
 * manager: its traffic is real but its time is a fake clock, so a test waits until the broker or
 * the manager has reached a state and only then advances the clock to the next heartbeat, time-out
 * or retry. The second group works through the signed-in window and the application's shared
 * managers, takes the broker's sockets away and brings them back, and checks what the customer
 * sees and what the broker received.
 */
#include "integration/market_fill_price.h"
#include "integration/trade_form_flow_fixture.h"
#include "pages/trade/pc/trade_stock/order_answer.h"
#include "support/broker_fixture.h"
#include "support/event_loop_wait.h"
#include "support/fakes/fake_clock.h"
#include "support/fakes/fake_loading_overlay.h"
#include "support/fakes/fake_navigator.h"
#include "support/fakes/fake_toast.h"
#include "utils/http/fake_session_end.h"

#include "common/server_addresses.h"
#include "services/protobuf/trade_message.pb.h"
#include "trade/trade_server.h"
#include "trade/trade_sessions.h"
#include "utils/common/decimal_text.h"
#include "utils/eventbus/socket_pushes.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"
#include "utils/socket/socket_manager.h"
#include "utils/socket/stock_cancel_order_send_data.h"
#include "utils/socket/stock_order_send_data.h"
#include "utils/socket/trade_frame_rules.h"
#include "utils/socket/trade_reply.h"

namespace {

using Status = SocketManager::ConnectStatusEnum;

// Starts each test with a manager that is not yet connected, for user 1234 with a token the broker
// knows. Toasts, the loading overlay, navigation and the session's end are fakes, and the tests
// read what those recorded.
class TradeSocketIntegrationTest : public BrokerFixture {
 protected:
  void SetUp() override {
    BrokerFixture::SetUp();
    if (IsSkipped()) return;
    // The broker and the preferences must hold the same token and user id. Removing the token on
    // the broker's side alone is how a later test gets its login refused.
    broker().component<TradeSessions>().add("session-token", 1234);
    SharedPrefs::setString(PrefKeys::kToken, "session-token");
    SharedPrefs::setInt(PrefKeys::kUserId, 1234);
    SharedPrefs::setBool(PrefKeys::kEmailLogin, true);
    ServerAddresses addresses = ServerAddresses::current();
    addresses.tradeSocketHost = "127.0.0.1";
    addresses.tradeSocketPort = ports().trade;
    ServerAddresses::set(addresses);
    SocketManager::Options options;
    // One beat a second, so a test gets one heartbeat for each 1000 ms it advances the clock.
    options.heartbeatMs = 1000;
    manager = std::make_unique<SocketManager>(options);
    sessionEnd.onTrade = [this] { manager->endSession(); };
  }

  void TearDown() override {
    // Destroyed while the broker still runs, so that the client does not take the broker's
    // shutdown for a lost connection and start retrying.
    manager.reset();
    BrokerFixture::TearDown();
  }

  TradeServer& server() { return broker().component<TradeServer>(); }

  // Needs both sides: the server records a login before the client has its answer, and the running
  // heartbeat shows that the client accepted it. Refused logins count too, so after three refusals
  // the first accepted one is loggedIn(4).
  bool loggedIn(int logins = 1) {
    return waitUntil([&] { return server().logins.size() >= logins && manager->heartbeatRunning(); });
  }

  static StockOrderInfo order(qint64 stockId) {
    StockOrderInfo info;
    info.stockId = stockId;
    info.unitId = 5;
    info.orderQty = 100;
    info.orderPrice = 10.5;
    info.userId = info.operatorNo = 1234;
    return info;
  }

  FakeClock clock;
  FakeToast toast;
  FakeLoadingOverlay loading;
  FakeNavigator navigator;
  FakeSessionEnd sessionEnd;  // a session's end ends this manager's session
  std::unique_ptr<SocketManager> manager;
};

TEST_F(TradeSocketIntegrationTest, LoginIsAcceptedAndHeartbeatsArriveWithValidFrames) {
  manager->connect();
  ASSERT_TRUE(loggedIn());
  EXPECT_EQ(server().logins[0].clientId, 1234);
  EXPECT_TRUE(server().logins[0].tokenKnown);
  EXPECT_EQ(server().logins[0].status, 0);
  clock.advance(1000);
  clock.advance(1000);
  ASSERT_TRUE(waitUntil([&] { return server().heartbeats == 2; }));
  EXPECT_TRUE(server().protocolErrors.isEmpty()) << server().protocolErrors.join("; ").toStdString();
}

TEST_F(TradeSocketIntegrationTest, OrderAndCancelRepliesReachTheirHandlers) {
  manager->connect();
  ASSERT_TRUE(loggedIn());
  std::optional<OrderResult> orderResult;
  std::optional<OrderResult> cancelResult;
  QObject page;
  server().setOrderReply(0, "");
  // The order and the cancel go out back to back, with no wait between them, so both can be
  // pending at once. The message ids compared below prove that each handler got the reply to its
  // own request.
  manager->sendMessage(StockOrderSendData(order(700)), &page,
                       [&](const TradeReply& reply) { orderResult = reply.orderResult(); });
  manager->sendMessage(StockCancelOrderSendData({1234, 987}), &page,
                       [&](const TradeReply& reply) { cancelResult = reply.orderResult(); });
  ASSERT_TRUE(waitUntil([&] { return orderResult && cancelResult; }));
  ASSERT_EQ(server().orders.size(), 1);
  ASSERT_EQ(server().cancels.size(), 1);
  EXPECT_EQ(orderResult->msgId, server().orders[0].msgid());
  EXPECT_EQ(cancelResult->msgId, server().cancels[0].msgid());
  EXPECT_EQ(cancelResult->orderId, 987);
  EXPECT_EQ(server().orders[0].stockid(), 700);
  EXPECT_TRUE(server().protocolErrors.isEmpty()) << server().protocolErrors.join("; ").toStdString();
}

TEST_F(TradeSocketIntegrationTest, RefusedOrderCarriesTheServersMessage) {
  manager->connect();
  ASSERT_TRUE(loggedIn());
  server().setOrderReply(3001, "可用资金不足");
  std::optional<OrderResult> result;
  manager->sendMessage(StockOrderSendData(order(1)), nullptr,
                       [&](const TradeReply& reply) { result = reply.orderResult(); });
  ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
  EXPECT_EQ(result->errorCode, 3001);
  EXPECT_EQ(result->errorMsg, QString::fromUtf8("可用资金不足"));
}

TEST_F(TradeSocketIntegrationTest, SplitRepliesAreReassembled) {
  // Set before connecting, so that it is in force from the login on and not just for the order.
  server().setSplitRepliesAt(7);
  manager->connect();
  ASSERT_TRUE(loggedIn());
  bool answered = false;
  manager->sendMessage(StockOrderSendData(order(1)), nullptr, [&](const TradeReply& reply) { answered = reply.ok(); });
  ASSERT_TRUE(waitUntil([&] { return answered; }));
}

TEST_F(TradeSocketIntegrationTest, PushesTurnIntoDebouncedEvents) {
  QObject context;
  int orders = 0;
  int positions = 0;
  SocketPushes::on(&context, SocketPushes::Push::kOrderRefresh, [&] { ++orders; });
  SocketPushes::on(&context, SocketPushes::Push::kPositionRefresh, [&] { ++positions; });
  manager->connect();
  ASSERT_TRUE(loggedIn());
  OrderInfo info;
  info.set_ordertype(7);
  // Several frames in one chunk.
  server().writeRaw(TradeServer::frame(ST_MSG_POSITION, 0) + TradeServer::frame(ST_MSG_POSITION, 0) +
                    TradeServer::frame(ST_MSG_ORDER, 0, QByteArray::fromStdString(info.SerializeAsString())));
  ASSERT_TRUE(waitUntil([&] { return !toast.texts.isEmpty(); }));
  EXPECT_EQ(toast.texts, QStringList{QString::fromUtf8("持仓已被管理员平仓")});
  // The toast comes at once, but the refresh events wait a full 1000 ms: nothing at 999, then one
  // of each at 1000. The two position frames end up as a single event.
  clock.advance(999);
  drainEvents();
  EXPECT_EQ(orders + positions, 0);
  clock.advance(1);
  ASSERT_TRUE(waitUntil([&] { return orders == 1 && positions == 1; }));
}

TEST_F(TradeSocketIntegrationTest, NetworkFailureStatusesReconnectWithANewLogin) {
  manager->connect();
  ASSERT_TRUE(loggedIn());
  int expectedLogins = 1;
  for (quint8 status : {1, 2, 4}) {
    // Holding the connection this long clears the back-off, so each status counts as a first
    // failure and is retried at once. Without it the second round would wait for a delay that
    // nobody advances the clock through, and loggedIn would time out.
    clock.advance(ReconnectingLink::kStableMs);  // each connection held before the server asks for a new one
    server().push(ST_MSG_ASSET, {}, status);
    ++expectedLogins;
    ASSERT_TRUE(loggedIn(expectedLogins)) << int(status);
    EXPECT_EQ(recorder().connections(SocketKind::Trade).size(), expectedLogins);
  }
  EXPECT_EQ(toast.texts.size(), 3);
  // Each request for a new connection is the back-off's first failure (the
  // next attempt goes at once), forgotten once the new connection holds.
  EXPECT_EQ(manager->backoff().failures(), 1);
  clock.advance(ReconnectingLink::kStableMs);
  EXPECT_EQ(manager->backoff().failures(), 0);
}

TEST_F(TradeSocketIntegrationTest, ExpiredLoginRunsTheSignOutSequence) {
  manager->connect();
  ASSERT_TRUE(loggedIn());
  QObject context;
  int loginOuts = 0;
  SocketPushes::on(&context, SocketPushes::Push::kLoginOutRefresh, [&] { ++loginOuts; });
  navigator.openOverlays = 1;
  // Status 3 ends the session, unlike 1, 2 and 4 in the test above, which only ask for a new
  // connection.
  server().push(SYS_HEART_BEAT, {}, 3);
  ASSERT_TRUE(waitUntil([&] { return loginOuts == 1; }));
  EXPECT_EQ(toast.texts, QStringList{TradeFrameRules::kLoginExpired});
  EXPECT_EQ(manager->connectStatus(), Status::close);
  // The default of true makes a missing key fail the check: the sign-out must have stored false.
  EXPECT_FALSE(SharedPrefs::getBool(PrefKeys::kEmailLogin, true));
  EXPECT_EQ(sessionEnd.calls, (QStringList{"endTradeSession", "endQuoteSession"}));
  EXPECT_EQ(navigator.calls, QStringList{"replace:/login"});
  EXPECT_TRUE(waitUntil([&] { return broker().openConnections(SocketKind::Trade).isEmpty(); }));
}

TEST_F(TradeSocketIntegrationTest, ServerCloseFailsThePendingOrderAndTheSocketComesBackByItself) {
  manager->connect();
  ASSERT_TRUE(loggedIn());
  std::optional<TradeReply> failed;
  // The server takes the order but does not answer it, which leaves it pending when the connection
  // closes. Answers are switched on again before the close, so that the next login and order get
  // theirs.
  server().setSilent(true);
  manager->sendMessage(StockOrderSendData(order(1)), nullptr, [&](const TradeReply& reply) { failed = reply; });
  ASSERT_TRUE(waitUntil([&] { return server().orders.size() == 1; }));
  server().setSilent(false);
  server().closeAll();
  ASSERT_TRUE(waitUntil([&] { return failed.has_value(); }));
  EXPECT_EQ(failed->failure, TradeReply::Failure::Closed);
  ASSERT_TRUE(loggedIn(2));
  EXPECT_EQ(server().orders.size(), 1);  // never resent
  std::optional<OrderResult> answered;
  manager->sendMessage(StockOrderSendData(order(1)), nullptr,
                       [&](const TradeReply& reply) { answered = reply.orderResult(); });
  ASSERT_TRUE(waitUntil([&] { return answered.has_value(); }));
  // The unanswered order and the new one; a resend would make it three.
  EXPECT_EQ(server().orders.size(), 2);
}

// The broker forgot the session's token while its sockets were away: the
// login on the way back is refused and the session ends as any expiry
// does, with nothing tried again.
TEST_F(TradeSocketIntegrationTest, ATokenTheServerNoLongerKnowsEndsTheSessionOnTheWayBack) {
  manager->connect();
  ASSERT_TRUE(loggedIn());
  broker().refuseSockets();
  // A scheduled attempt means the immediate retry has failed as well and the manager is waiting on
  // the fake clock. The token can now be removed with no login under way that might still be
  // accepted.
  ASSERT_TRUE(waitUntil([&] { return manager->connectScheduled(); }));
  broker().component<TradeSessions>().remove("session-token");
  ASSERT_TRUE(broker().acceptSockets());
  // The longest delay the back-off can give, so the pending attempt falls due however many
  // failures came before it.
  clock.advance(ReconnectBackoff::kMaxDelayMs);
  ASSERT_TRUE(waitUntil([&] { return !sessionEnd.calls.isEmpty(); }));
  EXPECT_EQ(server().logins.size(), 2);
  EXPECT_FALSE(server().logins.last().tokenKnown);
  EXPECT_EQ(toast.texts, QStringList{TradeFrameRules::kLoginExpired});
  EXPECT_EQ(sessionEnd.calls, (QStringList{"endTradeSession", "endQuoteSession"}));
  EXPECT_EQ(navigator.calls, QStringList{"replace:/login"});
  EXPECT_EQ(manager->connectStatus(), Status::close);
  EXPECT_FALSE(manager->connectScheduled());
  // An ended session is not an outage: the socket is closed on purpose, while a manager that is
  // still retrying reports itself down.
  EXPECT_FALSE(manager->isDown());
}

TEST_F(TradeSocketIntegrationTest, LoginRejectingServerIsRetriedWithBackoff) {
  server().setLoginStatus(1);
  manager->connect();
  // Rejected once: the first retry goes at once.
  ASSERT_TRUE(waitUntil([&] { return server().logins.size() == 2; }));
  // Rejected again: the next waits 1 s, then 2 s.
  ASSERT_TRUE(waitUntil([&] { return manager->connectScheduled(); }));
  drainEvents();
  EXPECT_EQ(server().logins.size(), 2);
  clock.advance(1000);
  // The retry must already be scheduled before the clock moves, otherwise the time advanced would
  // not count towards its delay.
  ASSERT_TRUE(waitUntil([&] { return server().logins.size() == 3 && manager->connectScheduled(); }));
  clock.advance(1999);
  drainEvents();
  EXPECT_EQ(server().logins.size(), 3);
  // Lifted 1 ms before the retry is due, so the fourth login is the first one accepted: 1999 + 1
  // completes the 2 s delay.
  server().setLoginStatus(std::nullopt);
  clock.advance(1);
  ASSERT_TRUE(loggedIn(4));
  EXPECT_EQ(manager->backoff().failures(), 3) << "until the connection has held";
  clock.advance(ReconnectingLink::kStableMs);
  EXPECT_EQ(manager->backoff().failures(), 0);
}

// A hung broker takes the trade connection and leaves its login unanswered:
// the login is given up after the reply time-out and tried again on a new
// connection with the back-off, the socket down throughout; once the broker
// answers, the socket logs in and orders go again.
TEST_F(TradeSocketIntegrationTest, ALoginTheBrokerLeavesUnansweredIsGivenUpAndTriedAgain) {
  // Read from the recorder, because the hung broker does not pass these logins on to the trade
  // server, whose own list stays empty. Bytes received on a connection are the sign that its login
  // was sent.
  const auto connections = [&] { return recorder().connections(SocketKind::Trade); };
  const auto loginSentOn = [&](int index) {
    return connections().size() > index && !connections()[index].received.isEmpty();
  };
  broker().setSocketFaults(SocketKind::Trade, {.unanswered = true});
  manager->connect();
  // The reply time-out runs from the sending of the login, so the clock may not move before the
  // login has gone out.
  ASSERT_TRUE(waitUntil([&] { return loginSentOn(0); }));
  EXPECT_TRUE(manager->isDown());
  clock.advance(PendingReplies::kDefaultTimeoutMs - 1);
  drainEvents();
  EXPECT_EQ(connections().size(), 1);
  clock.advance(1);
  ASSERT_TRUE(waitUntil([&] { return loginSentOn(1) && connections()[0].closed; })) << "given up: at once again";
  clock.advance(PendingReplies::kDefaultTimeoutMs);
  ASSERT_TRUE(waitUntil([&] { return manager->connectScheduled() && connections()[1].closed; }));
  // The second failure in a row is the first one with a delay. The equality also shows that no
  // earlier timer, such as a left-over reply time-out, is still waiting.
  EXPECT_EQ(clock.nextDueMs() - clock.nowMs(), ReconnectBackoff::kFirstDelayMs);
  EXPECT_TRUE(manager->isDown());

  broker().setSocketFaults(SocketKind::Trade, {});
  clock.advance(ReconnectBackoff::kFirstDelayMs);
  ASSERT_TRUE(loggedIn());
  EXPECT_FALSE(manager->isDown());
  EXPECT_EQ(server().logins.size(), 1) << "the logins given up were never handled";
  // Two connections given up and the one that logged in.
  EXPECT_EQ(connections().size(), 3);
  std::optional<OrderResult> answered;
  manager->sendMessage(StockOrderSendData(order(1)), nullptr,
                       [&](const TradeReply& reply) { answered = reply.orderResult(); });
  ASSERT_TRUE(waitUntil([&] { return answered.has_value(); }));
  EXPECT_EQ(server().orders.size(), 1);
}

// --- Through the real window ---

const QString kConnected = QStringLiteral("已连接");
const QString kNetworkError = QStringLiteral("网络异常");

// The broker's trade and quote sockets go away for a while and come back,
// with a customer signed in to the real window, as the broker's socket
// outage control makes them (its books and sessions kept).
class SocketOutageFlowTest : public TradeFormFlowTest {
 protected:
  // Both sockets lost and each with its next attempt waiting.
  bool bothRetrying() {
    // These are the shared managers the window itself uses, not one owned by the test. Waiting for
    // both matters because the two sockets notice the outage independently, and a test should go
    // on only when neither has an attempt under way.
    return waitUntil(
        [&] { return SocketManager::instance().connectScheduled() && MQSocketManager::instance().connectScheduled(); });
  }
};

// Meanwhile the indicator says so and an order is answered at once; once
// the broker is back, the quotes move again and an order fills, without a
// new sign-in.
TEST_F(SocketOutageFlowTest, TheWindowShowsTheOutageAndGoesOnWhenTheBrokerIsBack) {
  const auto [trade, buy, security] = openBuyOfFreshStock();
  // A fatal assertion inside the helper returns only from the helper, so the test has to stop here
  // itself before it uses the pointers.
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(waitUntil([&] { return networkTitle() == kConnected; }));
  // Baselines from before the outage: the later checks expect one more socket login, one more
  // order and no further sign-in over HTTP.
  const int signIns = restCalls(LoginPaths::kLogin);
  const qsizetype logins = tradeServer().logins.size();

  broker().refuseSockets();
  ASSERT_TRUE(waitUntil([&] { return networkTitle() == kNetworkError; }));

  TradeBuyState* s = buy->logic()->state();
  const qsizetype orders = tradeServer().orders.size();
  submitAndConfirm(buy);
  ASSERT_TRUE(toasted(TradeReply::disconnectedText())) << toast.texts.join(u'|').toStdString();
  EXPECT_TRUE(waitUntil([&] { return !loading.showing; })) << "nothing hangs";
  EXPECT_FALSE(s->tradeNumVC->text().isEmpty()) << "the form keeps the order";
  ASSERT_TRUE(bothRetrying());
  EXPECT_EQ(networkTitle(), kNetworkError);

  ASSERT_TRUE(broker().acceptSockets());
  ASSERT_TRUE(waitUntil([&] { return networkTitle() == kConnected; }));
  ASSERT_EQ(tradeServer().logins.size(), logins + 1);
  EXPECT_EQ(tradeServer().logins.last().status, 0);

  const QString index = QStringLiteral("000001_XSHG");
  quotes->setClose(index, 3000);
  // A result above zero means the new quote connection holds a subscription for the index; with
  // none, the wait for the bar's text below could not succeed.
  ASSERT_GT(quotes->push(index, 3111.5), 0) << "the index keys were subscribed again";
  EXPECT_TRUE(waitUntil([&] { return indexBarTexts().value(0).contains(QStringLiteral("3111.50")); }))
      << indexBarTexts().join(u'|').toStdString();

  const qint64 quantity = s->changeModel->minValue;
  // Asked of the broker's book only now, after the outage, so that the price fits the current
  // offers. The order has to fill completely, because the check that follows looks for a position
  // and not for an open order.
  const double ask = wholeFillBuyPrice(broker(), *security, quantity);
  ASSERT_GT(ask, 0);
  s->tradePriceVC->setText(DecimalText::fixed(ask, 3));
  buy->logic()->numberChange(QString::number(quantity));
  submitAndConfirm(buy);
  ASSERT_TRUE(toasted(QStringLiteral("委托请求成功"))) << toast.texts.join(u'|').toStdString();
  EXPECT_TRUE(waitUntil([&] { return st().positionMap.contains(security->innerCode); }));
  EXPECT_EQ(tradeServer().orders.size(), orders + 1) << "the order of the outage never arrived";
  EXPECT_EQ(restCalls(LoginPaths::kLogin), signIns);
  EXPECT_FALSE(navigator.calls.contains(QStringLiteral("replace:/login")));
  EXPECT_TRUE(tradeServer().protocolErrors.isEmpty()) << tradeServer().protocolErrors.join(u'|').toStdString();
}

// The broker takes an order and the outage cuts it off from its answer: the
// order may stand, so the form says its outcome is unknown rather than that
// it failed (a customer told it failed sends it again), keeps what was typed
// and reloads the open orders, which list it.
TEST_F(SocketOutageFlowTest, AnOrderCutOffFromItsAnswerIsOfUnknownOutcome) {
  const auto [trade, buy, security] = openBuyOfFreshStock();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(waitUntil([&] { return networkTitle() == kConnected; }));
  // The number the next order will have, taken before submitting: with no orders so far it is 1.
  // The dropped reply must be armed for it beforehand, or the answer could arrive before the
  // outage.
  const int taken = int(tradeServer().orders.size()) + 1;
  tradeServer().dropReply(TradeServer::Request::Order, taken);
  submitAndConfirm(buy);  // at the last price, below the ask: it stays open
  // The outage may start only once the broker has the order. Cut off earlier, the order might not
  // have arrived at all, and the open orders would not list it.
  ASSERT_TRUE(waitUntil([&] { return tradeServer().orders.size() == taken; }));

  broker().refuseSockets();
  ASSERT_TRUE(toasted(OrderAnswer::unknownText())) << toast.texts.join(u'|').toStdString();
  EXPECT_FALSE(toast.texts.contains(TradeReply::failureText())) << toast.texts.join(u'|').toStdString();
  EXPECT_TRUE(waitUntil([&] { return !loading.showing; }));
  EXPECT_FALSE(buy->logic()->state()->tradeNumVC->text().isEmpty()) << "the form keeps the order";
  TradeOrderListPage* open = orders(trade);
  ASSERT_NE(open, nullptr);
  // Checked while the sockets are still refused, so the reloaded list cannot depend on the trade
  // socket being back.
  EXPECT_TRUE(listsOpenOrder(open, security->code));
  ASSERT_TRUE(broker().acceptSockets());
  ASSERT_TRUE(waitUntil([&] { return networkTitle() == kConnected; }));
  EXPECT_EQ(tradeServer().orders.size(), taken) << "never sent again";
}

// The broker forgot the session's token while its sockets were away: the
// trade login on the way back is refused, and the session ends as an
// expired login ends it, with no socket left trying.
TEST_F(SocketOutageFlowTest, ATokenTheBrokerForgotMeanwhileEndsTheSessionOnTheWayBack) {
  openSignedIn();
  ASSERT_FALSE(HasFatalFailure());
  broker().refuseSockets();
  ASSERT_TRUE(bothRetrying());
  // Removed while both sockets wait for their next attempt and before the broker accepts again, so
  // the first login on the way back already meets the missing token.
  broker().component<TradeSessions>().remove(SharedPrefs::getString(PrefKeys::kToken));
  ASSERT_TRUE(broker().acceptSockets());

  ASSERT_TRUE(waitUntil([&] { return navigator.calls.contains(QStringLiteral("replace:/login")); }))
      << toast.texts.join(u'|').toStdString();
  EXPECT_TRUE(toast.texts.contains(TradeFrameRules::kLoginExpired));
  EXPECT_FALSE(tradeServer().logins.last().tokenKnown);
  EXPECT_TRUE(waitUntil([&] {
    return broker().openConnections(SocketKind::Trade).isEmpty() &&
           broker().openConnections(SocketKind::Quote).isEmpty();
  }));
  // A retry is either waiting for its delay or already connecting, so both states have to be ruled
  // out for each socket.
  EXPECT_FALSE(SocketManager::instance().connectScheduled() || SocketManager::instance().attemptInFlight());
  EXPECT_FALSE(MQSocketManager::instance().connectScheduled() || MQSocketManager::instance().attemptInFlight());
}

}  // namespace
