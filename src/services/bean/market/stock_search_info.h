#pragma once

#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// One hit of the security search; every key is required.
struct StockSearchInfo {
  QString name;
  qint64 id = 0;
  int type = 0;  // 1 Hong Kong, 2 US, 3 A-share
  QString innerCode;
  QString marketCode;  // market number

  static std::optional<StockSearchInfo> fromJson(const QJsonObject& json);
  // "name", "id", "type", "innerCode", "marketCode".
  OrderedJsonMap toJson() const;
};
