#pragma once

#include "services/bean/market/tick_info.h"
#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The GetTick snapshot reply; all four keys are required, "code" an integer.
struct RespStockTick {
  qint64 code = 0;
  QString msg;
  qint64 count = 0;
  QList<TickInfo> data;

  static std::optional<RespStockTick> fromJson(const QJsonObject& json);
  // "code", "msg", "count", "data".
  OrderedJsonMap toJson() const;
};
