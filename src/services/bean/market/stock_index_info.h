#pragma once

#include "services/bean/market/stock_info.h"
#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

class JsonTextFieldReader;

// One market block of the stock universe. Every key is required.
struct StockIndexInfo {
  qint64 id = 0;
  QString name;
  QString marketCode;
  QList<StockInfo> stockList;
  QList<StockInfo> hotPlateList;
  QList<StockInfo> stockIndexList;
  QList<StockInfo> plateList;  // carried and written back only

  static std::optional<StockIndexInfo> fromJson(const QJsonObject& json);
  static std::optional<StockIndexInfo> fromText(JsonTextFieldReader& in);
  // "id", "name", "marketCode", "stockList", "hotPlateList", "stockIndexList", "plateList".
  OrderedJsonMap toJson() const;
};
