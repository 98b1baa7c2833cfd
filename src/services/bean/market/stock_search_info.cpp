#include "services/bean/market/stock_search_info.h"

#include "services/bean/market/market_fields.h"

std::optional<StockSearchInfo> StockSearchInfo::fromJson(const QJsonObject& json) {
  MarketFields in(json);
  StockSearchInfo out;
  out.name = in.text(QStringLiteral("name"));
  out.id = in.integer(QStringLiteral("id"));
  out.type = int(in.integer(QStringLiteral("type")));
  out.innerCode = in.text(QStringLiteral("innerCode"));
  out.marketCode = in.text(QStringLiteral("marketCode"));
  if (!in.ok()) return std::nullopt;
  return out;
}

OrderedJsonMap StockSearchInfo::toJson() const {
  return OrderedJsonMap{
      {QStringLiteral("name"), name},
      {QStringLiteral("id"), id},
      {QStringLiteral("type"), type},
      {QStringLiteral("innerCode"), innerCode},
      {QStringLiteral("marketCode"), marketCode},
  };
}
