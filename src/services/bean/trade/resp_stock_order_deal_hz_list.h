#pragma once

#include "services/bean/trade/stock_order_deal_hz_info.h"
#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

class JsonTextFieldReader;

// Reply of the deal summary query.
struct RespStockOrderDealHZList {
  QString code;
  QList<StockOrderDealHZInfo> data;  // empty when "data" is null
  QString msg;

  // Nothing when "data" is missing or not a list, or holds a broken row.
  static std::optional<RespStockOrderDealHZList> fromJson(const QJsonObject& json);
  // The same, read from the reply's text.
  static std::optional<RespStockOrderDealHZList> fromText(JsonTextFieldReader& in);
  OrderedJsonMap toJson() const;
};
