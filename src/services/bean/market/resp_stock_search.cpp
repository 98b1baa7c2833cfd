/*
 * Converts the security search reply between JSON and records, with one StockSearchInfo per match.
 */
#include "services/bean/market/resp_stock_search.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/market/market_json.h"

std::optional<RespStockSearch> RespStockSearch::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  RespStockSearch out;
  out.code = in.requiredText(QStringLiteral("code"));
  out.data = in.requiredList<StockSearchInfo>(QStringLiteral("data"));
  out.msg = in.requiredText(QStringLiteral("msg"));
  // An empty msg or data in out could come from a failed read, so out may be returned only once
  // ok() holds.
  if (!in.ok()) return std::nullopt;
  return out;
}

OrderedJsonMap RespStockSearch::toJson() const {
  return OrderedJsonMap{
      {QStringLiteral("code"), code},
      {QStringLiteral("data"), marketJsonList(data)},
      {QStringLiteral("msg"), msg},
  };
}
