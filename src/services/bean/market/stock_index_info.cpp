#include "services/bean/market/stock_index_info.h"

#include "services/bean/market/market_fields.h"

std::optional<StockIndexInfo> StockIndexInfo::fromJson(const QJsonObject& json) {
  MarketFields in(json);
  StockIndexInfo out;
  out.id = in.integer(QStringLiteral("id"));
  out.name = in.text(QStringLiteral("name"));
  out.marketCode = in.text(QStringLiteral("marketCode"));
  out.stockList = in.list<StockInfo>(QStringLiteral("stockList"));
  out.hotPlateList = in.list<StockInfo>(QStringLiteral("hotPlateList"));
  out.stockIndexList = in.list<StockInfo>(QStringLiteral("stockIndexList"));
  out.plateList = in.list<StockInfo>(QStringLiteral("plateList"));
  if (!in.ok()) return std::nullopt;
  return out;
}

OrderedJsonMap StockIndexInfo::toJson() const {
  return OrderedJsonMap{
      {QStringLiteral("id"), id},
      {QStringLiteral("name"), name},
      {QStringLiteral("marketCode"), marketCode},
      {QStringLiteral("stockList"), marketJsonList(stockList)},
      {QStringLiteral("hotPlateList"), marketJsonList(hotPlateList)},
      {QStringLiteral("stockIndexList"), marketJsonList(stockIndexList)},
      {QStringLiteral("plateList"), marketJsonList(plateList)},
  };
}
