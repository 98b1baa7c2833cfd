#include "services/bean/market/stock_index_info.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/market/market_json.h"

std::optional<StockIndexInfo> StockIndexInfo::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  StockIndexInfo out;
  out.id = in.requiredInteger(QStringLiteral("id"));
  out.name = in.requiredText(QStringLiteral("name"));
  out.marketCode = in.requiredText(QStringLiteral("marketCode"));
  out.stockList = in.requiredList<StockInfo>(QStringLiteral("stockList"));
  out.hotPlateList = in.requiredList<StockInfo>(QStringLiteral("hotPlateList"));
  out.stockIndexList = in.requiredList<StockInfo>(QStringLiteral("stockIndexList"));
  out.plateList = in.requiredList<StockInfo>(QStringLiteral("plateList"));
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
