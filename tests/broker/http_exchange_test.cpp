// How long the broker's HTTP listeners wait for a request, as a web server
// bounds it: a connection that brings nothing for a minute is closed, one
// that brings a byte now and then (a slowloris) once its request is a minute
// late, while a slow link still sending a large upload is answered and a
// request the broker itself holds keeps its connection.
#include "support/broker_fixture.h"
#include "support/event_loop_wait.h"
#include "support/fakes/fake_clock.h"

#include "http_exchange.h"

#include <QTcpSocket>

#include <memory>

namespace {

class HttpExchangeTest : public BrokerFixture {
 protected:
  bool withModules() const override { return false; }

  // A client connected to the REST listener, the broker's exchange made.
  std::unique_ptr<QTcpSocket> connectRest() {
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, ports().rest);
    EXPECT_TRUE(waitUntil([&] { return socket->state() == QAbstractSocket::ConnectedState; }));
    drainEvents();  // the listener accepts
    return socket;
  }
  // `bytes` sent, and read by the broker.
  static void send(QTcpSocket& socket, const QByteArray& bytes) {
    socket.write(bytes);
    socket.flush();
    drainEvents();
  }
  // Whether the broker closed the connection: seen by the client as soon as
  // the broker did it.
  static bool closedByBroker(QTcpSocket& socket) {
    return waitUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; });
  }
  static bool stillOpen(QTcpSocket& socket) {
    drainEvents();
    return socket.state() == QAbstractSocket::ConnectedState;
  }

  // Made before the broker, so that the listeners' timers run on it.
  FakeClock clock;
};

// A connection that brings nothing is closed a minute after it opened, one
// whose upload stops halfway a minute after its last byte, without a reply.
TEST_F(HttpExchangeTest, AConnectionThatBringsNothingForAMinuteIsClosed) {
  const QByteArray halfAnUpload = "POST /upload HTTP/1.1\r\nHost: x\r\nContent-Length: 1048576\r\n\r\n" +
                                  QByteArray(512 * 1024, 'u');
  for (const QByteArray& sent : {QByteArray(), halfAnUpload}) {
    SCOPED_TRACE(sent.size());
    auto client = connectRest();
    constexpr qint64 kSentAfter = 20 * 1000;
    clock.advance(kSentAfter);
    if (!sent.isEmpty()) send(*client, sent);
    const qint64 silentFor = sent.isEmpty() ? HttpExchange::kIdleMs - kSentAfter : HttpExchange::kIdleMs;
    clock.advance(silentFor - 1);
    EXPECT_TRUE(stillOpen(*client));
    clock.advance(1);
    EXPECT_TRUE(closedByBroker(*client));
    EXPECT_EQ(client->readAll(), QByteArray());
  }
}

// A client that sends a byte of its request's head every 50 seconds is never
// idle for a minute, and is closed once the request is a minute late.
TEST_F(HttpExchangeTest, ARequestDrippedByteByByteIsClosedOnceAMinuteLate) {
  auto client = connectRest();
  send(*client, "GET /slow HTTP/1.1\r\nX-Wait: ");
  qint64 elapsed = 0;
  while (elapsed < 10 * HttpExchange::kReadMs && client->state() == QAbstractSocket::ConnectedState) {
    clock.advance(50 * 1000);
    elapsed += 50 * 1000;
    send(*client, "w");
  }
  EXPECT_TRUE(closedByBroker(*client));
  EXPECT_LE(elapsed, HttpExchange::kReadMs + 50 * 1000);
}

// A slow link sending a large upload at 8 KB a second, past a minute, is
// read whole and answered.
TEST_F(HttpExchangeTest, ASlowButSteadyUploadIsAnswered) {
  constexpr qsizetype kBody = 1024 * 1024;
  constexpr qsizetype kSlice = 16 * 1024;
  auto client = connectRest();
  send(*client, "POST /upload HTTP/1.1\r\nHost: x\r\nContent-Length: " + QByteArray::number(kBody) + "\r\n\r\n");
  for (qsizetype sent = 0; sent < kBody; sent += kSlice) {
    clock.advance(2000);
    ASSERT_TRUE(stillOpen(*client)) << sent;
    send(*client, QByteArray(kSlice, 'u'));
  }
  ASSERT_TRUE(recorder().waitForRequest(ServerKind::Rest, QStringLiteral("/upload")));
  EXPECT_TRUE(waitUntil([&] { return client->readAll().startsWith("HTTP/1.1 404"); }));
}

// A whole request whose answer the broker holds keeps its connection for
// as long as it holds it.
TEST_F(HttpExchangeTest, ARequestTheBrokerHoldsKeepsItsConnection) {
  HttpResponse held;
  held.delivery = HttpResponse::Delivery::NoReply;
  broker().routes().add(ServerKind::Rest, "GET", "/held", [held](const HttpRequest&) { return held; });
  auto client = connectRest();
  send(*client, "GET /held HTTP/1.1\r\nHost: x\r\n\r\n");
  ASSERT_TRUE(recorder().waitForRequest(ServerKind::Rest, QStringLiteral("/held")));
  clock.advance(10 * HttpExchange::kReadMs);
  EXPECT_TRUE(stillOpen(*client));
}

// A request already in the system's buffers when the bound falls is read
// and answered, not closed: a clock moved by hand runs ahead of the reads.
TEST_F(HttpExchangeTest, ARequestThatCameBeforeTheBoundIsAnsweredHoweverLateItIsRead) {
  auto client = connectRest();
  client->write("GET /in-time HTTP/1.1\r\nHost: x\r\n\r\n");
  client->flush();
  clock.advance(HttpExchange::kReadMs + 1);
  EXPECT_TRUE(waitUntil([&] { return client->readAll().startsWith("HTTP/1.1 404"); }));
  EXPECT_TRUE(recorder().waitForRequest(ServerKind::Rest, QStringLiteral("/in-time")));
}

}  // namespace
