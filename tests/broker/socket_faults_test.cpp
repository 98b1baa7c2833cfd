#include "broker/trade/trade_test_client.h"
#include "support/broker_fixture.h"
#include "support/event_loop_wait.h"

#include "support/fakes/fake_clock.h"

#include "services/protobuf/trade_message.pb.h"
#include "trade/trade_server.h"
#include "trade/trade_sessions.h"

#include <QHostAddress>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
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

// A hung server that lost what it was sent: once it answers again, the
// login that waited is never answered, on a connection that stays, and a
// login sent after is.
TEST_F(SocketFaultsTest, AHungSocketThatForgetsNeverAnswersWhatWaited) {
  qint64 id = 0;
  auto client = connectTrade(&id);
  broker().setSocketFaults(SocketKind::Trade, SocketFaults{.unanswered = true, .forgetsUnanswered = true});
  sendAndSeeRead(*client, id, TradeTestClient::loginFrame(1234, "other"));
  broker().setSocketFaults(SocketKind::Trade, SocketFaults{});
  EXPECT_EQ(client->login(1234, "tk"), 0) << "the first answer is the second login's";
  ASSERT_EQ(server().logins.size(), 1);
  EXPECT_EQ(server().logins[0].connection, id);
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

// Answers late: what the server writes goes out after the latency on the
// clock, in order, and what waits keeps its time after the fault is lifted.
TEST_F(SocketFaultsTest, LateAnswersComeAfterTheLatencyInOrder) {
  FakeClock clock;
  qint64 id = 0;
  auto client = connectTrade(&id);
  broker().setSocketFaults(SocketKind::Trade, SocketFaults{.latencyMs = 5000});
  client->send(TradeTestClient::loginFrame(1234, "tk") + TradeTestClient::loginFrame(1234, "other"));
  ASSERT_TRUE(waitUntil([&] { return server().logins.size() == 2; }));
  clock.advance(4999);
  drainEvents();
  EXPECT_TRUE(client->frames().isEmpty() && client->socket.bytesAvailable() == 0) << "answered early";
  broker().setSocketFaults(SocketKind::Trade, SocketFaults{});
  EXPECT_EQ(server().push(ST_MSG_ASSET), 1);  // written after the lift: behind what waits
  drainEvents();
  EXPECT_EQ(client->socket.bytesAvailable(), 0);
  clock.advance(1);
  const auto frames = client->await(3);
  ASSERT_EQ(frames.size(), 3);
  EXPECT_EQ(frames[0].status, 0);
  EXPECT_EQ(frames[1].status, 3);
  EXPECT_EQ(frames[2].type, ST_MSG_ASSET);
}

// What waits to go out late is bounded too: past it the connection is dropped.
TEST_F(SocketFaultsTest, LateWritesPilingUpPastTheBoundDropTheConnection) {
  qint64 id = 0;
  auto client = connectTrade(&id);
  broker().setSocketFaults(SocketKind::Trade, SocketFaults{.latencyMs = 60000});
  const QByteArray half(SocketOutbox::kMaxWaitingBytes / 2, 'x');
  EXPECT_TRUE(broker().writeToConnection(id, half));
  EXPECT_TRUE(broker().writeToConnection(id, half));
  EXPECT_FALSE(broker().writeToConnection(id, "y"));
  EXPECT_TRUE(recorder().waitForClose(id));
  EXPECT_TRUE(waitUntil([&] { return client->socket.state() == QAbstractSocket::UnconnectedState; }));
  EXPECT_EQ(client->socket.bytesAvailable(), 0);
}

// Frames in small slices: each slice its own read at the client, and the
// frames whole once put together.
TEST_F(SocketFaultsTest, FramesGoOutInSlicesThatTheClientReadsOneByOne) {
  qint64 id = 0;
  auto client = connectTrade(&id);
  broker().setSocketFaults(SocketKind::Trade, SocketFaults{.sliceBytes = 3});
  QList<qsizetype> reads;
  QObject::connect(&client->socket, &QTcpSocket::readyRead, [&] {
    const QByteArray chunk = client->socket.readAll();
    reads << chunk.size();
    client->inbox += chunk;
  });
  client->send(TradeTestClient::loginFrame(1234, "tk"));
  ASSERT_TRUE(waitUntil([&] { return client->frames().size() == 1; }));
  EXPECT_EQ(client->frames()[0].status, 0);
  EXPECT_EQ(reads, (QList<qsizetype>{3, 3, 3, 3, 3, 1})) << "a 16-byte reply in slices of 3";
}

// A close after some bytes cuts the login's answer in the middle, on every
// connection made while it holds, until it is lifted.
TEST_F(SocketFaultsTest, ACloseAfterSomeBytesCutsEveryConnectionInTheMiddleOfAFrame) {
  broker().setSocketFaults(SocketKind::Trade, SocketFaults{.closeAfterBytes = 10});
  for (int attempt = 0; attempt < 2; ++attempt) {
    qint64 id = 0;
    auto client = connectTrade(&id);
    client->send(TradeTestClient::loginFrame(1234, "tk"));
    ASSERT_TRUE(waitUntil([&] {
      client->inbox += client->socket.readAll();
      return client->socket.state() == QAbstractSocket::UnconnectedState;
    }));
    client->inbox += client->socket.readAll();
    EXPECT_EQ(client->inbox.size(), 10) << attempt;
    EXPECT_EQ(client->socket.error(), QAbstractSocket::RemoteHostClosedError);
  }
  broker().setSocketFaults(SocketKind::Trade, SocketFaults{});
  qint64 id = 0;
  auto whole = connectTrade(&id);
  EXPECT_EQ(whole->login(1234, "tk"), 0);
}

// The broker ends its connections of one kind: closed, the client reads the
// end of the stream; reset, it reads an error. The other kind stays.
TEST_F(SocketFaultsTest, EndedConnectionsAreClosedOrResetAndTheOtherKindStays) {
  using End = LocalBroker::SocketEnd;
  for (const auto& [how, expectedErrno] : {std::pair{End::Close, 0}, std::pair{End::Reset, ECONNRESET}}) {
    const int trade = ::socket(AF_INET, SOCK_STREAM, 0);
    const int quote = ::socket(AF_INET, SOCK_STREAM, 0);
    const auto connectTo = [](int fd, quint16 port) {
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_port = htons(port);
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      return ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    };
    ASSERT_TRUE(connectTo(trade, ports().trade) && connectTo(quote, ports().quote));
    ASSERT_TRUE(waitUntil([&] {
      return broker().openConnections(SocketKind::Trade).size() == 1 &&
             broker().openConnections(SocketKind::Quote).size() == 1;
    }));
    EXPECT_EQ(broker().endSockets(SocketKind::Trade, how), 1);
    char byte = 0;
    ssize_t got = -1;
    ASSERT_TRUE(waitUntil([&] {
      got = ::recv(trade, &byte, 1, MSG_DONTWAIT);
      return !(got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
    }));
    const int error = got < 0 ? errno : 0;
    EXPECT_EQ(got, expectedErrno == 0 ? 0 : -1);
    EXPECT_EQ(error, expectedErrno);
    drainEvents();
    EXPECT_EQ(broker().openConnections(SocketKind::Quote).size(), 1);
    ::close(trade);
    ::close(quote);
    ASSERT_TRUE(waitUntil([&] { return broker().openConnections(SocketKind::Quote).isEmpty(); }));
  }
}

}  // namespace
