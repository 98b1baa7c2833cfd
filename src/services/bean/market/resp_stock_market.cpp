#include "services/bean/market/resp_stock_market.h"

#include "services/bean/market/market_fields.h"

std::optional<RespStockMarket> RespStockMarket::fromJson(const QJsonObject& json) {
  MarketFields in(json);
  RespStockMarket out;
  out.code = in.text(QStringLiteral("code"));
  out.data = in.list<StockMarketInfo>(QStringLiteral("data"));
  out.msg = in.text(QStringLiteral("msg"));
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
