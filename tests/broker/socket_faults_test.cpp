#include "broker/trade/trade_test_client.h"
#include "support/broker_fixture.h"
#include "support/event_loop_wait.h"

#include "support/fakes/fake_clock.h"

#include "services/protobuf/trade_message.pb.h"
#include "socket_outbox.h"
#include "trade/trade_server.h"
#include "trade/trade_sessions.h"

#include <QDeadlineTimer>
#include <QHostAddress>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <memory>
#include <thread>
#include <vector>

// The faults the broker makes on its trade and quote connections, seen from
// a bare client.
namespace {

// A plain socket connected to `port` on loopback (-1 when it cannot), with
// a receive buffer of `receiveBuffer` bytes when given.
int connectRaw(quint16 port, int receiveBuffer = 0) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (receiveBuffer > 0) ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
  ::close(fd);
  return -1;
}

// A peer that reads whatever comes as fast as it comes, on a thread of its
// own as a client process does, until the connection ends.
class ThreadReader {
 public:
  explicit ThreadReader(int fd) : fd_(fd), thread_([this] { run(); }) {}
  ~ThreadReader() {
    ::shutdown(fd_, SHUT_RDWR);
    thread_.join();
    ::close(fd_);
  }
  ThreadReader(const ThreadReader&) = delete;
  ThreadReader& operator=(const ThreadReader&) = delete;

  qint64 received() const { return received_; }
  bool ended() const { return ended_; }

 private:
  void run() {
    std::vector<char> buffer(1024 * 1024);
    for (;;) {
      const ssize_t got = ::recv(fd_, buffer.data(), buffer.size(), 0);
      if (got > 0) {
        received_ += got;
      } else if (got < 0 && errno == EINTR) {
        continue;
      } else {
        ended_ = true;
        return;
      }
    }
  }

  const int fd_;
  std::atomic<qint64> received_{0};
  std::atomic<bool> ended_{false};
  std::thread thread_;
};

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

  // An order of user 1234, as a client frames it.
  static QByteArray orderFrame(qint64 msgId) {
    OrderReq order;
    order.set_msgid(msgId);
    order.set_unitid(1234);
    order.set_stockid(700);
    order.set_orderqty(100);
    order.set_pricetype(2);
    order.set_orderprice(10.5);
    order.set_operatorno(1234);
    order.set_ordertype(5);
    order.set_trademode(1);
    order.set_userid(1234);
    return TradeTestClient::frameOf(ST_OP_ORDER, order);
  }

  // `bytes` are in the broker's kernel, and a turn of its loop went by in
  // which a socket that reads would have read them.
  static void sendIntoKernel(TradeTestClient& client, const QByteArray& bytes) {
    client.send(bytes);
    ASSERT_TRUE(waitUntil([&] { return client.socket.bytesToWrite() == 0; }));
    drainEvents();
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
  sendAndSeeRead(*client, id, orderFrame(71) + orderFrame(72));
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

// A peer that does not read (a partition, a client far behind) makes the
// connection drop once what waits for it passes the bound, rather than
// growing without end, what the system holds for it counted in; the other
// kind's connection stays.
TEST_F(SocketFaultsTest, AConnectionWhosePeerDoesNotReadIsDroppedAtTheBound) {
  constexpr int kPeerBuffer = 4096;
  const int silent = connectRaw(ports().quote, kPeerBuffer);
  ASSERT_NE(silent, -1);
  const auto id = recorder().waitForConnection(SocketKind::Quote, 0);
  ASSERT_TRUE(id);
  qint64 tradeId = 0;
  auto trade = connectTrade(&tradeId);

  const QByteArray quotes(256 * 1024, 'q');
  qsizetype accepted = 0;
  while (accepted <= 4 * SocketOutbox::kMaxWaitingBytes && broker().writeToConnection(*id, quotes)) {
    accepted += quotes.size();
    drainEvents();  // the socket hands what it can to the system
  }
  // Only the peer's own receive buffer (the system doubles what is asked)
  // holds bytes that no longer count.
  EXPECT_LE(accepted, SocketOutbox::kMaxWaitingBytes + 4 * kPeerBuffer) << "still queuing for a peer that reads nothing";
  EXPECT_GT(accepted, SocketOutbox::kMaxWaitingBytes - quotes.size()) << "dropped before the bound";
  EXPECT_TRUE(recorder().waitForClose(*id));
  EXPECT_EQ(broker().openConnections(SocketKind::Trade).size(), 1);
  EXPECT_EQ(trade->login(1234, "tk"), 0);
  ::close(silent);
}

// A peer that takes what it is sent as it comes outlasts a burst four times
// the bound, written in one turn of the broker's loop: what it took waits
// for no one. The burst runs at most a megabyte ahead of the reader (a
// client's lag), so that the reader keeps up on a loaded machine too. The
// trade connection beside it stays.
TEST_F(SocketFaultsTest, APeerThatKeepsUpOutlastsABurstBeyondTheBound) {
  const int fd = connectRaw(ports().quote);
  ASSERT_NE(fd, -1);
  ThreadReader reader(fd);
  const auto id = recorder().waitForConnection(SocketKind::Quote, 0);
  ASSERT_TRUE(id);
  qint64 tradeId = 0;
  auto trade = connectTrade(&tradeId);

  constexpr qsizetype kAhead = SocketOutbox::kMaxWaitingBytes / 4;
  const QByteArray quotes(256 * 1024, 'q');
  qsizetype written = 0;
  while (written < 4 * SocketOutbox::kMaxWaitingBytes) {
    ASSERT_TRUE(broker().writeToConnection(*id, quotes))
        << "dropped after " << written << " bytes, of which the peer took " << reader.received();
    written += quotes.size();
    // No event is handled meanwhile: the broker's turn goes on.
    const QDeadlineTimer patience(1000);
    while (written - reader.received() > kAhead && !patience.hasExpired()) std::this_thread::yield();
  }
  EXPECT_TRUE(waitUntil([&] { return reader.received() == written; }));
  EXPECT_FALSE(reader.ended());
  EXPECT_EQ(broker().openConnections(SocketKind::Quote).size(), 1);
  EXPECT_EQ(trade->login(1234, "tk"), 0);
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

// A stalled path: nothing the client sends is read (nor recorded), nothing
// the server writes goes out, on connections open before and accepted
// during the stall; lifted, both flow in the order they came.
TEST_F(SocketFaultsTest, AStalledTradeSocketNeitherReadsNorWritesUntilLifted) {
  qint64 id = 0;
  auto client = connectTrade(&id);
  ASSERT_EQ(client->login(1234, "tk"), 0);
  server().setOrderReply(0, "");
  broker().setSocketFaults(SocketKind::Trade, SocketFaults{.stalled = true});
  qint64 laterId = 0;
  auto later = connectTrade(&laterId);
  const qsizetype read = recorder().connection(id)->received.size();
  EXPECT_EQ(server().push(ST_MSG_ASSET), 2);
  sendIntoKernel(*client, orderFrame(81) + orderFrame(82));
  sendIntoKernel(*later, TradeTestClient::loginFrame(1234, "tk"));
  EXPECT_EQ(recorder().connection(id)->received.size(), read) << "read during the stall";
  EXPECT_TRUE(server().orders.isEmpty() && server().logins.size() == 1);
  EXPECT_EQ(client->socket.bytesAvailable() + later->socket.bytesAvailable(), 0) << "written during the stall";
  EXPECT_EQ(broker().openConnections(SocketKind::Trade).size(), 2);

  broker().setSocketFaults(SocketKind::Trade, SocketFaults{});
  const auto frames = client->await(4);
  ASSERT_EQ(frames.size(), 4);
  EXPECT_EQ(frames[1].type, ST_MSG_ASSET) << "written first, goes first";
  ASSERT_EQ(server().orders.size(), 2);
  EXPECT_EQ(server().orders[0].msgid(), 81);
  EXPECT_EQ(server().orders[1].msgid(), 82);
  const auto laterFrames = later->await(2);
  ASSERT_EQ(laterFrames.size(), 2);
  EXPECT_EQ(laterFrames[1].type, SYS_OP_INIT) << "the login that waited, answered";
  EXPECT_EQ(laterFrames[1].status, 0);
  EXPECT_TRUE(server().protocolErrors.isEmpty()) << server().protocolErrors.join("; ").toStdString();
}

// How a stall ends decides whether what it held ever reaches the server:
// lifted over a connection the client kept or ended in order, it does; the
// client's reset, or the server's own at the end of the stall (a path that
// never came back), loses it.
TEST_F(SocketFaultsTest, WhatAStallHeldReachesTheServerOnlyOverAConnectionNotReset) {
  enum class Client { Keeps, Closes, Resets };
  struct Case {
    const char* name;
    Client client;
    bool lifted;  // else the server resets its connections and then lifts
    bool reaches;
  };
  // clang-format off
  const Case cases[] = {
      {"kept, lifted",           Client::Keeps,  true,  true},
      {"closed in order, lifted", Client::Closes, true,  true},
      {"reset, lifted",          Client::Resets, true,  false},
      {"kept, server resets",    Client::Keeps,  false, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server().clearRecords();
    qint64 id = 0;
    auto client = connectTrade(&id);
    ASSERT_EQ(client->login(1234, "tk"), 0);
    broker().setSocketFaults(SocketKind::Trade, SocketFaults{.stalled = true});
    sendIntoKernel(*client, orderFrame(91));
    if (c.client == Client::Closes) client->socket.disconnectFromHost();
    if (c.client == Client::Resets) {
      const linger immediate{1, 0};
      ::setsockopt(int(client->socket.socketDescriptor()), SOL_SOCKET, SO_LINGER, &immediate, sizeof immediate);
      client->socket.abort();
    }
    drainEvents();
    if (!c.lifted) {
      EXPECT_EQ(broker().endSockets(SocketKind::Trade, LocalBroker::SocketEnd::Reset), 1);
    }
    broker().setSocketFaults(SocketKind::Trade, SocketFaults{});
    if (c.reaches) {
      EXPECT_TRUE(waitUntil([&] { return server().orders.size() == 1; }));
    } else {
      ASSERT_TRUE(recorder().waitForClose(id));
      drainEvents();
      EXPECT_TRUE(server().orders.isEmpty());
    }
    if (c.client == Client::Keeps && c.lifted) {
      EXPECT_TRUE(client->awaitReply(91));
    }
    if (c.client != Client::Keeps) {
      EXPECT_TRUE(recorder().waitForClose(id)) << "the client's end is seen after all";
    }
    client.reset();
    ASSERT_TRUE(waitUntil([&] { return broker().openConnections(SocketKind::Trade).isEmpty(); }));
  }
}

// Heartbeats left unanswered by a server that answers the rest.
TEST_F(SocketFaultsTest, HeartbeatsLeftUnansweredWhileTheRestIsAnswered) {
  server().setAnswerHeartbeats(true);
  qint64 id = 0;
  auto client = connectTrade(&id);
  ASSERT_EQ(client->login(1234, "tk"), 0);
  const QByteArray heartbeat = TradeServer::frame(SYS_HEART_BEAT, 0);
  client->send(heartbeat);
  ASSERT_EQ(client->await(2).size(), 2) << "answered without the fault";
  broker().setSocketFaults(SocketKind::Trade, SocketFaults{.heartbeatsUnanswered = true});
  client->send(heartbeat);
  ASSERT_TRUE(waitUntil([&] { return server().heartbeats == 2; }));
  EXPECT_EQ(client->login(1234, "tk"), 0);
  EXPECT_EQ(client->types(2), (QList<quint8>{SYS_OP_INIT})) << "only the login answered";
}

// The broker ends its connections of one kind: closed, the client reads the
// end of the stream; reset, it reads an error. The other kind stays.
TEST_F(SocketFaultsTest, EndedConnectionsAreClosedOrResetAndTheOtherKindStays) {
  using End = LocalBroker::SocketEnd;
  for (const auto& [how, expectedErrno] : {std::pair{End::Close, 0}, std::pair{End::Reset, ECONNRESET}}) {
    const int trade = connectRaw(ports().trade);
    const int quote = connectRaw(ports().quote);
    ASSERT_TRUE(trade != -1 && quote != -1);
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
