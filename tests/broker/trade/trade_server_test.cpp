#include "broker/trade/trade_test_client.h"
#include "support/broker_fixture.h"
#include "support/event_loop_wait.h"

#include "services/protobuf/trade_message.pb.h"
#include "trade/trade_server.h"
#include "trade/trade_sessions.h"

#include <QTcpSocket>
#include <QtEndian>

namespace {

QByteArray clientFrame(quint8 type, const google::protobuf::MessageLite& message) {
  return TradeTestClient::frameOf(type, message);
}

QByteArray login(qint64 userId, const std::string& token) { return TradeTestClient::loginFrame(userId, token); }

OrderReq validOrder(qint64 user, qint64 msgId) {
  OrderReq order;
  order.set_msgid(msgId);
  order.set_unitid(5);
  order.set_stockid(700);
  order.set_orderdirection(1);
  order.set_orderqty(100);
  order.set_pricetype(2);
  order.set_orderprice(10.5);
  order.set_operatorno(user);
  order.set_ordertype(5);
  order.set_trademode(1);
  order.set_userid(user);
  return order;
}

class TradeServerTest : public BrokerFixture {
 protected:
  TradeServer& server() { return broker().component<TradeServer>(); }

  void SetUp() override {
    BrokerFixture::SetUp();
    if (IsSkipped()) return;
    broker().component<TradeSessions>().add("tk", 1234);
    ASSERT_TRUE(connection.connectTo(ports().trade));
    ASSERT_TRUE(waitUntil([&] { return !broker().openConnections(SocketKind::Trade).isEmpty(); }));
  }

  void send(const QByteArray& bytes) { connection.send(bytes); }
  // Waits for `count` whole frames from the server.
  QList<TradeFrame> await(int count, int timeoutMs = kRoundTripBoundMs) { return connection.await(count, timeoutMs); }

  TradeTestClient connection;
  QTcpSocket& client = connection.socket;
};

TEST_F(TradeServerTest, KnownTokenAndMatchingClientAreAccepted) {
  send(login(1234, "tk"));
  const auto replies = await(1);
  ASSERT_EQ(replies.size(), 1);
  EXPECT_EQ(replies[0].type, SYS_OP_INIT);
  EXPECT_EQ(replies[0].status, 0);
  ASSERT_EQ(server().logins.size(), 1);
  EXPECT_TRUE(server().protocolErrors.isEmpty());
}

TEST_F(TradeServerTest, UnknownTokenOrOtherClientGetStatus3) {
  send(login(1234, "other") + login(99, "tk"));
  const auto replies = await(2);
  ASSERT_EQ(replies.size(), 2);
  EXPECT_EQ(replies[0].status, 3);
  EXPECT_EQ(replies[1].status, 3);
}

TEST_F(TradeServerTest, ChecksumMismatchIsRecorded) {
  QByteArray frame = login(1234, "tk");
  frame[15] = char(frame[15] ^ 1);
  send(frame);
  await(1);
  ASSERT_EQ(server().protocolErrors.size(), 1);
  EXPECT_TRUE(server().protocolErrors[0].contains("CRC"));
}

TEST_F(TradeServerTest, OrderAndCancelRepliesEchoTheMsgIdWithTheScriptedError) {
  server().setOrderReply(12, "余额不足");
  CancelReq cancel;
  cancel.set_msgid(4242);
  cancel.set_unitid(1234);
  cancel.set_orderid(987);
  cancel.set_operatorno(1234);
  cancel.set_canceltype(2);
  cancel.set_trademode(1);
  cancel.set_userid(1234);
  send(login(1234, "tk") + clientFrame(ST_OP_ORDER, validOrder(1234, 77)) + clientFrame(ST_OP_CANCEL, cancel));
  const auto replies = await(3);
  ASSERT_EQ(replies.size(), 3);
  OrderResp orderReply;
  ASSERT_TRUE(orderReply.ParseFromArray(replies[1].body.constData(), int(replies[1].body.size())));
  EXPECT_EQ(replies[1].type, ST_OP_ORDER);
  EXPECT_EQ(orderReply.msgid(), 77);
  EXPECT_EQ(orderReply.errorcode(), 12);
  EXPECT_EQ(QString::fromStdString(orderReply.errormsg()), QString::fromUtf8("余额不足"));
  OrderResp cancelReply;
  ASSERT_TRUE(cancelReply.ParseFromArray(replies[2].body.constData(), int(replies[2].body.size())));
  EXPECT_EQ(replies[2].type, ST_OP_CANCEL);
  EXPECT_EQ(cancelReply.msgid(), 4242);
  EXPECT_TRUE(server().protocolErrors.isEmpty()) << server().protocolErrors.join("; ").toStdString();
}

TEST_F(TradeServerTest, OrderChecksAreRecorded) {
  struct Case {
    const char* what;
    std::function<void(OrderReq&)> spoil;
  };
  const Case cases[] = {
      {"priceType", [](OrderReq& o) { o.set_pricetype(1); }},
      {"tradeMode", [](OrderReq& o) { o.set_trademode(0); }},
      {"orderType", [](OrderReq& o) { o.set_ordertype(7); }},
      {"operatorNo", [](OrderReq& o) { o.set_operatorno(1); }},
      {"agentAccount", [](OrderReq& o) { o.set_agentaccount(0); }},
  };
  send(login(1234, "tk"));
  await(1);
  int expected = 1;
  for (const Case& c : cases) {
    server().protocolErrors.clear();
    OrderReq order = validOrder(1234, 1);
    c.spoil(order);
    send(clientFrame(ST_OP_ORDER, order));
    const auto replies = await(++expected);
    OrderResp reply;
    reply.ParseFromArray(replies.last().body.constData(), int(replies.last().body.size()));
    EXPECT_NE(reply.errorcode(), 0) << c.what;
    EXPECT_FALSE(server().protocolErrors.isEmpty()) << c.what;
  }
}

TEST_F(TradeServerTest, ScriptedStatusSilenceAndHeartbeats) {
  server().setReplyStatus(ST_OP_ORDER, 7, 1);
  send(login(1234, "tk") + clientFrame(ST_OP_ORDER, validOrder(1234, 1)) + TradeServer::frame(SYS_HEART_BEAT, 0));
  auto replies = await(3);
  ASSERT_EQ(replies.size(), 3);
  EXPECT_EQ(replies[1].status, 7);
  EXPECT_EQ(replies[2].type, SYS_HEART_BEAT);
  EXPECT_EQ(server().heartbeats, 1);
  server().setSilent(true);
  send(clientFrame(ST_OP_ORDER, validOrder(1234, 2)));
  ASSERT_TRUE(waitUntil([&] { return server().orders.size() == 2; }));
  drainEvents();
  EXPECT_EQ(await(4, 200).size(), 3);  // silent: no reply to the second order
}

TEST_F(TradeServerTest, PushesReachEveryConnection) {
  OrderInfo order;
  order.set_ordertype(10);
  order.set_stockcode("00700");
  EXPECT_EQ(server().pushOrder(order), 1);
  EXPECT_EQ(server().push(SYS_SETTLE_NOTIC), 1);
  const auto frames = await(2);
  ASSERT_EQ(frames.size(), 2);
  EXPECT_EQ(frames[0].type, ST_MSG_ORDER);
  EXPECT_EQ(frames[1].type, SYS_SETTLE_NOTIC);
  EXPECT_EQ(server().closeAll(), 1);
  EXPECT_TRUE(waitUntil([&] { return client.state() == QAbstractSocket::UnconnectedState; }));
}

TEST_F(TradeServerTest, LoginStatusOverrideRejectsEveryLogin) {
  server().setLoginStatus(1);
  send(login(1234, "tk"));
  const auto replies = await(1);
  ASSERT_EQ(replies.size(), 1);
  EXPECT_EQ(replies[0].status, 1);
}

TEST_F(TradeServerTest, AnOverLongFrameClosesTheConnection) {
  QByteArray header(16, '\0');
  qToBigEndian<quint16>(60000, reinterpret_cast<uchar*>(header.data()));
  header[2] = char(ST_OP_ORDER);
  send(header + QByteArray(100, 'x'));
  EXPECT_TRUE(waitUntil([&] { return client.state() == QAbstractSocket::UnconnectedState; }));
  EXPECT_EQ(server().protocolErrors.size(), 1);
  EXPECT_TRUE(server().orders.isEmpty());
}

}  // namespace
