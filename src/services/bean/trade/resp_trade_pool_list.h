#pragma once

#include "services/bean/trade/trade_pool_info.h"
#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// Reply of the lending-pool query, its rows in the server's order.
struct RespTradePoolList {
  QString code;
  QList<TradePoolInfo> data;
  QString msg;

  // Nothing when "data" is missing, not a list, or holds a broken row.
  static std::optional<RespTradePoolList> fromJson(const QJsonObject& json);
  OrderedJsonMap toJson() const;
};
