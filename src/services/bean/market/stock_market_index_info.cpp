/*
 * Converts the main-index message between JSON and a struct of five lists. Reading collects the
 * lists through one JsonFieldReader and yields nothing if it recorded a failure; writing hands
 * each list to marketJsonList and fixes the key order.
 */
#include "services/bean/market/stock_market_index_info.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/market/market_json.h"

std::optional<StockMarketIndexInfo> StockMarketIndexInfo::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  StockMarketIndexInfo out;
  out.indexInfos = in.list<IndexInfo>(QStringLiteral("indexInfos"));
  out.topInfos = in.list<IndexInfo>(QStringLiteral("topInfos"));
  out.mainplate = in.list<PlateInfo>(QStringLiteral("mainplate"));
  out.mainPlate = in.list<IndexInfo>(QStringLiteral("mainPlate"));
  out.hotPlate = in.list<PlateInfo>(QStringLiteral("hotPlate"));
  // Checked once after the last read, because the reader gathers failures from the lists above; a
  // half-filled record never gets out.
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
