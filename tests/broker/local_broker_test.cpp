/*
 * Starts a broker and talks to it over real sockets: HTTP through Qt's network stack, trade and
 * quote through plain TCP. A test plays the client, lets the event loop run until the effect
 * arrives, and then asks the recorder what the broker received. The effects are asynchronous, so
 * checks on them follow a wait: being connected on the client's side does not yet mean that the
 * broker has accepted. The last tests build a LocalBroker by hand to see how start() fails.
 */
#include "support/broker_fixture.h"
#include "support/event_loop_wait.h"
#include "trade/trade_sessions.h"

#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpSocket>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace {

class BareBroker : public BrokerFixture {
 protected:
  bool withModules() const override { return false; }

  // The caller has to keep the returned socket, as destroying it closes the connection. A failed
  // connect is reported with EXPECT, because ASSERT cannot be used in a function that returns a
  // value, so the socket may come back unconnected.
  std::unique_ptr<QTcpSocket> connectTo(quint16 port) {
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(waitUntil([&] { return socket->state() == QAbstractSocket::ConnectedState; })) << "port " << port;
    return socket;
  }

  // Sends one request with the client's own HTTP stack; answers the status
  // and the body.
  std::pair<int, QByteArray> post(ServerKind server, const QString& pathAndQuery, const QByteArray& body) {
    // `pathAndQuery` has no leading slash, as the base URL supplies it. The manager lives for one
    // call, so the next call cannot reuse its connection, and the reply is deleted before it.
    // Without any HTTP reply the status attribute is unset and toInt() gives 0, the value expected
    // for a dropped connection.
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(baseUrl(server) + pathAndQuery));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    request.setRawHeader("current_date", "20261214");
    request.setRawHeader("sign_data", "abc123");
    QNetworkReply* reply = manager.post(request, body);
    EXPECT_TRUE(waitUntil([&] { return reply->isFinished(); }));
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray replyBody = reply->readAll();
    delete reply;
    return {status, replyBody};
  }
};

TEST_F(BareBroker, AcceptsOnEveryListenerOnLoopbackOnly) {
  const BrokerPorts p = ports();
  QList<quint16> all;
  for (ServerKind kind : kServerKinds) all << p.server(kind);
  for (SocketKind kind : kSocketKinds) all << p.socket(kind);
  ASSERT_EQ(all.size(), 7);
  EXPECT_EQ(QSet<quint16>(all.begin(), all.end()).size(), 7) << "each listener has its own port";
  EXPECT_TRUE(broker().address().isLoopback());

  for (quint16 port : all) {
    ASSERT_NE(port, 0);
    // The check is inside connectTo; the returned socket is dropped at once, which closes the
    // connection again.
    connectTo(port);
  }

  // The same ports are closed on the machine's other addresses.
  for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
    if (address.isLoopback() || address.protocol() != QAbstractSocket::IPv4Protocol) continue;
    QTcpSocket socket;
    socket.connectToHost(address, p.rest);
    // The result of the wait is ignored: a network that swallows the packets leaves the socket
    // connecting for the full 3 seconds, which passes too. Only a connection that is made counts
    // as a failure.
    waitUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, 3000);
    EXPECT_NE(socket.state(), QAbstractSocket::ConnectedState) << address.toString().toStdString();
  }
}

TEST_F(BareBroker, UnknownPathAnswers404AndIsRecordedWhole) {
  const QByteArray body = R"({"email":"ann@example.com","n":1})";
  for (ServerKind server : kServerKinds) {
    SCOPED_TRACE(serverKindName(server).toStdString());
    // Emptied for each server, so that the count of one below belongs to this request alone.
    recorder().clear();
    const auto [status, replyBody] = post(server, QStringLiteral("FinanceAppAPI/nothing/here?a=1&b=x%20y"), body);
    EXPECT_EQ(status, 404);

    ASSERT_EQ(recorder().requests().size(), 1);
    const HttpRequest r = recorder().requests().constFirst();
    EXPECT_EQ(r.server, server);
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/FinanceAppAPI/nothing/here");
    // The query is kept as it was sent; the decoding of %20 to a space happens in queryItems().
    EXPECT_EQ(r.query, "a=1&b=x%20y");
    EXPECT_EQ(r.queryItems().queryItemValue("b"), "x y");
    EXPECT_EQ(r.header("current_date"), "20261214");
    EXPECT_EQ(r.header("sign_data"), "abc123");
    EXPECT_EQ(r.header("content-type"), "application/json");
    EXPECT_EQ(r.body, body);
  }
}

TEST_F(BareBroker, RoutesAnswerOnTheirListenerOnly) {
  broker().routes().add(ServerKind::Rest, "POST", "/FinanceAppAPI/ping",
                        [](const HttpRequest& r) { return HttpResponse::json("{\"echo\":" + r.body + "}"); });
  EXPECT_EQ(post(ServerKind::Rest, "FinanceAppAPI/ping", "7"), std::make_pair(200, QByteArray("{\"echo\":7}")));
  EXPECT_EQ(post(ServerKind::ConfigProduction, "FinanceAppAPI/ping", "7").first, 404);
}

TEST_F(BareBroker, FaultDeliveriesReachTheClient) {
  // The handler captures a copy, because the parameter is gone once route() returns and the
  // request comes later.
  auto route = [&](const QString& path, HttpResponse response) {
    broker().routes().add(ServerKind::Rest, "POST", path, [response](const HttpRequest&) { return response; });
  };
  HttpResponse late = HttpResponse::text("late");
  late.delayMs = 50;
  route("/late", late);
  HttpResponse raw;
  raw.delivery = HttpResponse::Delivery::Raw;
  // Raw bytes bring their own status line and headers. The length of 5 matches "hello", so the
  // client sees an ordinary reply.
  raw.raw = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello";
  route("/raw", raw);
  HttpResponse dropped;
  dropped.delivery = HttpResponse::Delivery::CloseWithoutReply;
  route("/dropped", dropped);

  EXPECT_EQ(post(ServerKind::Rest, "late", ""), std::make_pair(200, QByteArray("late")));
  EXPECT_EQ(post(ServerKind::Rest, "raw", ""), std::make_pair(200, QByteArray("hello")));
  EXPECT_EQ(post(ServerKind::Rest, "dropped", "").first, 0);
  EXPECT_EQ(recorder().requestsTo(ServerKind::Rest, "/late").size(), 1);
  EXPECT_EQ(recorder().requestsTo(ServerKind::Rest, "/raw").size(), 1);
  // Qt's HTTP stack sends a request once more when the first connection
  // closes without a reply.
  EXPECT_GE(recorder().requestsTo(ServerKind::Rest, "/dropped").size(), 1);
}

TEST_F(BareBroker, RecordsSocketBytesPerConnectionInOrder) {
  auto trade1 = connectTo(ports().trade);
  auto quote = connectTo(ports().quote);
  auto trade2 = connectTo(ports().trade);
  // A client can be connected before the broker has accepted it, so the ids are read only once all
  // three connections are on record.
  ASSERT_TRUE(recorder().waitFor([&] { return recorder().connections().size() == 3; }));

  trade1->write("ab");
  quote->write("Q1");
  trade2->write("xyz");
  // The length is explicit because the zero byte would end the string at once. With "ab" this
  // makes the four bytes waited for below.
  trade1->write(QByteArray("\x00\xff", 2));
  quote->write("Q2");

  const auto trades = recorder().connections(SocketKind::Trade);
  const auto quotes = recorder().connections(SocketKind::Quote);
  ASSERT_EQ(trades.size(), 2);
  ASSERT_EQ(quotes.size(), 1);
  ASSERT_TRUE(recorder().waitForBytes(trades[0].id, 4));
  ASSERT_TRUE(recorder().waitForBytes(trades[1].id, 3));
  ASSERT_TRUE(recorder().waitForBytes(quotes[0].id, 4));
  // Each record is looked up again by its id after the wait, since the lists above were taken
  // before the bytes were known to have arrived.
  EXPECT_EQ(recorder().connection(trades[0].id)->received, QByteArray("ab\x00\xff", 4));
  EXPECT_EQ(recorder().connection(trades[1].id)->received, "xyz");
  EXPECT_EQ(recorder().connection(quotes[0].id)->received, "Q1Q2");
  EXPECT_TRUE(recorder().requests().isEmpty());

  trade2->disconnectFromHost();
  EXPECT_TRUE(recorder().waitForClose(trades[1].id));
  EXPECT_FALSE(recorder().connection(trades[0].id)->closed);
  // trade2 was the later connection, so its close makes the answer fall back to trade1.
  EXPECT_EQ(recorder().lastOpenConnection(SocketKind::Trade), trades[0].id);
}

TEST_F(BareBroker, TestControlsWriteCloseAndClear) {
  auto client = connectTo(ports().quote);
  const auto id = recorder().waitForConnection(SocketKind::Quote);
  ASSERT_TRUE(id);

  ASSERT_TRUE(broker().writeToConnection(*id, QByteArray("\x00\x00\x00\x00\x00\x00\x00\x01Z", 9)));
  // TCP may deliver the nine bytes in parts, so the read waits for all of them.
  ASSERT_TRUE(waitUntil([&] { return client->bytesAvailable() == 9; }));
  EXPECT_EQ(client->readAll().right(1), "Z");

  client->write("before");
  ASSERT_TRUE(recorder().waitForBytes(*id, 6));
  recorder().clear();
  // Clearing forgets the bytes but keeps a connection that is still open, so its id stays valid.
  EXPECT_TRUE(recorder().connection(*id)->received.isEmpty());
  client->write("after");
  // The count starts again at zero: had "before" remained, its six bytes would satisfy the wait
  // for five at once.
  ASSERT_TRUE(recorder().waitForBytes(*id, 5));
  EXPECT_EQ(recorder().connection(*id)->received, "after");

  ASSERT_TRUE(broker().closeConnection(*id));
  EXPECT_TRUE(waitUntil([&] { return client->state() == QAbstractSocket::UnconnectedState; }));
  EXPECT_TRUE(recorder().waitForClose(*id));
  EXPECT_FALSE(broker().writeToConnection(*id, "late"));

  // Now that the connection is closed, clearing removes it from the record altogether.
  recorder().clear();
  EXPECT_TRUE(recorder().connections().isEmpty());
}

// The socket outage: every trade and quote connection dropped at once, new
// ones refused on their ports while HTTP goes on, the broker's state kept,
// and the same ports taking connections again once it is over.
TEST_F(BareBroker, ASocketOutageDropsAndRefusesUntilItIsOverWithTheStateKept) {
  broker().component<TradeSessions>().add(QStringLiteral("kept-token"), 42);
  const BrokerPorts before = ports();
  auto trade = connectTo(ports().trade);
  auto quote = connectTo(ports().quote);
  // Both connections must be accepted before the outage begins, or there would be nothing for it
  // to drop.
  ASSERT_TRUE(waitUntil([&] {
    return broker().openConnections(SocketKind::Trade).size() == 1 &&
           broker().openConnections(SocketKind::Quote).size() == 1;
  }));

  broker().refuseSockets();
  EXPECT_TRUE(broker().refusingSockets());
  EXPECT_TRUE(waitUntil([&] {
    return trade->state() == QAbstractSocket::UnconnectedState && quote->state() == QAbstractSocket::UnconnectedState;
  }));
  EXPECT_TRUE(broker().openConnections(SocketKind::Trade).isEmpty());
  for (quint16 port : {ports().trade, ports().quote}) {
    QTcpSocket refused;
    refused.connectToHost(QHostAddress::LocalHost, port);
    // The error is tested, not the state: a socket that has only just been made is unconnected as
    // well.
    EXPECT_TRUE(waitUntil([&] { return refused.error() == QAbstractSocket::ConnectionRefusedError; })) << port;
  }
  EXPECT_EQ(post(ServerKind::Rest, QStringLiteral("anything"), "{}").first, 404);

  ASSERT_TRUE(broker().acceptSockets());
  EXPECT_FALSE(broker().refusingSockets());
  // The fixture's ports were fixed when the broker started; clients that know them must be able to
  // come back without asking again.
  EXPECT_EQ(ports().describe(), before.describe());
  auto again = connectTo(ports().trade);
  auto quoteAgain = connectTo(ports().quote);
  EXPECT_TRUE(waitUntil([&] {
    return broker().openConnections(SocketKind::Trade).size() == 1 &&
           broker().openConnections(SocketKind::Quote).size() == 1;
  }));
  EXPECT_EQ(broker().component<TradeSessions>().userFor(QStringLiteral("kept-token")), 42);
}

// A handler that answers every chunk with its length and closes on "bye".
class EchoLength : public SocketConnectionHandler {
 public:
  // The handler keeps a reference, so the connection has to outlive it.
  explicit EchoLength(SocketConnection& connection) : connection_(connection) {}
  // The length sent back is that of everything received so far: "abcd" on connection 3 gives
  // "3:4;", and a further "ef" gives "3:6;". Looking at the end of the whole buffer finds "bye"
  // even when it arrives in two pieces, and the return keeps a reply from following the close.
  void onBytes(const QByteArray& bytes) override {
    buffer_ += bytes;
    if (buffer_.endsWith("bye")) {
      connection_.close();
      return;
    }
    connection_.write(QByteArray::number(connection_.id()) + ':' + QByteArray::number(buffer_.size()) + ';');
  }
  void onClosed() override { ++closedCount; }
  // Static because the test never holds the handler that the factory hands over. The count
  // outlives each handler, so a test sets it to zero first.
  static inline int closedCount = 0;

 private:
  SocketConnection& connection_;
  QByteArray buffer_;
};

TEST_F(BareBroker, SocketHandlersGetTheirConnectionsBytes) {
  EchoLength::closedCount = 0;
  broker().setSocketHandlerFactory(SocketKind::Trade,
                                   [](SocketConnection& c) { return std::make_unique<EchoLength>(c); });
  auto trade = connectTo(ports().trade);
  auto quote = connectTo(ports().quote);
  const auto id = recorder().waitForConnection(SocketKind::Trade);
  ASSERT_TRUE(id);

  trade->write("abcd");
  const QByteArray expected = QByteArray::number(*id) + ":4;";
  ASSERT_TRUE(waitUntil([&] { return trade->bytesAvailable() >= expected.size(); }));
  EXPECT_EQ(trade->readAll(), expected);

  quote->write("abcd");  // no handler: only recorded
  ASSERT_TRUE(recorder().waitForBytes(*recorder().waitForConnection(SocketKind::Quote), 4));
  // Gives a wrongly sent reply the chance to arrive before its absence is checked.
  drainEvents();
  EXPECT_EQ(quote->bytesAvailable(), 0);

  trade->write("bye");
  EXPECT_TRUE(waitUntil([&] { return trade->state() == QAbstractSocket::UnconnectedState; }));
  EXPECT_TRUE(recorder().waitForClose(*id));
  // A close made by the handler itself is reported through onClosed too, and just once.
  EXPECT_EQ(EchoLength::closedCount, 1);
  EXPECT_EQ(recorder().connection(*id)->received, "abcdbye");
}

TEST(LocalBroker, RefusesAHostThatIsNotLoopback) {
  BuildSettings settings = BuildSettings::current();
  // The wildcard address would listen on every interface of the machine.
  settings.broker.host = QStringLiteral("0.0.0.0");
  LocalBroker broker(settings);
  QString error;
  EXPECT_FALSE(broker.start(BrokerPorts::ephemeral(), &error));
  EXPECT_FALSE(broker.isListening());
  EXPECT_TRUE(error.contains(QStringLiteral("loopback")));
}

TEST(LocalBroker, AFailedListenLeavesNothingOpen) {
  LocalBroker first(BuildSettings::current());
  ASSERT_TRUE(first.start(BrokerPorts::ephemeral()));
  BrokerPorts clash;
  clash.quote = first.ports().quote;  // the last listener to open fails
  LocalBroker second(BuildSettings::current());
  QString error;
  EXPECT_FALSE(second.start(clash, &error));
  EXPECT_TRUE(error.contains(QStringLiteral("quote")));
  EXPECT_FALSE(second.isListening());
  // A port of 0 shows that the listeners opened before the failing one are not left behind.
  EXPECT_EQ(second.ports().rest, 0);
}

}  // namespace
