#include "rest_client_fixture.h"
#include "scripted_http_server.h"

#include "rest/gzip_body.h"
#include "support/held_workers.h"
#include "support/queued_work.h"

#include "services/bean/common/base_response.h"
#include "utils/common/background_job.h"
#include "utils/http/curl_loop.h"
#include "utils/http/http_manager.h"
#include "utils/http/reply_message_bound.h"
#include "utils/http/structure_text.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kLargeReplyPath = QStringLiteral("FinanceAppAPI/message/list");

// A reply body well over the size decoded on a worker (or `size`), led by `head`.
QByteArray largeBody(const QByteArray& head, qsizetype size = 2 * HttpManager::kDecodeAwayBytes) {
  QByteArray rows;
  for (int i = 0; rows.size() < size; ++i) {
    if (i) rows += ',';
    rows += R"({"id":)" + QByteArray::number(i) + R"(,"name":"第)" + QByteArray::number(i) + R"(行"})";
  }
  return head + R"("data":[)" + rows + "]}";
}

class LargeReplyTest : public RestClientFixture {
 protected:
  void TearDown() override {
    ASSERT_TRUE(waitForQueuedWork(kRoundTripBoundMs));
    RestClientFixture::TearDown();
  }

  // Posts and waits for the loading indicator to come down; the completion's
  // result, or nothing when none came.
  std::optional<QJsonValue> postAndSettle(QObject* context = nullptr) {
    std::optional<QJsonValue> result;
    loading.calls.clear();
    HttpManager::getInstance()->post(context, kLargeReplyPath, true, {},
                                     [&result](const QJsonValue& value) { result = value; });
    EXPECT_TRUE(waitUntil([&] { return loading.calls.endsWith(QStringLiteral("dismiss")); }, kRoundTripBoundMs));
    drainEvents();
    return result;
  }
};

// The headers of a 200 reply of `length` bytes.
QByteArray headOf(qsizetype length, const QByteArray& extra = {}) {
  return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n" + extra +
         "Content-Length: " + QByteArray::number(length) + "\r\nConnection: close\r\n\r\n";
}

// Writes `body` in pieces of `piece` bytes, one per event-loop turn, so that
// the client takes it in many reads.
void writeInPieces(QTcpSocket& socket, const QByteArray& body, qsizetype piece) {
  auto* timer = new QTimer(&socket);
  auto next = std::make_shared<qsizetype>(0);
  QObject::connect(timer, &QTimer::timeout, &socket, [&socket, timer, body, piece, next] {
    socket.write(body.mid(*next, piece));
    *next += piece;
    if (*next >= body.size()) timer->stop();
  });
  timer->start(0);
}

// The REST client's transfers on the network.
CurlLoop& restLoop() { return *HttpManager::getInstance()->findChild<CurlLoop*>(); }

// Large bodies are decoded on a worker; what the caller gets is what a
// small body gives: the JSON object, the failure envelope for text, and
// nothing for a login-expiry code (the interceptor still sees the reply).
TEST_F(LargeReplyTest, AWorkerDecodedReplyReachesTheCallerAsASmallOneWould) {
  const struct {
    const char* what;
    QByteArray body;
    bool completes;
    QString code;
  } cases[] = {
      {"JSON", largeBody(R"({"code":"0","msg":"ok",)"), true, "0"},
      {"a code with a fraction kept as written", largeBody(R"({"code":200.0,"msg":"ok",)"), true, "200.0"},
      {"no JSON", "not json " + largeBody("{"), true, "999999"},
      {"a login-expiry code", largeBody(R"({"code":"000002","msg":"expired",)"), false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_GT(c.body.size(), HttpManager::kDecodeAwayBytes);
    core->setSwitch(kLargeReplyPath, RestSwitch::raw(c.body));
    bool called = false;
    QJsonValue result;
    loading.calls.clear();
    HttpManager::getInstance()->post(nullptr, kLargeReplyPath, true, {}, [&](const QJsonValue& value) {
      called = true;
      result = value;
    });
    ASSERT_TRUE(waitUntil([&] { return loading.calls.endsWith(QStringLiteral("dismiss")); }, kRoundTripBoundMs));
    drainEvents();
    ASSERT_EQ(called, c.completes);
    if (!c.completes) continue;
    EXPECT_EQ(BaseResponse::fromJson(result.toObject()).code, c.code);
    if (c.code == "0") {
      EXPECT_EQ(result.toObject(), QJsonDocument::fromJson(c.body).object());
    }
  }
}

// A long message is cut where the body is decoded, between characters,
// whatever the body's size (decoded on the interface thread or on a
// worker), so that reading the envelope costs no more than a short one; a
// message within the bound arrives whole.
TEST_F(LargeReplyTest, ALongMessageReachesTheCallerCutBetweenCharacters) {
  constexpr int kBound = ReplyMessageBound::kMaxUnits;
  const QString emoji = QStringLiteral("\U0001F600");
  const struct {
    const char* what;
    QString message;
    QString expected;
  } cases[] = {
      {"Chinese", QString(3 * kBound, QChar(0x884C)), QString(kBound, QChar(0x884C))},
      {"150,000 letters", QString(150000, u'a'), QString(kBound, u'a')},
      {"an emoji across the bound", QString(kBound - 1, u'x') + emoji + QString(kBound, u'y'),
       QString(kBound - 1, u'x')},
      {"a letter under accents across the bound", QString(kBound - 2, u'x') + u'e' + QString(400, QChar(0x0301)),
       QString(kBound - 2, u'x')},
      {"within the bound", QString(kBound, u'z'), QString(kBound, u'z')},
  };
  for (const qsizetype padding : {qsizetype(0), 2 * HttpManager::kDecodeAwayBytes}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (padding ? " in a body decoded on a worker" : " in a small body"));
      const QByteArray body = largeBody(R"({"code":"1","msg":")" + c.message.toUtf8() + R"(",)", padding);
      ASSERT_EQ(body.size() >= HttpManager::kDecodeAwayBytes, padding > 0);
      core->setSwitch(kLargeReplyPath, RestSwitch::raw(body));
      const std::optional<QJsonValue> result = postAndSettle();
      ASSERT_TRUE(result);
      const QString msg = BaseResponse::fromJson(result->toObject()).msg;
      EXPECT_EQ(msg.size(), c.expected.size());
      EXPECT_TRUE(msg == c.expected);
    }
  }
}

}  // namespace

namespace {

QString failureMessage(const QJsonValue& v) { return v.toObject().value(QStringLiteral("msg")).toString(); }

// The body is taken from the reply as it arrives and put together (and
// inflated) on a worker: whatever the pieces, the caller gets the body whole
// and in order.
TEST_F(LargeReplyTest, ALargeBodyArrivesWholeHoweverItIsSent) {
  const QByteArray body = largeBody(R"({"code":"0","msg":"ok",)");
  const QByteArray zipped = GzipBody::compress(body);
  ASSERT_GT(zipped.size(), HttpClientOptions::kDecodeAwayBytes / HttpClientOptions::kInflationGuess);
  const QByteArray gzipHeader = "Content-Encoding: gzip\r\n";
  const struct {
    const char* what;
    ScriptedHttpServer::Answer answer;
  } cases[] = {
      {"one write", [&](QTcpSocket& socket) { socket.write(headOf(body.size()) + body); }},
      {"pieces over many turns",
       [&](QTcpSocket& socket) {
         socket.write(headOf(body.size()));
         writeInPieces(socket, body, 7001);
       }},
      {"compressed", [&](QTcpSocket& socket) { socket.write(headOf(zipped.size(), gzipHeader) + zipped); }},
      {"compressed, in pieces",
       [&](QTcpSocket& socket) {
         socket.write(headOf(zipped.size(), gzipHeader));
         writeInPieces(socket, zipped, 3001);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedHttpServer server(c.answer);
    pointRestAt(server.baseUrl());
    const std::optional<QJsonValue> result = postAndSettle();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->toObject(), QJsonDocument::fromJson(body).object());
  }
}

// A body of megabytes written at once, the connection closed behind it: the
// client takes at most one share per turn (a busy interface thread never
// copies megabytes in one task, and curl reads no further from the
// connection meanwhile), and the body arrives whole.
TEST_F(LargeReplyTest, ABodyOfMegabytesIsTakenOneSharePerTurn) {
  const QByteArray body = largeBody(R"({"code":"0","msg":"ok",)", 4 * 1024 * 1024);
  ScriptedHttpServer server([&](QTcpSocket& socket) {
    socket.write(headOf(body.size()) + body);
    socket.disconnectFromHost();
  });
  pointRestAt(server.baseUrl());
  restLoop().resetLargestTurnShare();
  const std::optional<QJsonValue> result = postAndSettle();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->toObject(), QJsonDocument::fromJson(body).object());
  EXPECT_GT(restLoop().largestTurnShare(), 0);
  EXPECT_LE(restLoop().largestTurnShare(), HttpClientOptions::kTakenPerTurnBytes);
}

TEST_F(LargeReplyTest, ALargeBodyThatCannotBeUsedFailsThroughTheFailureEnvelope) {
  HttpClientOptions options = HttpManager::getInstance()->options();
  options.maxReplyBytes = 4 * HttpManager::kDecodeAwayBytes;
  HttpManager::getInstance()->setOptions(options);
  const QByteArray body = largeBody(R"({"code":"0","msg":"ok",)");
  const QByteArray zipped = GzipBody::compress(body);
  // Compressed far enough to come in under the cap, it inflates past it.
  const QByteArray inflatesPastCap = GzipBody::compress(largeBody(R"({"code":"0",)", 3 * options.maxReplyBytes));
  ASSERT_LT(inflatesPastCap.size(), options.maxReplyBytes);
  const QByteArray gzipHeader = "Content-Encoding: gzip\r\n";
  const QString notDecoded =
      QStringLiteral("Bad response: the body cannot be decoded within %1 bytes").arg(options.maxReplyBytes);
  const struct {
    const char* what;
    QByteArray reply;
    QString msg;
  } cases[] = {
      {"status 500", ScriptedHttpServer::reply("500 Internal Server Error", body), "Bad response: HTTP status 500"},
      {"cut compressed body", headOf(zipped.size() / 2, gzipHeader) + zipped.left(zipped.size() / 2), notDecoded},
      {"inflating past the cap", headOf(inflatesPastCap.size(), gzipHeader) + inflatesPastCap, notDecoded},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedHttpServer server([&](QTcpSocket& socket) { socket.write(c.reply); });
    pointRestAt(server.baseUrl());
    const std::optional<QJsonValue> result = postAndSettle();
    ASSERT_TRUE(result);
    EXPECT_EQ(BaseResponse::fromJson(result->toObject()).code, QStringLiteral("999999"));
    EXPECT_EQ(failureMessage(*result), c.msg);
    EXPECT_EQ(loading.calls, (QStringList{"show", "dismiss"}));
  }
}

// The body waits for a worker after the reply has finished: a caller gone by
// then gets nothing, and the loading indicator still comes down.
TEST_F(LargeReplyTest, ACallerGoneWhileItsBodyWaitsForAWorkerGetsNothing) {
  core->setSwitch(kLargeReplyPath, RestSwitch::raw(largeBody(R"({"code":"0","msg":"ok",)")));
  auto context = std::make_unique<QObject>();
  bool called = false;
  loading.calls.clear();
  HeldWorkers workers;
  HttpManager::getInstance()->post(context.get(), kLargeReplyPath, true, {},
                                   [&called](const QJsonValue&) { called = true; });
  // Answered whole and off the network: the body waits for a worker.
  ASSERT_TRUE(waitUntil([] { return restLoop().activeCount() == 0; }, kRoundTripBoundMs));
  context.reset();
  workers.release();
  ASSERT_TRUE(waitUntil([&] { return loading.calls.endsWith(QStringLiteral("dismiss")); }, kRoundTripBoundMs));
  drainEvents();
  EXPECT_FALSE(called);
}

// A refused reply's body prints on the console masked and cut like any
// reply's; decoding megabytes of it is a worker's job, so the failure waits
// while the workers are busy. The body comes compressed small enough to be
// inflated in place: only the decoding for the console could need a worker.
TEST_F(LargeReplyTest, ALargeRefusalIsDecodedForTheConsoleOnAWorker) {
  const QByteArray body = R"({"code":"500","msg":"down","token":"SECRET-TOKEN-61","data":")" +
                          QByteArray(2 * HttpManager::kDecodeAwayBytes, 'x') + R"("})";
  const QByteArray zipped = GzipBody::compress(body);
  ASSERT_LT(zipped.size(), HttpClientOptions::kDecodeAwayBytes / HttpClientOptions::kInflationGuess);
  ScriptedHttpServer server([&](QTcpSocket& socket) {
    socket.write(ScriptedHttpServer::reply("500 Internal Server Error", zipped, "Content-Encoding: gzip\r\n"));
  });
  pointRestAt(server.baseUrl());
  std::optional<QJsonValue> result;
  loading.calls.clear();
  {
    HeldWorkers workers;
    HttpManager::getInstance()->post(nullptr, kLargeReplyPath, true, {},
                                     [&result](const QJsonValue& value) { result = value; });
    ASSERT_EQ(restLoop().activeCount(), 1);
    // Answered whole and off the network.
    ASSERT_TRUE(waitUntil([] { return restLoop().activeCount() == 0; }, kRoundTripBoundMs));
    drainEvents();
    EXPECT_FALSE(result) << "the body was decoded on the interface thread";
  }
  ASSERT_TRUE(waitUntil([&] { return result.has_value(); }, kRoundTripBoundMs));
  EXPECT_EQ(failureMessage(*result), QStringLiteral("Bad response: HTTP status 500"));
  const QString text = consoleText();
  EXPECT_TRUE(text.contains(QStringLiteral("\"token\" : \"") + ConsoleMask::mask() + u'"'))
      << text.left(2000).toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("SECRET-TOKEN-61")));
  EXPECT_TRUE(text.contains(QStringLiteral("characters shown of a %1-byte body").arg(body.size())));
  EXPECT_EQ(loading.calls, (QStringList{"show", "dismiss"}));
}

// A large body half received when the calls are ended (a fixture's
// teardown): the call fails through the usual path and nothing of it is
// delivered later.
TEST_F(LargeReplyTest, EndingACallHalfwayThroughItsBodyFailsIt) {
  const QByteArray body = largeBody(R"({"code":"0","msg":"ok",)");
  bool halfSent = false;
  ScriptedHttpServer server([&](QTcpSocket& socket) {
    socket.write(headOf(body.size()) + body.left(body.size() / 2));
    halfSent = true;
  });
  pointRestAt(server.baseUrl());
  QList<QJsonValue> results;
  loading.calls.clear();
  HttpManager::getInstance()->post(nullptr, kLargeReplyPath, true, {},
                                   [&results](const QJsonValue& value) { results.append(value); });
  ASSERT_TRUE(waitUntil([&] { return halfSent; }, kRoundTripBoundMs));
  EXPECT_EQ(abortHttpCalls(), 1);
  ASSERT_TRUE(waitUntil([&] { return !results.isEmpty(); }, kRoundTripBoundMs));
  ASSERT_TRUE(waitForQueuedWork(kRoundTripBoundMs));
  ASSERT_EQ(results.size(), 1);
  EXPECT_EQ(BaseResponse::fromJson(results.first().toObject()).code, QStringLiteral("999999"));
  EXPECT_EQ(loading.calls, (QStringList{"show", "dismiss"}));
}

}  // namespace
