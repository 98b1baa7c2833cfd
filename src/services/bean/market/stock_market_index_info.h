#pragma once

#include "services/bean/market/index_info.h"
#include "services/bean/market/plate_info.h"
#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QList>

#include <optional>

// The main-index message. Every list is empty when missing. "mainplate" and
// "mainPlate" are two different keys with different element records.
struct StockMarketIndexInfo {
  QList<IndexInfo> indexInfos;  // the index bar reads only these
  QList<IndexInfo> topInfos;
  QList<PlateInfo> mainplate;
  QList<IndexInfo> mainPlate;
  QList<PlateInfo> hotPlate;

  static std::optional<StockMarketIndexInfo> fromJson(const QJsonObject& json);
  // "indexInfos", "topInfos", "mainplate", "mainPlate", "hotPlate".
  OrderedJsonMap toJson() const;
};
