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
  if (!broker_) return;
  // A Tuesday morning in Hong Kong and Shanghai trading time.
  setNow(QDateTime(QDate(2026, 12, 15), QTime(10, 15)));
}

void BrokerRestFixture::setNow(const QDateTime& local) { clock().setFixed(local.toMSecsSinceEpoch()); }

HttpRequest BrokerRestFixture::request(const QString& path, const OrderedJsonMap& params, qint64 uid) {
  core().openSession(tokenOf(uid), uid);
  OrderedJsonMap all{{"marketNo", CustomerConfigManager::customerConfig().requestMarketNo()},
                     {"versionNo", CustomerConfigManager::customerConfig().versionCode()},
                     {"token", tokenOf(uid)},
                     {"uid", uid},
                     {"userid", uid},
                     {"language", "zh"}};
  for (const auto& [key, value] : params) all.insert(key, value);
  HttpRequest r;
  r.method = "POST";
  r.path = u'/' + path;
  QStringList pairs;
  for (const auto& [k, v] : all) {
    const QString text = v.isString() ? v.toString() : v.isNull() ? QString() : QString::fromUtf8(v.toJson());
    pairs << QString::fromLatin1(QUrl::toPercentEncoding(k) + '=' + QUrl::toPercentEncoding(text));
  }
  r.query = pairs.join(u'&');
  r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json;Charset=UTF-8")));
  r.body = all.toJson();
  const qint64 date = clock().nowMs();
  const auto value = SignedValueRule::apply(date, BuildSettings::current().signing);
  r.headers.append(qMakePair(QByteArray("current_date"), QByteArray::number(date)));
  r.headers.append(qMakePair(QByteArray("sign_data"), RSAUtil::sign(QString::number(*value)).signature.toLatin1()));
  return r;
}

QJsonObject BrokerRestFixture::call(const QString& path, const OrderedJsonMap& params, qint64 uid) {
  return QJsonDocument::fromJson(broker().routes().dispatch(request(path, params, uid)).body).object();
}

QJsonValue BrokerRestFixture::data(const QString& path, const OrderedJsonMap& params, qint64 uid) {
  const QJsonObject reply = call(path, params, uid);
  const QJsonValue code = reply.value(QStringLiteral("code"));
  EXPECT_TRUE(code == QJsonValue(QStringLiteral("0")) || code == QJsonValue(0))
      << path.toStdString() << ": " << QJsonDocument(reply).toJson(QJsonDocument::Compact).toStdString();
  return reply.value(QStringLiteral("data"));
}
