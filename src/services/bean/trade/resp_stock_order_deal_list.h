#pragma once

#include "services/bean/trade/stock_order_deal_info.h"
#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

class JsonTextFieldReader;

// Reply of the deal history query.
struct RespStockOrderDealList {
  QString code;
  QList<StockOrderDealInfo> data;
  QString msg;

  // Nothing when "data" is missing, not a list, or holds a broken deal.
  static std::optional<RespStockOrderDealList> fromJson(const QJsonObject& json);
  // The same, read from the reply's text.
  static std::optional<RespStockOrderDealList> fromText(JsonTextFieldReader& in);
  OrderedJsonMap toJson() const;
};
