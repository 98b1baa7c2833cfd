#pragma once

#include "support/broker_fixture.h"

#include "broker_clock.h"
#include "rest/rest_core.h"
#include "utils/common/ordered_json_map.h"

#include <QDateTime>
#include <QJsonObject>

// The in-process broker with its clock fixed, and signed REST calls made as
// the client makes them, dispatched straight into the route table: each call
// carries the common parameters and a session token of the given user.
class BrokerRestFixture : public BrokerFixture {
 protected:
  void SetUp() override;

  // A signed request of `uid`'s session (opened on first use).
  HttpRequest request(const QString& path, const OrderedJsonMap& params, qint64 uid = 42);
  // A signed multipart upload of `uid`'s session: the common parameters as
  // fields and `bytes` as the file part "file" named `fileName`.
  HttpRequest uploadRequest(const QString& path, const QString& fileName, const QByteArray& bytes, qint64 uid = 42);
  // The reply's JSON object.
  QJsonObject call(const HttpRequest& request);
  QJsonObject call(const QString& path, const OrderedJsonMap& params, qint64 uid = 42);
  // "data" of a reply that must be a success.
  QJsonValue data(const QString& path, const OrderedJsonMap& params, qint64 uid = 42);

  // The broker's clock at a local time.
  void setNow(const QDateTime& local);
  BrokerClock& clock() { return BrokerClock::of(broker()); }
  RestCore& core() { return RestCore::of(broker()); }
  static QString tokenOf(qint64 uid) { return QStringLiteral("token-%1").arg(uid); }
};
