#include "services/bean/market/stock_market_index_info.h"

#include "services/bean/market/market_fields.h"

std::optional<StockMarketIndexInfo> StockMarketIndexInfo::fromJson(const QJsonObject& json) {
  MarketFields in(json);
  StockMarketIndexInfo out;
  out.indexInfos = in.list<IndexInfo>(QStringLiteral("indexInfos"), false);
  out.topInfos = in.list<IndexInfo>(QStringLiteral("topInfos"), false);
  out.mainplate = in.list<PlateInfo>(QStringLiteral("mainplate"), false);
  out.mainPlate = in.list<IndexInfo>(QStringLiteral("mainPlate"), false);
  out.hotPlate = in.list<PlateInfo>(QStringLiteral("hotPlate"), false);
  if (!in.ok()) return std::nullopt;
  return out;
}

OrderedJsonMap StockMarketIndexInfo::toJson() const {
  return OrderedJsonMap{
      {QStringLiteral("indexInfos"), marketJsonList(indexInfos)},
      {QStringLiteral("topInfos"), marketJsonList(topInfos)},
      {QStringLiteral("mainplate"), marketJsonList(mainplate)},
      {QStringLiteral("mainPlate"), marketJsonList(mainPlate)},
      {QStringLiteral("hotPlate"), marketJsonList(hotPlate)},
  };
}
