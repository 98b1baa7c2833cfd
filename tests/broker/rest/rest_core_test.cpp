/*
 * Tests the broker's REST layer, mostly by handing built requests straight to the route table
 * without a socket. RestCore checks the date, signature, parameters and session, then runs the
 * handler or lets a switch set for the path decide the reply. The fixture signs requests as a
 * client does, and single tests spoil one property at a time. Held replies need live connections,
 * so that test goes through TCP. The form and multipart parsers are tested on their own, without a
 * broker.
 */
#include "rest/rest_core.h"
#include "rest/form_query.h"
#include "rest/gzip_body.h"
#include "rest/multipart_body.h"
#include "support/broker_fixture.h"
#include "support/event_loop_wait.h"

#include "common/build_settings.h"
#include "utils/common/rsa_util.h"
#include "utils/http/signed_value_rule.h"

#include <QJsonDocument>
#include <QTcpSocket>
#include <QUrl>

#include <zlib.h>

namespace {

constexpr qint64 kNow = 1700000000000;

// Requests as a well-behaved client builds them, dispatched straight into
// the broker's route table.
class RestCoreTest : public BrokerFixture {
 protected:
  void SetUp() override {
    BrokerFixture::SetUp();
    // Everything below needs a broker, and a failure in the base SetUp would not end this
    // function.
    ASSERT_TRUE(broker_);
    core = &RestCore::of(broker());
    // Reads the field on every call, so assigning brokerNow moves the broker's time. With a fixed
    // time, requests stamped kNow stay inside the date window whenever the tests run.
    core->setClock([this] { return brokerNow; });
    // Echoes the uid, which lets a test recognise this handler's reply by its content.
    core->handle("POST", "FinanceAppAPI/message/list", [](const RestCall& call) {
      return RestCore::ok(QJsonObject{{"uid", call.uid}});
    });
    core->handle("POST", "FinanceAppAPI/trade/queryRate", [](const RestCall&) { return RestCore::ok(); });
    core->handle("GET", "Customer/openaccount/v1/loadSelectList", [](const RestCall&) { return RestCore::ok(); });
  }

  // The signature covers a value derived from the date alone, so tests may edit the query or body
  // afterwards without spoiling it. The date header goes in first and the signature last; the
  // foreign signature case relies on that order. The value is dereferenced unchecked, so the date
  // must be one the signing rule accepts.
  static void sign(HttpRequest& request, qint64 date) {
    const auto value = SignedValueRule::apply(date, BuildSettings::current().signing);
    request.headers.append(qMakePair(QByteArray("current_date"), QByteArray(QByteArray::number(date))));
    request.headers.append(
        qMakePair(QByteArray("sign_data"), QByteArray(RSAUtil::sign(QString::number(*value)).signature.toLatin1())));
  }

  static OrderedJsonMap common(const QString& token = {}, qint64 uid = 0) {
    return OrderedJsonMap{{"marketNo", "PC_Seldra_Zorbel_Windows"},
                          {"versionNo", 10003},
                          {"token", token},
                          {"uid", uid},
                          {"userid", uid},
                          {"language", "zh"}};
  }

  static QString query(const OrderedJsonMap& params) {
    QStringList pairs;
    for (const auto& [k, v] : params) {
      const QString text = v.isString() ? v.toString() : v.isNull() ? QString() : QString::fromUtf8(v.toJson());
      pairs << QString::fromLatin1(QUrl::toPercentEncoding(k) + '=' + QUrl::toPercentEncoding(text));
    }
    return pairs.join(u'&');
  }

  // Sends the same parameters twice, in the query and as the JSON body, because the broker
  // compares the two.
  static HttpRequest post(const QString& path, const OrderedJsonMap& params, qint64 date = kNow) {
    HttpRequest r;
    r.method = "POST";
    r.path = u'/' + path;
    r.query = query(params);
    r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json;Charset=UTF-8")));
    r.body = params.toJson();
    sign(r, date);
    return r;
  }

  // Fields travel in the form body only, and a query is added just to provoke a failure. The
  // boundary is quoted in the header but bare in the body. The file's bytes contain a line break,
  // so a parser that ends a part at the first one would cut it short.
  static HttpRequest upload(const OrderedJsonMap& fields, bool withFile, const QString& queryText = {}) {
    HttpRequest r;
    r.method = "POST";
    r.path = QStringLiteral("/FinanceAppAPI/upload/uploadFile");
    r.query = queryText;
    r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("multipart/form-data; boundary=\"b0undary\"")));
    for (const auto& [k, v] : fields) {
      r.body += "--b0undary\r\nContent-Disposition: form-data; name=\"" + k.toUtf8() + "\"\r\n\r\n" +
                (v.isString() ? v.toString().toUtf8() : v.toJson()) + "\r\n";
    }
    if (withFile) {
      r.body +=
          "--b0undary\r\nContent-Disposition: form-data; name=\"file\"; filename=\"1.jpg\"\r\n"
          "Content-Type: application/octet-stream\r\n\r\n\x01\x02\r\n\x03\r\n";
    }
    r.body += "--b0undary--\r\n";
    sign(r, kNow);
    return r;
  }

  // Keeps the whole response for tests that look at status, delivery or delay. A body that is not
  // a JSON object comes back as an empty object.
  QJsonObject answer(const HttpRequest& request) {
    const HttpResponse response = broker().routes().dispatch(request);
    lastResponse = response;
    return QJsonDocument::fromJson(response.body).object();
  }

  // Borrowed from the broker in SetUp; the fixture does not own it.
  RestCore* core = nullptr;
  qint64 brokerNow = kNow;
  HttpResponse lastResponse;
};

QString code(const QJsonObject& o) { return o.value(QStringLiteral("code")).toString(); }

TEST_F(RestCoreTest, AWellFormedSignedOutRequestOnAnOpenPathPasses) {
  EXPECT_EQ(code(answer(post("FinanceAppAPI/trade/queryRate", common()))), QStringLiteral("0"));
  const auto outcome = core->lastOutcome(QStringLiteral("FinanceAppAPI/trade/queryRate"));
  ASSERT_TRUE(outcome);
  EXPECT_TRUE(outcome->dateOk && outcome->signatureOk && outcome->paramsOk);
}

TEST_F(RestCoreTest, EachFailedCheckIsABusinessFailureNamingIt) {
  struct Case {
    const char* name;
    std::function<HttpRequest()> make;
    const char* names;
  };
  const QString path = QStringLiteral("FinanceAppAPI/trade/queryRate");
  // Each case spoils one property of a good request, and its last member must appear in the
  // reply's msg. The date cases lie one millisecond beyond the window.
  const QList<Case> cases = {
      {"date too old", [&] { return post(path, common(), kNow - RestCore::kDefaultDateWindowMs - 1); }, "current_date"},
      {"date too new", [&] { return post(path, common(), kNow + RestCore::kDefaultDateWindowMs + 1); }, "current_date"},
      {"foreign signature",
       [&] {
         HttpRequest r = post(path, common());
         // Takes off the signature, the last header added, and puts a genuine signature of another
         // text in its place, so the mismatch lies in the signed value.
         r.headers.removeLast();
         r.headers.append(
             qMakePair(QByteArray("sign_data"), QByteArray(RSAUtil::sign(QStringLiteral("1")).signature.toLatin1())));
         return r;
       },
       "sign_data"},
      {"no stamp",
       [&] {
         HttpRequest r = post(path, common());
         r.headers = {{"Content-Type", "application/json"}};
         return r;
       },
       "current_date"},
      {"query differs",
       [&] {
         HttpRequest r = post(path, common());
         // Only the query changes; the body still says zh.
         r.query.replace(QStringLiteral("language=zh"), QStringLiteral("language=en"));
         return r;
       },
       "query"},
      {"plus read as space",
       [&] {
         OrderedJsonMap p = common();
         p.insert(QStringLiteral("email"), "a+b@x.com");
         HttpRequest r = post(path, p);
         r.query.replace(QStringLiteral("a%2Bb"), QStringLiteral("a+b"));
         return r;
       },
       "query"},
      {"missing common parameter",
       [&] {
         OrderedJsonMap p = common();
         // Removed before building, so query and body agree and only the absence is left to
         // report.
         p.remove(QStringLiteral("language"));
         return post(path, p);
       },
       "language"},
      {"versionNo as text",
       [&] {
         OrderedJsonMap p = common();
         // The query text is 10003 either way; only the JSON type in the body differs.
         p.insert(QStringLiteral("versionNo"), "10003");
         return post(path, p);
       },
       "versionNo"},
      {"a number beyond a double's range",
       [&] {
         OrderedJsonMap p = common();
         p.insert(QStringLiteral("amount"), 1.5);
         HttpRequest r = post(path, p);
         // A double ends near 1.8e308. Query and body are changed alike so that they still agree,
         // and the number itself is what fails.
         r.body.replace("\"amount\":1.5", "\"amount\":1e400");
         r.query.replace(QStringLiteral("amount=1.5"), QStringLiteral("amount=1e400"));
         return r;
       },
       "body"},
      {"upload with a query", [&] { return upload(common(), true, QStringLiteral("a=1")); }, "query"},
      {"upload without file", [&] { return upload(common(), false); }, "file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QJsonObject reply = answer(c.make());
    EXPECT_EQ(code(reply), RestCore::checkFailureCode());
    EXPECT_TRUE(reply.value(QStringLiteral("msg")).toString().contains(QLatin1String(c.names)))
        << reply.value(QStringLiteral("msg")).toString().toStdString();
  }
}

TEST_F(RestCoreTest, TheDateWindowIsConfigurable) {
  core->setDateWindowMs(1000);
  // The window includes its edge: 1001 ms old is refused, 1000 ms old passes.
  EXPECT_EQ(code(answer(post("FinanceAppAPI/trade/queryRate", common(), kNow - 1001))), RestCore::checkFailureCode());
  EXPECT_EQ(code(answer(post("FinanceAppAPI/trade/queryRate", common(), kNow - 1000))), QStringLiteral("0"));
}

TEST_F(RestCoreTest, UploadFieldsAndFileAreKept) {
  OrderedJsonMap fields = common(QStringLiteral("tok"), 7);
  // Form fields carry plain text, so the numbers are given as strings; the handler must still see
  // uid 7 as a number.
  fields.insert(QStringLiteral("versionNo"), "10003");
  fields.insert(QStringLiteral("uid"), "7");
  fields.insert(QStringLiteral("userid"), "7");
  core->openSession(QStringLiteral("tok"), 7);
  core->handle("POST", "FinanceAppAPI/upload/uploadFile",
               [](const RestCall& call) { return RestCore::ok(QString::number(call.uid)); });
  const QJsonObject reply = answer(upload(fields, true));
  EXPECT_EQ(code(reply), QStringLiteral("0")) << reply.value(QStringLiteral("msg")).toString().toStdString();
  EXPECT_EQ(reply.value(QStringLiteral("data")).toString(), QStringLiteral("7"));
  const auto outcome = core->lastOutcome(QStringLiteral("FinanceAppAPI/upload/uploadFile"));
  ASSERT_TRUE(outcome && outcome->file());
  EXPECT_EQ(*outcome->file()->fileName, QStringLiteral("1.jpg"));
  // The line break inside the file survives; only the one before the closing delimiter is dropped.
  EXPECT_EQ(outcome->file()->data, QByteArray("\x01\x02\r\n\x03"));
  EXPECT_EQ(outcome->params.value(QStringLiteral("token")).toString(), QStringLiteral("tok"));
}

TEST_F(RestCoreTest, TokensMustBelongToTheirUserOutsideTheOpenList) {
  core->openSession(QStringLiteral("good"), 42);
  const QString closed = QStringLiteral("FinanceAppAPI/message/list");
  struct Case {
    const char* name;
    QString path;
    QString token;
    qint64 uid;
    const char* code;
  };
  // On the closed path a missing, an unknown and a foreign token all give the same code. On the
  // open path the stale token does no harm.
  const QList<Case> cases = {
      {"own token", closed, "good", 42, "0"},
      {"no token", closed, "", 0, "000002"},
      {"unknown token", closed, "stale", 42, "000002"},
      {"another user's token", closed, "good", 43, "000002"},
      {"stale token on an open path", "FinanceAppAPI/trade/queryRate", "stale", 42, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(code(answer(post(c.path, common(c.token, c.uid)))), QString::fromLatin1(c.code));
  }
  // Carries just the date and signature, with no common parameters or token, and still passes.
  HttpRequest get;
  get.method = "GET";
  get.path = QStringLiteral("/Customer/openaccount/v1/loadSelectList");
  sign(get, kNow);
  EXPECT_EQ(code(answer(get)), QStringLiteral("0"));
}

TEST_F(RestCoreTest, SwitchesAnswerInPlaceOfTheHandler) {
  const QString path = QStringLiteral("FinanceAppAPI/trade/queryRate");
  core->setSwitch(path, RestSwitch::failure(QStringLiteral("5"), QStringLiteral("m"), true));
  // The whole object is compared, so no further key may appear. The text sits under "message"
  // here, not under "msg" as in the check failures.
  EXPECT_EQ(answer(post(path, common())), (QJsonObject{{"code", "5"}, {"message", "m"}}));
  core->setSwitch(path, RestSwitch::expiry(100));
  // This code is a JSON number, for which the code() helper would return an empty string.
  EXPECT_EQ(answer(post(path, common())).value(QStringLiteral("code")), QJsonValue(100));
  core->setSwitch(path, RestSwitch::httpStatus(500));
  answer(post(path, common()));
  EXPECT_EQ(lastResponse.status, 500);
  core->setSwitch(path, RestSwitch::drop());
  answer(post(path, common()));
  EXPECT_EQ(lastResponse.delivery, HttpResponse::Delivery::CloseWithoutReply);
  core->setSwitch(path, RestSwitch::hold());
  answer(post(path, common()));
  EXPECT_EQ(lastResponse.delivery, HttpResponse::Delivery::NoReply);
  // A lost answer: the handler carried the request out, the reply never left.
  int handled = 0;
  // Registering the path again replaces the handler from SetUp. Dropped and lost requests both end
  // in a close without reply, so the counter is what tells them apart: 0 after the drop, 1 after
  // the loss.
  core->handle("POST", path, [&handled](const RestCall&) {
    ++handled;
    return RestCore::ok(QJsonValue());
  });
  core->setSwitch(path, RestSwitch::drop());
  answer(post(path, common()));
  EXPECT_EQ(handled, 0);
  core->setSwitch(path, RestSwitch::lost());
  answer(post(path, common()));
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(lastResponse.delivery, HttpResponse::Delivery::CloseWithoutReply);
  core->setSwitch(path, RestSwitch::raw("[1]", "text/plain").delayed(250));
  answer(post(path, common()));
  // An array is no JSON object, so the body is read from lastResponse. The delay is only a field
  // of the response; dispatch returns it without the test waiting.
  EXPECT_EQ(lastResponse.body, "[1]");
  EXPECT_EQ(lastResponse.delayMs, 250);
  core->clearSwitch(path);
  EXPECT_EQ(code(answer(post(path, common()))), QStringLiteral("0"));
}

TEST_F(RestCoreTest, CompressedRepliesInflateToTheOriginal) {
  core->setCompressAll(true);
  // Dispatched directly, since answer() would try to parse the compressed bytes as JSON.
  const HttpResponse response = broker().routes().dispatch(post("FinanceAppAPI/trade/queryRate", common()));
  EXPECT_TRUE(response.headers.contains(qMakePair(QByteArray("Content-Encoding"), QByteArray("gzip"))));
  QByteArray out(4096, '\0');
  z_stream s{};
  // Adding 16 to the window bits makes zlib accept the gzip format only.
  ASSERT_EQ(inflateInit2(&s, 16 + MAX_WBITS), Z_OK);
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(response.body.constData()));
  s.avail_in = uInt(response.body.size());
  s.next_out = reinterpret_cast<Bytef*>(out.data());
  s.avail_out = uInt(out.size());
  // With Z_FINISH a single call reaches the stream end only if the whole output fits, so a reply
  // over 4096 bytes would fail here.
  EXPECT_EQ(inflate(&s, Z_FINISH), Z_STREAM_END);
  // Cuts off the unused zero bytes, which would make the JSON invalid.
  out.truncate(qsizetype(s.total_out));
  inflateEnd(&s);
  EXPECT_EQ(code(QJsonDocument::fromJson(out).object()), QStringLiteral("0"));
}

TEST(FormQueryTest, DecodesLikeAWebServer) {
  // A plus becomes a space and %2B a plus. A key with an empty value and a key without an equals
  // sign both give an empty string, and the last three bytes form one UTF-8 character.
  const auto pairs = FormQuery::decode(QStringLiteral("a=x+y&b=x%2By&c=&d&e=%E4%B8%AD"));
  const QList<QPair<QString, QString>> expected{{"a", "x y"}, {"b", "x+y"}, {"c", ""}, {"d", ""}, {"e", "中"}};
  EXPECT_EQ(pairs, expected);
}

TEST(MultipartBodyTest, ReadsBoundariesAndParts) {
  EXPECT_EQ(MultipartBody::boundary("multipart/form-data; boundary=abc"), QByteArray("abc"));
  EXPECT_EQ(MultipartBody::boundary("multipart/form-data; boundary=\"a b\""), QByteArray("a b"));
  EXPECT_FALSE(MultipartBody::boundary("application/json"));
  // The second part's data starts with the delimiter's own characters but goes on with "not", so
  // it must be kept as data.
  const QByteArray body =
      "--X\r\nContent-Disposition: form-data; name=\"k\"\r\n\r\nv\r\n"
      "--X\r\nContent-Disposition: form-data; name=\"file\"; filename=\"f.jpg\"\r\nContent-Type: image/jpeg\r\n\r\n"
      "--Xnot\r\n--X--\r\n";
  const auto parts = MultipartBody::parse(body, "X");
  ASSERT_TRUE(parts);
  ASSERT_EQ(parts->size(), 2);
  EXPECT_EQ(parts->at(0).name, QStringLiteral("k"));
  EXPECT_FALSE(parts->at(0).fileName);
  EXPECT_EQ(parts->at(0).data, "v");
  EXPECT_EQ(parts->at(1).fileName, QStringLiteral("f.jpg"));
  EXPECT_EQ(parts->at(1).data, "--Xnot");
  // Without a closing delimiter there is no result at all, not a partial list.
  EXPECT_FALSE(MultipartBody::parse("--X\r\nno end", "X"));
}

// Replies of a held path wait, whatever else is answered meanwhile, until
// the test releases them; then they go out in arrival order.
TEST_F(RestCoreTest, HeldRepliesWaitUntilReleased) {
  const QString held = QStringLiteral("FinanceAppAPI/message/list");
  core->setSwitch(held, RestSwitch::held());
  // Writes the HTTP request by hand. The socket buffers the bytes until it is connected, and the
  // caller must keep it, because destroying it closes the connection.
  const auto send = [&](const QString& path) {
    const HttpRequest r = post(path, common(QStringLiteral("tk"), 7));
    QByteArray bytes = "POST " + r.path.toUtf8() + '?' + r.query.toUtf8() + " HTTP/1.1\r\nHost: x\r\n";
    for (const auto& [name, value] : r.headers) bytes += name + ": " + value + "\r\n";
    bytes += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n\r\n" + r.body;
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, ports().rest);
    socket->write(bytes);
    return socket;
  };
  core->openSession(QStringLiteral("tk"), 7);
  // Peeking leaves the bytes in the socket, so a polling condition can look at the same reply
  // again.
  const auto reply = [](QTcpSocket& s) { return s.peek(1 << 20); };
  std::unique_ptr<QTcpSocket> first = send(held);
  std::unique_ptr<QTcpSocket> second = send(held);
  // Both requests must be held before the other one is sent; otherwise its answer would not show
  // that held replies stay back.
  ASSERT_TRUE(waitUntil([&] { return core->heldCount(held) == 2; }));
  std::unique_ptr<QTcpSocket> other = send(QStringLiteral("FinanceAppAPI/trade/queryRate"));
  ASSERT_TRUE(waitUntil([&] { return reply(*other).contains("\"code\":\"0\""); }));
  // Gives a reply that was sent too early the chance to arrive before the sockets are checked for
  // silence.
  drainEvents();
  EXPECT_TRUE(reply(*first).isEmpty());
  EXPECT_TRUE(reply(*second).isEmpty());

  EXPECT_EQ(core->release(held), 2);
  EXPECT_TRUE(waitUntil([&] { return reply(*first).contains("\"uid\":7") && reply(*second).contains("\"uid\":7"); }));
  EXPECT_EQ(core->heldCount(held), 0);
  // A fault can be held back too; the switch holds later requests again.
  core->setSwitch(held, RestSwitch::failure(QStringLiteral("9"), QStringLiteral("busy")).heldBack());
  std::unique_ptr<QTcpSocket> third = send(held);
  ASSERT_TRUE(waitUntil([&] { return core->heldCount(held) == 1; }));
  EXPECT_EQ(core->release(held), 1);
  EXPECT_TRUE(waitUntil([&] { return reply(*third).contains("busy"); }));
}

}  // namespace
