#pragma once

#include "services/bean/position/stock_position_info.h"
#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// Reply of the holdings query.
struct RespStockPositionList {
  QString code;
  QList<StockPositionInfo> data;
  QString msg;

  // Nothing when "data" is missing, not a list, or holds a broken position.
  static std::optional<RespStockPositionList> fromJson(const QJsonObject& json);
  OrderedJsonMap toJson() const;
};
