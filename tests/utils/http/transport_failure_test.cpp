/*
 * Drives REST calls into dropped, stalled, redirected and oversized replies and checks that the
 * caller still gets a completion, with code 999999 when the call fails. Faults come either from
 * the broker's switches on one route or from a ScriptedHttpServer that the REST base address is
 * pointed at. The scripted servers run on the test's own thread, so they answer only while post()
 * waits on the event loop. Tests may change limits and address freely, because the fixture's
 * tear-down resets the options and puts the saved address back.
 */
#include "rest_client_fixture.h"
#include "scripted_http_server.h"

#include <QElapsedTimer>
#include <QTcpSocket>

#include <functional>

namespace {

class TransportFailureTest : public RestClientFixture {};

const QString kRateRoute = QStringLiteral("FinanceAppAPI/trade/queryRate");

QString codeOf(const QJsonValue& v) { return v.toObject().value(QStringLiteral("code")).toString(); }
QString msgOf(const QJsonValue& v) { return v.toObject().value(QStringLiteral("msg")).toString(); }

TEST_F(TransportFailureTest, FaultsBecomeTheFailureEnvelopeAndTheIndicatorComesDown) {
  struct Case {
    const char* name;
    RestSwitch fault;
    const char* msgPart;
  };
  const Case cases[] = {
      {"status 500", RestSwitch::httpStatus(500), "500"},
      {"status 404", RestSwitch::httpStatus(404), "404"},
      {"dropped connection", RestSwitch::drop(), ""},
      {"silent server", RestSwitch::hold(), "Receive timed out"},
  };
  // The silent server fails at the receive limit.
  HttpManager::getInstance()->setTimeouts(kRoundTripBoundMs, 2000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    core->setSwitch(kRateRoute, c.fault);
    // The overlay fake keeps recording across cases, and the comparison below wants this call's
    // pair alone.
    loading.calls.clear();
    const auto result = post(kRateRoute, {}, true);
    // Empty when no completion came within the wait, so the assertion has to stand before the
    // dereferences below.
    ASSERT_TRUE(result);
    EXPECT_EQ(codeOf(*result), QStringLiteral("999999"));
    EXPECT_FALSE(msgOf(*result).isEmpty());
    EXPECT_TRUE(msgOf(*result).contains(QLatin1String(c.msgPart))) << msgOf(*result).toStdString();
    EXPECT_FALSE(msgOf(*result).contains(u'?')) << "the description must leave the query out";
    // A missing key would read as Undefined, for which isNull() is false, so "data" has to be
    // present as a JSON null.
    EXPECT_TRUE(result->toObject().value(QStringLiteral("data")).isNull());
    EXPECT_EQ(loading.calls, (QStringList{"show", "dismiss"}));
  }
}

TEST_F(TransportFailureTest, ClosedPortFailsAtOnce) {
  // Bound and not listening: connections are refused, and no listener of a
  // test running beside this one is given the port meanwhile.
  QTcpSocket closed;
  // Port 0 lets the system pick a free port, which is read back on the next line.
  ASSERT_TRUE(closed.bind(QHostAddress::LocalHost, 0));
  const quint16 port = closed.localPort();
  ServerAddresses addresses = ServerAddresses::current();
  addresses.apiBaseUrl = QStringLiteral("http://127.0.0.1:%1/").arg(port);
  ServerAddresses::set(addresses);
  // Limits far above the 5 s checked below, so a pass shows that the refusal itself ended the call
  // and not a timeout.
  HttpManager::getInstance()->setTimeouts(60000, 60000);
  QElapsedTimer elapsed;
  elapsed.start();
  const auto result = post(kRateRoute);
  ASSERT_TRUE(result);
  EXPECT_LT(elapsed.elapsed(), 5000);
  EXPECT_EQ(codeOf(*result), QStringLiteral("999999"));
}

TEST_F(TransportFailureTest, SilenceFailsOnlyAfterTheReceiveLimit) {
  HttpManager::getInstance()->setTimeouts(5000, 400);
  core->setSwitch(kRateRoute, RestSwitch::hold());
  QElapsedTimer elapsed;
  elapsed.start();
  const auto result = post(kRateRoute);
  ASSERT_TRUE(result);
  // The lower bound catches a call given up early; the message then shows that the receive limit
  // of 400 ms ended it, not the first limit of 5000 ms.
  EXPECT_GE(elapsed.elapsed(), 400);
  EXPECT_EQ(msgOf(*result), QStringLiteral("Receive timed out [400 ms]"));
}

TEST_F(TransportFailureTest, ASlowReplyWithinTheLimitArrives) {
  HttpManager::getInstance()->setTimeouts(5000, 1500);
  serve(kRateRoute);
  core->setSwitch(kRateRoute, RestSwitch::delay(200));
  const auto result = post(kRateRoute);
  ASSERT_TRUE(result);
  EXPECT_EQ(codeOf(*result), QStringLiteral("0"));
}

TEST_F(TransportFailureTest, CompressedRepliesAreDecoded) {
  // The non-ASCII message comes out right only if the body is both inflated and read as UTF-8.
  core->setSwitch(kRateRoute, RestSwitch::raw(R"({"code":"0","msg":"压缩","data":[1]})").compressed());
  const auto result = post(kRateRoute);
  ASSERT_TRUE(result);
  EXPECT_EQ(msgOf(*result), QStringLiteral("压缩"));
}

TEST_F(TransportFailureTest, RedirectsAreNeverFollowed) {
  ScriptedHttpServer elsewhere([](QTcpSocket& socket) {
    socket.write(ScriptedHttpServer::reply("200 OK", R"({"code":"0","msg":"elsewhere","data":null})"));
  });
  for (const QByteArray status :
       {"301 Moved Permanently", "302 Found", "307 Temporary Redirect", "308 Permanent Redirect"}) {
    SCOPED_TRACE(status.toStdString());
    // Ends in its own line break because reply() puts the extra headers directly before
    // "Content-Length:".
    const QByteArray location = "Location: " + elsewhere.baseUrl().toUtf8() + "steal?token=secret\r\n";
    ScriptedHttpServer redirecting(
        [&](QTcpSocket& socket) { socket.write(ScriptedHttpServer::reply(status, "", location)); });
    pointRestAt(redirecting.baseUrl());
    // Only this status's lines may be searched for the token in the Location header.
    console.clear();
    const auto result = post(kRateRoute, {{QStringLiteral("password"), QStringLiteral("digest")}});
    ASSERT_TRUE(result);
    EXPECT_EQ(redirecting.requests().size(), 1);
    EXPECT_EQ(codeOf(*result), QStringLiteral("999999"));
    // The first three characters are the status code, so "301 Moved Permanently" must leave "301"
    // in the message.
    EXPECT_TRUE(msgOf(*result).contains(QString::fromLatin1(status.left(3)))) << msgOf(*result).toStdString();
    EXPECT_FALSE(consoleText().contains(QStringLiteral("secret"))) << consoleText().toStdString();
  }
  // Counts connections rather than requests, so even a connection opened to the target without a
  // request would fail the test.
  EXPECT_EQ(elsewhere.connections(), 0);
}

// A server (or a proxy before it) may carry a request out and lose the
// connection before its answer: the network stack must not send it again on
// a new connection, or an order or a transfer is carried out twice. Each
// request goes on a connection of its own, so none is ever sent again over a
// kept connection that turned out closed either.
TEST_F(TransportFailureTest, APostTheServerReadAndClosedUnansweredIsNeverSentAgain) {
  // The announced 31 bytes are the exact length of the body, and there is no "Connection: close",
  // so the client has a complete answer on a connection it could keep.
  const QByteArray keptOpen = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 31\r\n\r\n"
                              R"({"code":"0","msg":"","data":{}})";
  struct Case {
    const char* name;
    // Answers the request of the given number (0 first).
    std::function<void(QTcpSocket& socket, int request)> answer;
    // How many calls the case makes, and so also how many requests and connections the server must
    // have seen.
    int posts;
  };
  const Case cases[] = {
      {"closed", [](QTcpSocket& socket, int) { socket.disconnectFromHost(); }, 1},
      {"reset", [](QTcpSocket& socket, int) { socket.abort(); }, 1},
      {"closed after an answer that kept the connection open",
       [&](QTcpSocket& socket, int request) {
         // Request 0 is answered in full and its connection left open; request 1 is read and then
         // closed without an answer. A client reusing the first connection would show one
         // connection for two posts.
         if (request == 0)
           socket.write(keptOpen);
         else
           socket.disconnectFromHost();
       },
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the server whose handler counts in it, and fresh for each case, so the
    // handler sees 0 for the first request.
    int requests = 0;
    ScriptedHttpServer closing([&](QTcpSocket& socket) { c.answer(socket, requests++); });
    pointRestAt(closing.baseUrl());
    std::optional<QJsonValue> result;
    // Each pass overwrites the result, so the checks below judge the last call, the one left
    // unanswered.
    for (int i = 0; i < c.posts; ++i) result = post(kRateRoute, {{QStringLiteral("amount"), QStringLiteral("100")}});
    ASSERT_TRUE(result);
    EXPECT_EQ(codeOf(*result), QStringLiteral("999999"));
    EXPECT_EQ(msgOf(*result).toStdString(), "Connection closed");
    EXPECT_EQ(closing.requests().size(), c.posts) << "a request was sent again";
    EXPECT_EQ(closing.connections(), c.posts) << "a request went over another one's connection";
  }
}

TEST_F(TransportFailureTest, RepliesOverTheSizeCapFail) {
  // Starts from the current options so that the time limits set by the fixture stay as they are.
  HttpClientOptions options = HttpManager::getInstance()->options();
  options.maxReplyBytes = 64 * 1024;
  HttpManager::getInstance()->setOptions(options);
  // A small gzip body that inflates far over the cap.
  core->setSwitch(kRateRoute,
                  RestSwitch::raw(R"({"code":"0","msg":")" + QByteArray(4 << 20, ' ') + R"("})").compressed());
  // The 4 MiB of spaces are 64 times the cap once inflated, but shrink to a few kilobytes on the
  // wire. The call can therefore fail on size only if the inflated bytes are counted.
  const auto bombResult = post(kRateRoute);
  ASSERT_TRUE(bombResult);
  EXPECT_EQ(codeOf(*bombResult), QStringLiteral("999999"));
  EXPECT_TRUE(msgOf(*bombResult).contains(QStringLiteral("65536"))) << msgOf(*bombResult).toStdString();

  // About 1 MiB sent uncompressed, 16 times the cap of 65536 bytes.
  const QByteArray big = R"({"code":"0","msg":")" + QByteArray(1 << 20, 'x') + R"("})";
  struct Case {
    const char* name;
    ScriptedHttpServer::Answer answer;
  };
  // With a Content-Length the excess can be known from the headers; without one it shows only as
  // the bytes are counted. Both must end in the same message.
  const Case cases[] = {
      {"announced", [&](QTcpSocket& socket) { socket.write(ScriptedHttpServer::reply("200 OK", big)); }},
      {"unannounced",
       [&](QTcpSocket& socket) {
         socket.write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n" + big);
         // Without a Content-Length the close marks the end of the body; disconnectFromHost()
         // first writes out what is still buffered.
         socket.disconnectFromHost();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedHttpServer server(c.answer);
    pointRestAt(server.baseUrl());
    loading.calls.clear();
    const auto result = post(kRateRoute, {}, true);
    ASSERT_TRUE(result);
    EXPECT_EQ(codeOf(*result), QStringLiteral("999999"));
    EXPECT_EQ(msgOf(*result), QStringLiteral("Bad response: the body exceeds 65536 bytes"));
    EXPECT_EQ(loading.calls, (QStringList{"show", "dismiss"}));
  }
}

TEST_F(TransportFailureTest, ATricklingReplyEndsAtTheCallsDeadline) {
  HttpClientOptions options = HttpManager::getInstance()->options();
  options.receiveTimeoutMs = 5000;
  // Kept below the receive limit so that the deadline is what ends the call. The body is 3021
  // bytes at one per 20 ms, about 60 s, so only some 60 bytes are out after 1200 ms.
  options.deadlineMs = 1200;
  HttpManager::getInstance()->setOptions(options);
  // Each byte comes well within the receive limit; the whole would take a minute.
  ScriptedHttpServer server([](QTcpSocket& socket) {
    ScriptedHttpServer::trickle(socket, R"({"code":"0","msg":")" + QByteArray(3000, 'x') + R"("})", 20);
  });
  pointRestAt(server.baseUrl());
  loading.calls.clear();
  QElapsedTimer elapsed;
  elapsed.start();
  const auto result = post(kRateRoute, {}, true);
  ASSERT_TRUE(result);
  EXPECT_GE(elapsed.elapsed(), 1200);
  EXPECT_EQ(msgOf(*result), QStringLiteral("Call timed out [1200 ms]"));
  EXPECT_EQ(loading.calls, (QStringList{"show", "dismiss"}));
}

// An environment variable set for one test and restored after it.
class ScopedEnvironment {
 public:
  // The old value is read in the initialisers, before the body overwrites it.
  ScopedEnvironment(const char* name, const QByteArray& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    qputenv(name, value);
  }
  ~ScopedEnvironment() {
    // qgetenv() returns an empty array both for an unset variable and for one set to nothing, so
    // the flag decides between restoring and removing.
    if (had_)
      qputenv(name_, old_);
    else
      qunsetenv(name_);
  }

 private:
  // Kept as a pointer and used again in the destructor, so the name must outlive the object;
  // string literals do.
  const char* name_;
  bool had_;
  QByteArray old_;
};

// The proxy the system names for the REST address carries the request, as
// the network stack always let it; a loopback address is never proxied.
TEST_F(TransportFailureTest, ARequestGoesThroughTheProxyTheSystemNames) {
  ScriptedHttpServer proxy([](QTcpSocket& socket) {
    socket.write(ScriptedHttpServer::reply("200 OK", R"({"code":"0","msg":"proxied","data":null})"));
  });
  const ScopedEnvironment named("http_proxy", proxy.baseUrl().toUtf8());
  // Cleared so that an exclusion list inherited from the environment cannot steer the request
  // around the proxy.
  const ScopedEnvironment none("no_proxy", QByteArray());
  pointRestAt(QStringLiteral("http://rest.invalid/"));  // a name that resolves nowhere
  const auto result = post(kRateRoute);
  ASSERT_TRUE(result);
  EXPECT_EQ(msgOf(*result), QStringLiteral("proxied"));
  ASSERT_EQ(proxy.requests().size(), 1);
  // A request to a proxy carries the whole address in its first line, where a direct one carries
  // only the path.
  EXPECT_TRUE(proxy.requests().first().startsWith("POST http://rest.invalid/" + kRateRoute.toUtf8() + '?'))
      << proxy.requests().first().left(200).toStdString();

  // The proxy variable is still set here, so the unchanged count of 1 at the end shows that the
  // loopback call went direct.
  pointRestAt(baseUrl(ServerKind::Rest));
  serve(kRateRoute);
  const auto local = post(kRateRoute);
  ASSERT_TRUE(local);
  EXPECT_EQ(codeOf(*local), QStringLiteral("0"));
  EXPECT_EQ(proxy.requests().size(), 1);
}

}  // namespace
