/*
 * Builds signed REST requests and runs them through the broker's route table inside the test
 * process, handing back the parsed reply. data() rests on call(), which builds with request() and
 * dispatches. Both request builders open the user's session, add the common parameters and sign
 * for the broker clock's present instant, so a test that needs another time must call setNow
 * before it builds the request.
 */
#include "broker/broker_rest_fixture.h"

#include "common/build_settings.h"
#include "customers/customer_config_manager.h"
#include "utils/common/rsa_util.h"
#include "utils/http/signed_value_rule.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QUrl>

void BrokerRestFixture::SetUp() {
  BrokerFixture::SetUp();
  // Without a broker there is no clock to set, as setNow reaches it through broker().
  if (!broker_) return;
  // A Tuesday morning in Hong Kong and Shanghai trading time.
  setNow(QDateTime(QDate(2026, 12, 15), QTime(10, 15)));
}

// A QDateTime made from a date and a time alone is in the process's local time zone, so the
// instant fixed here follows that zone.
void BrokerRestFixture::setNow(const QDateTime& local) { clock().setFixed(local.toMSecsSinceEpoch()); }

namespace {

OrderedJsonMap fixtureCommonParams(const QString& token, qint64 uid) {
  return OrderedJsonMap{{"marketNo", CustomerConfigManager::customerConfig().requestMarketNo()},
                        {"versionNo", CustomerConfigManager::customerConfig().versionCode()},
                        {"token", token},
                        {"uid", uid},
                        {"userid", uid},
                        {"language", "zh"}};
}

// Text goes out bare, without JSON quotes, and null as empty text; anything else is its JSON form,
// so the number 42 becomes 42.
QString fixtureParamText(const OrderedJsonValue& v) {
  return v.isString() ? v.toString() : v.isNull() ? QString() : QString::fromUtf8(v.toJson());
}

void signFixtureRequest(HttpRequest& r, qint64 date) {
  // Signing is slow and its text depends on the signed value alone: calls at
  // one instant of the broker's clock (a run of thousands of reads) sign once.
  static QString signedText;
  static QByteArray signature;
  const QString text = QString::number(*SignedValueRule::apply(date, BuildSettings::current().signing));
  // The cache holds one entry and outlives a single test. The first call always signs, because a
  // formatted number is never the empty text it starts with.
  if (text != signedText) {
    signature = RSAUtil::sign(text).signature.toLatin1();
    signedText = text;
  }
  // The header carries the plain date while the signature covers the value derived from it, so
  // both must come from the same date.
  r.headers.append(qMakePair(QByteArray("current_date"), QByteArray::number(date)));
  r.headers.append(qMakePair(QByteArray("sign_data"), signature));
}

}  // namespace

HttpRequest BrokerRestFixture::uploadRequest(const QString& path, const QString& fileName, const QByteArray& bytes,
                                             qint64 uid) {
  core().openSession(tokenOf(uid), uid);
  HttpRequest r;
  r.method = "POST";
  r.path = u'/' + path;
  r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("multipart/form-data; boundary=fixtureB0undary")));
  // Each part opens with two dashes and the boundary declared in the header above; the two
  // spellings must stay equal, and the uploaded bytes must not contain that delimiter.
  for (const auto& [k, v] : fixtureCommonParams(tokenOf(uid), uid)) {
    r.body += "--fixtureB0undary\r\nContent-Disposition: form-data; name=\"" + k.toUtf8() + "\"\r\n\r\n" +
              fixtureParamText(v).toUtf8() + "\r\n";
  }
  // The file part comes last, and the two extra dashes after the final boundary end the whole
  // body.
  r.body += "--fixtureB0undary\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + fileName.toUtf8() +
            "\"\r\nContent-Type: application/octet-stream\r\n\r\n" + bytes + "\r\n--fixtureB0undary--\r\n";
  signFixtureRequest(r, clock().nowMs());
  return r;
}

HttpRequest BrokerRestFixture::request(const QString& path, const OrderedJsonMap& params, qint64 uid) {
  core().openSession(tokenOf(uid), uid);
  OrderedJsonMap all = fixtureCommonParams(tokenOf(uid), uid);
  for (const auto& [key, value] : params) all.insert(key, value);
  HttpRequest r;
  r.method = "POST";
  r.path = u'/' + path;
  QStringList pairs;
  for (const auto& [k, v] : all)
    pairs << QString::fromLatin1(QUrl::toPercentEncoding(k) + '=' + QUrl::toPercentEncoding(fixtureParamText(v)));
  // The query repeats the body's parameters as text. The signature depends on the date alone, so a
  // test may alter a built request without signing again, but has to change both places.
  r.query = pairs.join(u'&');
  r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json;Charset=UTF-8")));
  r.body = all.toJson();
  signFixtureRequest(r, clock().nowMs());
  return r;
}

QJsonObject BrokerRestFixture::call(const HttpRequest& request) {
  // A body that is not a JSON object gives an empty object here, not an error.
  return QJsonDocument::fromJson(broker().routes().dispatch(request).body).object();
}

QJsonObject BrokerRestFixture::call(const QString& path, const OrderedJsonMap& params, qint64 uid) {
  return call(request(path, params, uid));
}

QJsonValue BrokerRestFixture::data(const QString& path, const OrderedJsonMap& params, qint64 uid) {
  const QJsonObject reply = call(path, params, uid);
  const QJsonValue code = reply.value(QStringLiteral("code"));
  // The code may be the text "0" or the number 0. A failure is recorded with the full reply and
  // the test goes on, so callers still get whatever "data" holds.
  EXPECT_TRUE(code == QJsonValue(QStringLiteral("0")) || code == QJsonValue(0))
      << path.toStdString() << ": " << QJsonDocument(reply).toJson(QJsonDocument::Compact).toStdString();
  return reply.value(QStringLiteral("data"));
}
