/*
 * Converts the market table reply between JSON and records, with one StockMarketInfo per element
 * of "data".
 */
#include "services/bean/market/resp_stock_market.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/market/market_json.h"

std::optional<RespStockMarket> RespStockMarket::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  RespStockMarket out;
  out.code = in.requiredText(QStringLiteral("code"));
  out.data = in.requiredList<StockMarketInfo>(QStringLiteral("data"));
  out.msg = in.requiredText(QStringLiteral("msg"));
  // The reads above run to the end even after a failure; this single check is what keeps a partly
  // filled table from the caller.
  if (!in.ok()) return std::nullopt;
  return out;
}

OrderedJsonMap RespStockMarket::toJson() const {
  return OrderedJsonMap{
      {QStringLiteral("code"), code},
      {QStringLiteral("data"), marketJsonList(data)},
      {QStringLiteral("msg"), msg},
  };
}
