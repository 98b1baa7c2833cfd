#pragma once

#include "services/bean/trade/entrust_info.h"
#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// Reply of the stock order query.
struct RespStockOrderList {
  QString code;
  QList<EntrustInfo> data;
  QString msg;

  // Nothing when "data" is missing, not a list, or holds a broken order.
  static std::optional<RespStockOrderList> fromJson(const QJsonObject& json);
  OrderedJsonMap toJson() const;
};
