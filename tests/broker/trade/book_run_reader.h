#pragma once

#include "broker/trade/book_run_served.h"

#include "pages/main/calculation_fund.h"
#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>

// The invariant run's reads of what the broker serves, over its REST routes
// and through the client's own record readers: positions, unit assets, the
// trading rules with the customer's kynum, the open-orders list and the rates.
class BookRunReader {
 public:
  // A signed REST call of `uid`'s session; answers the reply's JSON object.
  using Rest = std::function<QJsonObject(const QString& path, const OrderedJsonMap& params, qint64 uid)>;

  BookRunReader(Rest rest, QList<qint64> securities);

  QJsonObject call(const QString& path, const OrderedJsonMap& params, qint64 uid) const {
    return rest_(path, params, uid);
  }
  // The reply's "msg" when it is no success; empty for a success.
  static QString refusalOf(const QJsonObject& reply);

  calculation_fund::RateTable rates(qint64 uid) const;
  // The customer's positions, units and rules of the run's securities, and
  // the open-orders list when `listed`; the orders are the pushes' to fill in.
  ServedCustomer customer(qint64 uid, bool listed) const;

 private:
  Rest rest_;
  QList<qint64> securities_;
};
