#include "services/bean/market/resp_sub_stock_market.h"

#include "services/bean/market/market_fields.h"

std::optional<RespSubStockMarket> RespSubStockMarket::fromJson(const QJsonObject& json) {
  MarketFields in(json);
  RespSubStockMarket out;
  out.code = in.text(QStringLiteral("code"));
  const auto data = SubStockMarketInfo::fromJson(in.object(QStringLiteral("data")));
  out.msg = in.text(QStringLiteral("msg"));
  if (!in.ok() || !data) return std::nullopt;
  out.data = *data;
  return out;
}

OrderedJsonMap RespSubStockMarket::toJson() const {
  return OrderedJsonMap{
      {QStringLiteral("code"), code},
      {QStringLiteral("data"), data.toJson()},
      {QStringLiteral("msg"), msg},
  };
}
