#include "services/bean/market/resp_stock_search.h"

#include "services/bean/market/market_fields.h"

std::optional<RespStockSearch> RespStockSearch::fromJson(const QJsonObject& json) {
  MarketFields in(json);
  RespStockSearch out;
  out.code = in.text(QStringLiteral("code"));
  out.data = in.list<StockSearchInfo>(QStringLiteral("data"));
  out.msg = in.text(QStringLiteral("msg"));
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
