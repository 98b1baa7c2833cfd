#pragma once

#include "services/bean/position/stock_position_info.h"
#include "services/bean/trade/entrust_info.h"
#include "services/bean/trade/min_change_info.h"
#include "services/bean/trade/unit_asset_info.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

// A security the run trades.
struct RunSecurity {
  qint64 id = 0;
  QString code;
  int marketType = 1;  // 1 Hong Kong, 2 US, 3 A shares
  QString unit;        // the currency of the unit its money sits in
};

// One order as the trade pushes last told of it.
struct PushedOrder {
  qint64 orderNo = 0;
  qint64 stockId = 0;
  int direction = 1;  // 1 buy, 2 sell
  int orderType = 5;  // 5 limit, 9 close
  double price = 0;
  qint64 amount = 0;
  qint64 dealt = 0;
  double avgPrice = 0;  // of what was dealt
  int status = 0;

  bool open() const { return status == 1 || status == 2 || status == 3 || status == 4 || status == 6; }
  bool closes() const { return orderType == 9; }
  qint64 remaining() const { return amount - dealt; }
};

// What the broker serves one customer, read as the client reads it: the
// records of the REST routes through the client's record readers, and the
// orders as the trade pushes told of them.
struct ServedCustomer {
  qint64 uid = 0;
  QList<StockPositionInfo> positions;
  QList<UnitAssetInfo> units;             // the wallet (unit 0) and the trading units
  std::map<qint64, MinChangeInfo> rules;  // of the run's securities, by id; kynum is this customer's
  std::map<qint64, PushedOrder> orders;   // by number
  // Today's orders as the open-orders list asks for them; nothing when not read.
  std::optional<QList<EntrustInfo>> listed;
  // The routes whose reply the client could not read.
  QStringList unreadable;

  const StockPositionInfo* position(qint64 stockId) const {
    for (const StockPositionInfo& p : positions)
      if (p.stockId == stockId) return &p;
    return nullptr;
  }
  qint64 holdCount(qint64 stockId) const {
    const StockPositionInfo* p = position(stockId);
    return p ? p->holdCount : 0;
  }
  const UnitAssetInfo* unit(const QString& currency) const {
    for (const UnitAssetInfo& u : units)
      if (u.unitid != 0 && u.currency == currency) return &u;
    return nullptr;
  }
  const UnitAssetInfo* wallet() const {
    for (const UnitAssetInfo& u : units)
      if (u.unitid == 0) return &u;
    return nullptr;
  }
};

using Served = std::map<qint64, ServedCustomer>;

namespace BookRun {

inline const RunSecurity* find(const QList<RunSecurity>& securities, qint64 stockId) {
  for (const RunSecurity& s : securities)
    if (s.id == stockId) return &s;
  return nullptr;
}

// Amounts agree to within a cent: both sides are sums of amounts rounded to cents.
inline bool sameAmount(double a, double b) {
  return std::abs(a - b) <= 0.01 + 1e-9 * std::max(std::abs(a), std::abs(b));
}
inline QString amountText(double v) { return QString::number(v, 'f', 2); }

}  // namespace BookRun
