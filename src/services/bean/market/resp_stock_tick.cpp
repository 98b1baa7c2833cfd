#include "services/bean/market/resp_stock_tick.h"

#include "services/bean/market/market_fields.h"

std::optional<RespStockTick> RespStockTick::fromJson(const QJsonObject& json) {
  MarketFields in(json);
  RespStockTick out;
  out.code = in.integer(QStringLiteral("code"));
  out.msg = in.text(QStringLiteral("msg"));
  out.count = in.integer(QStringLiteral("count"));
  out.data = in.list<TickInfo>(QStringLiteral("data"));
  if (!in.ok()) return std::nullopt;
  return out;
}

OrderedJsonMap RespStockTick::toJson() const {
  return OrderedJsonMap{
      {QStringLiteral("code"), code},
      {QStringLiteral("msg"), msg},
      {QStringLiteral("count"), count},
      {QStringLiteral("data"), marketJsonList(data)},
  };
}
