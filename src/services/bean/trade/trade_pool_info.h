#pragma once

#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// One security of the lending pool: what the broker lends of it for short
// selling, and for how long.
struct TradePoolInfo {
  QString stockname;
  QString stockcode;
  qint64 stockid = 0;
  QString currency;
  qint64 totalCredit = 0;
  qint64 availableCredit = 0;  // may fall below 0 when more is lent than the pool holds
  QString startdate;
  QString enddate;
  QString marketcode;  // "" when the server leaves it out
  QString innercode;

  // The highlighted row; no key carries it.
  bool selected = false;

  // Nothing when a key but "marketcode" is missing or a key holds another type.
  static std::optional<TradePoolInfo> fromJson(const QJsonObject& json);
  // The ten keys in order.
  OrderedJsonMap toJson() const;

  bool operator==(const TradePoolInfo&) const = default;
};
