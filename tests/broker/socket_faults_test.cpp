#include "broker/trade/trade_test_client.h"
#include "support/broker_fixture.h"
#include "support/event_loop_wait.h"

#include "services/protobuf/trade_message.pb.h"
#include "trade/trade_server.h"
#include "trade/trade_sessions.h"

#include <memory>

// The faults the broker makes on its trade and quote connections, seen from
// a bare client.
namespace {

class SocketFaultsTest : public BrokerFixture {
 protected:
  void SetUp() override {
    BrokerFixture::SetUp();
    if (IsSkipped()) return;
    broker().component<TradeSessions>().add("tk", 1234);
  }

  TradeServer& server() { return broker().component<TradeServer>(); }

  // A client connected to the trade socket, its connection's id known.
  std::unique_ptr<TradeTestClient> connectTrade(qint64* id) {
    auto client = std::make_unique<TradeTestClient>();
    const int before = int(recorder().connections(SocketKind::Trade).size());
    EXPECT_TRUE(client->connectTo(ports().trade));
    const auto accepted = recorder().waitForConnection(SocketKind::Trade, before);
    EXPECT_TRUE(accepted);
    *id = accepted.value_or(0);
    return client;
  }

  // `client` sent `bytes` and the broker read them: had it handled them, it
  // would have done so in the same turn.
  void sendAndSeeRead(TradeTestClient& client, qint64 id, const QByteArray& bytes) {
    const qsizetype before = recorder().connection(id)->received.size();
    client.send(bytes);
    ASSERT_TRUE(recorder().waitForBytes(id, before + bytes.size()));
  }
};

// A hung server: connections are taken, logins are read and never answered,
// on a connection open before the fault and on one accepted during it; once
// the fault is lifted, the login still waiting is answered (late), and the
// one whose client gave up meanwhile never reaches the server.
TEST_F(SocketFaultsTest, AHungTradeSocketLeavesLoginsUnansweredUntilItAnswersAgain) {
  qint64 openId = 0;
  auto open = connectTrade(&openId);
  broker().setSocketFaults(SocketKind::Trade, SocketFaults{.unanswered = true});
  EXPECT_TRUE(broker().socketFaults(SocketKind::Trade).unanswered);
  qint64 laterId = 0;
  auto later = connectTrade(&laterId);

  const QByteArray login = TradeTestClient::loginFrame(1234, "tk");
  sendAndSeeRead(*open, openId, login);
  sendAndSeeRead(*later, laterId, login);
  EXPECT_TRUE(server().logins.isEmpty()) << "a hung server handles nothing";
  EXPECT_EQ(broker().openConnections(SocketKind::Trade).size(), 2) << "and keeps its connections";

  later->socket.abort();  // that client gives up
  ASSERT_TRUE(recorder().waitForClose(laterId));
  broker().setSocketFaults(SocketKind::Trade, SocketFaults{});
  const auto answered = open->await(1);
  ASSERT_EQ(answered.size(), 1);
  EXPECT_EQ(answered[0].type, SYS_OP_INIT);
  EXPECT_EQ(answered[0].status, 0);
  ASSERT_EQ(server().logins.size(), 1);
  EXPECT_EQ(server().logins[0].connection, openId);

  EXPECT_EQ(open->login(1234, "tk"), 0) << "answered at once again";
  EXPECT_TRUE(server().protocolErrors.isEmpty()) << server().protocolErrors.join("; ").toStdString();
}

// Orders on a connection logged in before the server hung wait unanswered
// with it, and are handled in the order they came once it answers again.
TEST_F(SocketFaultsTest, AHungTradeSocketLeavesOrdersOfALoggedInConnectionUnanswered) {
  qint64 id = 0;
  auto client = connectTrade(&id);
  ASSERT_EQ(client->login(1234, "tk"), 0);
  server().setOrderReply(0, "");
  broker().setSocketFaults(SocketKind::Trade, SocketFaults{.unanswered = true});
  OrderReq order;
  order.set_msgid(71);
  order.set_unitid(1234);
  order.set_stockid(700);
  order.set_orderqty(100);
  order.set_pricetype(2);
  order.set_orderprice(10.5);
  order.set_operatorno(1234);
  order.set_ordertype(5);
  order.set_trademode(1);
  order.set_userid(1234);
  const QByteArray first = TradeTestClient::frameOf(ST_OP_ORDER, order);
  order.set_msgid(72);
  sendAndSeeRead(*client, id, first + TradeTestClient::frameOf(ST_OP_ORDER, order));
  EXPECT_TRUE(server().orders.isEmpty());

  broker().setSocketFaults(SocketKind::Trade, SocketFaults{});
  const auto second = client->awaitReply(72);
  ASSERT_TRUE(second);
  ASSERT_EQ(server().orders.size(), 2);
  EXPECT_EQ(server().orders[0].msgid(), 71);
  EXPECT_EQ(server().orders[1].msgid(), 72);
}

// What a hung connection keeps is bounded: a client that goes on sending
// past it is dropped.
TEST_F(SocketFaultsTest, AHungConnectionSentMoreThanItKeepsIsDropped) {
  broker().setSocketFaults(SocketKind::Trade, SocketFaults{.unanswered = true});
  qint64 id = 0;
  auto client = connectTrade(&id);
  client->send(QByteArray(SocketConnection::kMaxHeldBytes + 1, 'x'));
  EXPECT_TRUE(recorder().waitForClose(id, kRoundTripBoundMs));
  EXPECT_TRUE(waitUntil([&] { return client->socket.state() == QAbstractSocket::UnconnectedState; }));
}

}  // namespace
