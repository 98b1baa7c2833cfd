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
#include "utils/eventbus/socket_pushes.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"
#include "utils/socket/socket_manager.h"
#include "utils/socket/stock_cancel_order_send_data.h"
#include "utils/socket/stock_order_send_data.h"
#include "utils/socket/trade_frame_rules.h"

namespace {

using Status = SocketManager::ConnectStatusEnum;

class TradeSocketIntegrationTest : public BrokerFixture {
 protected:
  void SetUp() override {
    BrokerFixture::SetUp();
    if (IsSkipped()) return;
    broker().component<TradeSessions>().add("session-token", 1234);
    SharedPrefs::setString(PrefKeys::kToken, "session-token");
    SharedPrefs::setInt(PrefKeys::kUserId, 1234);
    SharedPrefs::setBool(PrefKeys::kEmailLogin, true);
    ServerAddresses addresses = ServerAddresses::current();
    addresses.tradeSocketHost = "127.0.0.1";
    addresses.tradeSocketPort = ports().trade;
    ServerAddresses::set(addresses);
    SocketManager::Options options;
    options.heartbeatMs = 1000;
    manager = std::make_unique<SocketManager>(options);
    sessionEnd.onTrade = [this] { manager->endSession(); };
  }

  void TearDown() override {
    manager.reset();
    BrokerFixture::TearDown();
  }

  TradeServer& server() { return broker().component<TradeServer>(); }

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
    server().push(ST_MSG_ASSET, {}, status);
    ++expectedLogins;
    ASSERT_TRUE(loggedIn(expectedLogins)) << int(status);
    EXPECT_EQ(recorder().connections(SocketKind::Trade).size(), expectedLogins);
  }
  EXPECT_EQ(toast.texts.size(), 3);
  EXPECT_EQ(manager->backoff().failures(), 0);  // every new login was accepted
}

TEST_F(TradeSocketIntegrationTest, ExpiredLoginRunsTheSignOutSequence) {
  manager->connect();
  ASSERT_TRUE(loggedIn());
  QObject context;
  int loginOuts = 0;
  SocketPushes::on(&context, SocketPushes::Push::kLoginOutRefresh, [&] { ++loginOuts; });
  navigator.openOverlays = 1;
  server().push(SYS_HEART_BEAT, {}, 3);
  ASSERT_TRUE(waitUntil([&] { return loginOuts == 1; }));
  EXPECT_EQ(toast.texts, QStringList{TradeFrameRules::kLoginExpired});
  EXPECT_EQ(manager->connectStatus(), Status::close);
  EXPECT_FALSE(SharedPrefs::getBool(PrefKeys::kEmailLogin, true));
  EXPECT_EQ(sessionEnd.calls, (QStringList{"endTradeSession", "endQuoteSession"}));
  EXPECT_EQ(navigator.calls, QStringList{"replace:/login"});
  EXPECT_TRUE(waitUntil([&] { return broker().openConnections(SocketKind::Trade).isEmpty(); }));
}

TEST_F(TradeSocketIntegrationTest, ServerCloseClosesTheSocketAndTheNextSendReconnects) {
  manager->connect();
  ASSERT_TRUE(loggedIn());
  std::optional<TradeReply> failed;
  server().setSilent(true);
  manager->sendMessage(StockOrderSendData(order(1)), nullptr, [&](const TradeReply& reply) { failed = reply; });
  ASSERT_TRUE(waitUntil([&] { return server().orders.size() == 1; }));
  server().closeAll();
  ASSERT_TRUE(waitUntil([&] { return manager->connectStatus() == Status::close && failed.has_value(); }));
  EXPECT_EQ(failed->failure, TradeReply::Failure::Closed);
  EXPECT_FALSE(manager->heartbeatRunning());
  server().setSilent(false);
  std::optional<TradeReply> dropped;
  manager->sendMessage(StockOrderSendData(order(1)), nullptr, [&](const TradeReply& reply) { dropped = reply; });
  ASSERT_TRUE(loggedIn(2));
  ASSERT_TRUE(waitUntil([&] { return dropped.has_value(); }));
  EXPECT_EQ(dropped->failure, TradeReply::Failure::Dropped);
  EXPECT_EQ(server().orders.size(), 1);  // never resent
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
  ASSERT_TRUE(waitUntil([&] { return server().logins.size() == 3 && manager->connectScheduled(); }));
  clock.advance(1999);
  drainEvents();
  EXPECT_EQ(server().logins.size(), 3);
  server().setLoginStatus(std::nullopt);
  clock.advance(1);
  ASSERT_TRUE(loggedIn(4));
  EXPECT_EQ(manager->backoff().failures(), 0);
}

}  // namespace
