#include "raw_listener.h"
#include "rest_client_fixture.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace {

using Reach = HttpManager::Reach;

const QString kOrderRoute = QStringLiteral("FinanceAppAPI/algo/algoTrade");

// A caller that asks where its request got to gets the same result as every
// caller, and beside it whether the server may have carried the request out:
// only a request whose connection never stood is NotSent (nothing of it can
// have been written); one that may have reached the server and got no
// readable reply back is Unanswered.
class RequestReachTest : public RestClientFixture {
 protected:
  struct Ended {
    QJsonValue result;
    Reach reach = Reach::Answered;
  };

  std::optional<Ended> postAsking() {
    const auto ended = std::make_shared<std::optional<Ended>>();
    HttpManager::getInstance()->post(nullptr, kOrderRoute, false, {{QStringLiteral("num"), QStringLiteral("100")}},
                                     HttpManager::ReachCompletion([ended](const QJsonValue& result, Reach reach) {
                                       *ended = Ended{result, reach};
                                     }));
    waitUntil([&] { return ended->has_value(); }, kRoundTripBoundMs);
    return *ended;
  }
};

TEST_F(RequestReachTest, OnlyARequestOfWhichNothingReachedTheServerIsNotSent) {
  QTcpSocket closed;  // bound, not listening: connections to it are refused
  ASSERT_TRUE(closed.bind(QHostAddress::LocalHost, 0));
  const QString refusing = QStringLiteral("http://127.0.0.1:%1/").arg(closed.localPort());
  // Its accept queue full, the system drops every opening: a connection that
  // never stands, as when a partition drops the openings on their way.
  RawListener full(0);
  ASSERT_TRUE(full.isListening());
  ASSERT_TRUE(full.fillQueue());
  // A server that speaks no TLS: the secure handshake fails before any of the
  // request is written.
  QTcpServer speaksNoTls;
  ASSERT_TRUE(speaksNoTls.listen(QHostAddress::LocalHost));
  QObject::connect(&speaksNoTls, &QTcpServer::newConnection, &speaksNoTls, [&speaksNoTls] {
    while (QTcpSocket* socket = speaksNoTls.nextPendingConnection()) {
      socket->setParent(&speaksNoTls);
      socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
      socket->disconnectFromHost();
    }
  });
  const QString noTls = QStringLiteral("https://127.0.0.1:%1/").arg(speaksNoTls.serverPort());
  const QString served = baseUrl(ServerKind::Rest);
  struct Case {
    const char* name;
    QString base;
    RestSwitch fault;
    int connectLimitMs;
    int receiveLimitMs;
    Reach reach;
    const char* code;
    const char* msg = nullptr;  // the failure's text, where it is the client's own
  };
  const Case cases[] = {
      {"answered", served, RestSwitch::raw(R"({"code":"0","msg":"ok","data":null})"), kRoundTripBoundMs,
       kRoundTripBoundMs, Reach::Answered, "0"},
      {"refused by the server's rules", served, RestSwitch::failure("1", "委托时间已过"), kRoundTripBoundMs,
       kRoundTripBoundMs, Reach::Answered, "1"},
      {"connection refused", refusing, {}, kRoundTripBoundMs, kRoundTripBoundMs, Reach::NotSent, "999999"},
      {"connection never opened", full.baseUrl(), {}, 300, kRoundTripBoundMs, Reach::NotSent, "999999",
       "Connection timed out [300 ms]"},
      {"secure handshake failed", noTls, {}, kRoundTripBoundMs, kRoundTripBoundMs, Reach::NotSent, "999999"},
      {"closed after the request", served, RestSwitch::drop(), kRoundTripBoundMs, kRoundTripBoundMs,
       Reach::Unanswered, "999999", "Connection closed"},
      {"never answered", served, RestSwitch::hold(), kRoundTripBoundMs, 500, Reach::Unanswered, "999999",
       "Receive timed out [500 ms]"},
      {"status 502", served, RestSwitch::httpStatus(502), kRoundTripBoundMs, kRoundTripBoundMs, Reach::Unanswered,
       "999999", "Bad response: HTTP status 502"},
      {"a body that is no envelope", served, RestSwitch::raw("<html>busy</html>", "text/html"), kRoundTripBoundMs,
       kRoundTripBoundMs, Reach::Unanswered, "999999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServerAddresses addresses = ServerAddresses::current();
    addresses.apiBaseUrl = c.base;
    ServerAddresses::set(addresses);
    core->setSwitch(kOrderRoute, c.fault);
    HttpManager::getInstance()->setTimeouts(c.connectLimitMs, c.receiveLimitMs);
    const std::optional<QJsonValue> plain = post(kOrderRoute);
    const std::optional<Ended> asked = postAsking();
    ASSERT_TRUE(plain && asked);
    EXPECT_EQ(asked->reach, c.reach);
    const QJsonObject result = asked->result.toObject();
    EXPECT_EQ(result.value(QStringLiteral("code")).toString(), QString::fromLatin1(c.code));
    if (c.msg) {
      EXPECT_EQ(result.value(QStringLiteral("msg")).toString(), QString::fromUtf8(c.msg));
    }
    EXPECT_EQ(asked->result, *plain) << "the same result as every caller's";
  }
}

}  // namespace
