// A REST request given up is a connection given up: whatever of it may
// still wait in the system's buffers is never delivered later, and each
// connection notices a dead path on its own. Read from the system, on
// connections to a listener of the test's own.
#include "raw_listener.h"
#include "rest_client_fixture.h"

#include "utils/http/curl_loop.h"
#include "utils/socket/socket_liveness_options.h"

#include <QBuffer>
#include <QFile>

#include <functional>

namespace {

using Reach = HttpManager::Reach;

const QString kWithdrawal = QStringLiteral("FinanceAppAPI/charge/withdrawal");

int socketOption(int fd, int level, int name) {
  int value = -1;
  socklen_t length = sizeof value;
  return ::getsockopt(fd, level, name, &value, &length) == 0 ? value : -1;
}

class ConnectionGuardTest : public RestClientFixture {
 protected:
  struct Ended {
    QJsonValue result;
    Reach reach = Reach::Answered;
    size_t openConnections = 0;
  };

  // A withdrawal to the REST base address; what it ended with, once it has,
  // and how many of the client's REST connections were still open then.
  std::shared_ptr<std::optional<Ended>> withdraw() {
    const auto ended = std::make_shared<std::optional<Ended>>();
    HttpManager::getInstance()->post(nullptr, kWithdrawal, false, {{QStringLiteral("amount"), QStringLiteral("100")}},
                                     HttpManager::ReachCompletion([ended](const QJsonValue& result, Reach reach) {
                                       *ended = Ended{result, reach, restLoop().openSockets().size()};
                                     }));
    return ended;
  }

  static CurlLoop& restLoop() { return *HttpManager::getInstance()->findChild<CurlLoop*>(); }

  void limits(int connectMs, int receiveMs, int deadlineMs = 120000, qint64 maxReplyBytes = 16 << 20) {
    HttpClientOptions options = HttpManager::getInstance()->options();
    options.connectTimeoutMs = connectMs;
    options.receiveTimeoutMs = receiveMs;
    options.deadlineMs = deadlineMs;
    options.maxReplyBytes = maxReplyBytes;
    HttpManager::getInstance()->setOptions(options);
  }
};

// Each way the client gives a request up once its connection stood ends
// that connection with a reset, before the caller hears of it: the server's
// side reads an error, not the orderly end of the stream that lets what the
// system still holds go out.
TEST_F(ConnectionGuardTest, ARequestGivenUpEndsItsConnectionWithAReset) {
  const struct {
    const char* what;
    int receiveMs;
    int deadlineMs;
    qint64 maxReplyBytes;
    QByteArray answer;  // what the listener writes once the request's head came
    QString msg;
  } cases[] = {
      {"the receive limit", 300, 120000, 16 << 20, {}, QStringLiteral("Receive timed out [300 ms]")},
      {"the call's deadline", kRoundTripBoundMs, 400, 16 << 20, {}, QStringLiteral("Call timed out [400 ms]")},
      {"an announced body over the cap", kRoundTripBoundMs, 120000, 64 * 1024,
       "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 99999999\r\n\r\n",
       QStringLiteral("Bad response: the body exceeds 65536 bytes")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RawListener listener;
    ASSERT_TRUE(listener.isListening());
    listener.answerWith(c.answer);
    pointRestAt(listener.baseUrl());
    limits(kRoundTripBoundMs, c.receiveMs, c.deadlineMs, c.maxReplyBytes);
    const auto ended = withdraw();
    ASSERT_TRUE(waitUntil([&] { return ended->has_value(); }));
    EXPECT_EQ((*ended)->result.toObject().value(QStringLiteral("msg")).toString(), c.msg);
    EXPECT_EQ((*ended)->reach, Reach::Unanswered);
    EXPECT_EQ((*ended)->openConnections, 0u) << "the caller heard of the give-up before the connection was ended";
    ASSERT_EQ(listener.connectionCount(), 1);
    EXPECT_TRUE(listener.received(0).contains("POST /" + kWithdrawal.toUtf8()));
    ASSERT_TRUE(waitUntil([&] { return listener.end(0) != RawListener::End::Open; }));
    EXPECT_EQ(listener.end(0), RawListener::End::Reset) << "the connection was closed, not reset";
  }
}

// Every kind of REST call goes over a connection of the client's own that
// notices a dead path as the trade and quote sockets do: keepalive probes
// and the user time-out, read back from the client's end.
TEST_F(ConnectionGuardTest, EveryConnectionNoticesADeadPathOnItsOwn) {
  QTemporaryDir folder;
  const QString picture = folder.filePath(QStringLiteral("receipt.jpg"));
  {
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xFF\xD8\xFF picture");
  }
  QBuffer sink;
  ASSERT_TRUE(sink.open(QIODevice::WriteOnly));
  const struct {
    const char* what;
    std::function<void(const QString& base, const std::shared_ptr<bool>& ended)> start;
  } cases[] = {
      {"a post",
       [](const QString&, const std::shared_ptr<bool>& ended) {
         HttpManager::getInstance()->post(nullptr, kWithdrawal, false, {},
                                          [ended](const QJsonValue&) { *ended = true; });
       }},
      {"a get",
       [](const QString& base, const std::shared_ptr<bool>& ended) {
         HttpManager::getInstance()->get(nullptr, QStringLiteral("Customer/openaccount/v1/loadSelectList"),
                                         HttpGetOptions{false, base}, [ended](const QJsonValue&) { *ended = true; });
       }},
      {"an upload",
       [&picture](const QString&, const std::shared_ptr<bool>& ended) {
         HttpManager::getInstance()->uploadImage(nullptr, QStringLiteral("FinanceAppAPI/upload/uploadFile"), picture,
                                                 std::nullopt, [ended](const QJsonValue&) { *ended = true; });
       }},
      {"a download",
       [&sink](const QString& base, const std::shared_ptr<bool>& ended) {
         HttpManager::getInstance()->download(nullptr, base + QStringLiteral("FinanceAppAPI/trade/exportCengjiao"),
                                              &sink, 1 << 20,
                                              [ended](const HttpManager::DownloadResult&) { *ended = true; });
       }},
  };
  limits(kRoundTripBoundMs, 300);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RawListener listener;
    ASSERT_TRUE(listener.isListening());
    pointRestAt(listener.baseUrl());
    const auto ended = std::make_shared<bool>(false);
    c.start(listener.baseUrl(), ended);
    ASSERT_TRUE(waitUntil([&] { return listener.connectionCount() == 1 && listener.clientEnd(0); }));
    const int fd = *listener.clientEnd(0);
    EXPECT_EQ(socketOption(fd, SOL_SOCKET, SO_KEEPALIVE), 1);
    EXPECT_EQ(socketOption(fd, IPPROTO_TCP, TCP_KEEPIDLE), SocketLivenessOptions::kIdleSeconds);
    EXPECT_EQ(socketOption(fd, IPPROTO_TCP, TCP_KEEPINTVL), SocketLivenessOptions::kIntervalSeconds);
    EXPECT_EQ(socketOption(fd, IPPROTO_TCP, TCP_KEEPCNT), SocketLivenessOptions::kProbes);
    EXPECT_EQ(socketOption(fd, IPPROTO_TCP, TCP_USER_TIMEOUT), SocketLivenessOptions::kUserTimeoutMs);
    ASSERT_TRUE(waitUntil([&] { return *ended; }));
  }
}

}  // namespace
