/*
 * Exercises the quote server over a real TCP connection. SetUp connects a client and notes the id
 * the broker gave that connection; tests then send framed protobuf subscriptions and either
 * inspect what the server recorded or decode the frames it pushes back. Both ends run
 * asynchronously, so a test waits until its subscription is recorded before it pushes quotes, or
 * the push could find no subscriber.
 */
#include "support/broker_fixture.h"
#include "support/event_loop_wait.h"

#include "broker_clock.h"
#include "quote/quote_server.h"
#include "services/protobuf/quote_message.pb.h"

#include <QDateTime>
#include <QTcpSocket>
#include <QtEndian>

namespace {

// Control 1 adds the codes to the connection's set and 0 takes them out: A, B, C with 1 and then B
// with 0 leaves A and C.
QByteArray subscribe(const QStringList& codes, int control) {
  HqMsg::SubscribeHqReq request;
  for (const QString& code : codes) request.add_stockcode(code.toStdString());
  request.set_control(control);
  request.set_realtime(1);
  return QuoteServer::frame(QByteArray::fromStdString(request.SerializeAsString()));
}

class QuoteServerTest : public BrokerFixture {
 protected:
  QuoteServer& server() { return broker().component<QuoteServer>(); }

  void SetUp() override {
    BrokerFixture::SetUp();
    // A skip in the base SetUp returns from that function only, so this one has to stop by itself.
    if (IsSkipped()) return;
    client.connectToHost(QHostAddress::LocalHost, ports().quote);
    ASSERT_TRUE(client.waitForConnected(5000));
    // The client can count as connected before the broker has accepted the socket, and first()
    // needs a non-empty list.
    ASSERT_TRUE(waitUntil([&] { return !broker().openConnections(SocketKind::Quote).isEmpty(); }));
    connection = broker().openConnections(SocketKind::Quote).first()->id();
  }

  void send(const QByteArray& bytes) {
    client.write(bytes);
    client.flush();
  }

  // Round trips to the broker: bounded like the fixture's other waits.
  QList<HqMsg::HqMsgReq> await(int count, int timeoutMs = kRoundTripBoundMs) {
    // The result is dropped on purpose of the callers' size checks: after a timeout they get
    // whatever has arrived. The count covers the whole test, since inbox is never emptied.
    waitUntil(
        [&] {
          inbox += client.readAll();
          return messages().size() >= count;
        },
        timeoutMs);
    return messages();
  }

  // Decodes inbox from its start on every call. A frame is 8 header bytes, with the body length
  // big-endian in bytes 4 to 7, followed by the body. A 20-byte body needs 28 bytes; with 27
  // received the loop stops and a later call picks the frame up.
  QList<HqMsg::HqMsgReq> messages() const {
    QList<HqMsg::HqMsgReq> out;
    qsizetype offset = 0;
    while (offset + 8 <= inbox.size()) {
      const qsizetype length = qFromBigEndian<quint32>(inbox.constData() + offset + 4);
      if (offset + 8 + length > inbox.size()) break;
      HqMsg::HqMsgReq message;
      message.ParseFromArray(inbox.constData() + offset + 8, int(length));
      out.append(message);
      offset += 8 + length;
    }
    return out;
  }

  QTcpSocket client;
  QByteArray inbox;
  qint64 connection = 0;
};

TEST_F(QuoteServerTest, KeepsTheSubscriptionSetAndRecordsEveryMessage) {
  // Two frames go out in one write, so the server has to split them by their length fields.
  send(subscribe({"A", "B", "C"}, 1) + subscribe({"B"}, 0));
  ASSERT_TRUE(waitUntil([&] { return server().subscriptions.size() == 2; }));
  EXPECT_EQ(server().subscribed(connection), (QSet<QString>{"A", "C"}));
  EXPECT_EQ(server().subscriptions[1].control, 0);
  EXPECT_EQ(server().subscriptions[1].codes, QStringList{"B"});
  EXPECT_TRUE(server().protocolErrors.isEmpty());
}

TEST_F(QuoteServerTest, QuotesGoOnlyToSubscribers) {
  send(subscribe({"000001_XSHG"}, 1));
  ASSERT_TRUE(waitUntil([&] { return server().subscriptions.size() == 1; }));
  // The push returns how many connections it went to, so an unsubscribed code gives 0.
  EXPECT_EQ(server().pushQuote(QuoteServer::demoQuote("600000_XSHG", 10)), 0);
  EXPECT_EQ(server().pushQuote(QuoteServer::demoQuote("000001_XSHG", 10.5)), 1);
  const auto received = await(1);
  ASSERT_EQ(received.size(), 1);
  EXPECT_EQ(received[0].yshqinfo().contractno1(), "000001_XSHG");
  EXPECT_EQ(received[0].yshqinfo().qlastprice(), 10.5);
}

TEST_F(QuoteServerTest, StreamingSendsDemoQuotesForSubscribedKeys) {
  send(subscribe({"000001_XSHG", "399001_XSHE"}, 1));
  ASSERT_TRUE(waitUntil([&] { return server().subscriptions.size() == 1; }));
  server().startStreaming(10);
  const auto received = await(4);
  // Stopped ahead of the assertions, because a failing ASSERT leaves the test at once.
  server().stopStreaming();
  ASSERT_GE(received.size(), 4);
  for (const auto& message : received) EXPECT_NE(message.yshqinfo().qlastprice(), 0);
}

TEST_F(QuoteServerTest, OddFramesAndClose) {
  // No subscription was sent, yet the frame goes to the one open connection.
  EXPECT_EQ(server().pushCtpOnly(3.5), 1);
  const auto received = await(1);
  ASSERT_EQ(received.size(), 1);
  EXPECT_FALSE(received[0].has_yshqinfo());
  EXPECT_EQ(received[0].ctphqinfo().lastprice(), 3.5);
  EXPECT_EQ(server().closeAll(), 1);
  EXPECT_TRUE(waitUntil([&] { return client.state() == QAbstractSocket::UnconnectedState; }));
}

TEST_F(QuoteServerTest, UnsubscribeWithoutControlIsAProtocolError) {
  // Control stays unset here; the server records that as -1, distinct from the 0 of a real
  // unsubscribe.
  HqMsg::SubscribeHqReq request;
  request.add_stockcode("A");
  request.set_realtime(1);
  send(QuoteServer::frame(QByteArray::fromStdString(request.SerializeAsString())));
  ASSERT_TRUE(waitUntil([&] { return server().subscriptions.size() == 1; }));
  EXPECT_EQ(server().subscriptions[0].control, -1);
  EXPECT_FALSE(server().protocolErrors.isEmpty());
}

// A client announcing a body beyond the cap is closed without the broker
// waiting for (or keeping) that many bytes; a real subscription still passes.
TEST_F(QuoteServerTest, AnOverLongFrameClosesTheConnection) {
  send(subscribe({"000001_XSHG"}, 1));
  ASSERT_TRUE(waitUntil([&] { return server().subscriptions.size() == 1; }));
  // The header announces 400 MiB while only 4096 body bytes follow, so the close has to come from
  // the announced length.
  QByteArray header(8, '\0');
  qToBigEndian<quint32>(400u * 1024 * 1024, reinterpret_cast<uchar*>(header.data()) + 4);
  send(header + QByteArray(4096, 'x'));
  EXPECT_TRUE(waitUntil([&] { return client.state() == QAbstractSocket::UnconnectedState; }));
  EXPECT_EQ(server().protocolErrors.size(), 1);
  EXPECT_EQ(server().connectionCount(), 0);
}

// The order-book ratio each streamed quote carries is the one its own five
// levels give, in percent as the client shows it: (bids - asks) / (bids +
// asks), for securities of each market at moments in and out of session.
TEST_F(QuoteServerTest, EachStreamedQuotesRatioFollowsItsOwnLevels) {
  const QStringList codes = {"00001_XHKG", "00700_XHKG", "600000_XSHG", "000001_XSHE", "SPX_XNYS"};
  const QDateTime moments[] = {QDateTime(QDate(2026, 12, 15), QTime(10, 15)),
                               QDateTime(QDate(2026, 12, 15), QTime(14, 2, 30)),
                               QDateTime(QDate(2026, 12, 16), QTime(23, 40))};
  send(subscribe(codes, 1));
  ASSERT_TRUE(waitUntil([&] { return server().subscriptions.size() == 1; }));
  int expected = 0;
  for (const QDateTime& at : moments) {
    // Pins the broker's time before the step, so the quotes belong to the chosen moment.
    BrokerClock::of(broker()).setFixed(at.toMSecsSinceEpoch());
    server().streamStep();
    expected += int(codes.size());
    const auto received = await(expected);
    ASSERT_EQ(received.size(), expected);
    // Received messages accumulate over the moments: after the second one expected is 10, and the
    // five new quotes are 5 to 9.
    for (qsizetype i = expected - codes.size(); i < expected; ++i) {
      const HqMsg::YsHqInfo& quote = received[i].yshqinfo();
      SCOPED_TRACE(quote.contractno1() + " " + at.toString().toStdString());
      ASSERT_EQ(quote.qbidqty_size(), QuoteServer::kShownLevels);
      ASSERT_EQ(quote.qaskqty_size(), QuoteServer::kShownLevels);
      qint64 bids = 0, asks = 0;
      for (const qint64 qty : quote.qbidqty()) bids += qty;
      for (const qint64 qty : quote.qaskqty()) asks += qty;
      // Keeps the division below from having a zero divisor.
      ASSERT_GT(bids + asks, 0);
      // Half a hundredth allows for a ratio rounded to two decimals, and 1e-9 for floating-point
      // noise. Bids 200 and asks 100 give 33.333..., so 33.33 passes.
      EXPECT_NEAR(quote.qentrustrate(), double(bids - asks) / double(bids + asks) * 100, 0.005 + 1e-9)
          << "bids " << bids << ", asks " << asks;
    }
  }
}

}  // namespace
