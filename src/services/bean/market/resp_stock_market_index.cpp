#include "services/bean/market/resp_stock_market_index.h"

#include "services/bean/market/market_fields.h"

std::optional<RespStockMarketIndex> RespStockMarketIndex::fromJson(const QJsonObject& json) {
  MarketFields in(json);
  RespStockMarketIndex out;
  out.code = in.integer(QStringLiteral("code"));
  out.msg = in.text(QStringLiteral("msg"));
  const auto data = StockMarketIndexInfo::fromJson(in.object(QStringLiteral("data")));
  if (!in.ok() || !data) return std::nullopt;
  out.data = *data;
  return out;
}

OrderedJsonMap RespStockMarketIndex::toJson() const {
  return OrderedJsonMap{
      {QStringLiteral("code"), code},
      {QStringLiteral("msg"), msg},
      {QStringLiteral("data"), data.toJson()},
  };
}
