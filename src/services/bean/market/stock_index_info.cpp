/*
 * Reads one market block of the universe from a decoded object or directly from JSON text, and
 * writes it back. Both entry points run the same template, so a rule changed there holds for
 * either source.
 */
#include "services/bean/market/stock_index_info.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/common/json_text_field_reader.h"
#include "services/bean/market/market_json.h"

namespace {

// One set of rules for both readers: the decoded reply's and the reply text's.
template <class In>
std::optional<StockIndexInfo> readStockIndexBlock(In& in) {
  StockIndexInfo out;
  out.id = in.requiredInteger(QStringLiteral("id"));
  out.name = in.requiredText(QStringLiteral("name"));
  out.marketCode = in.requiredText(QStringLiteral("marketCode"));
  // The word template is needed because the type of in depends on In; without it the < would parse
  // as a comparison. The four lists share one record type, so only the key tells them apart.
  out.stockList = in.template requiredList<StockInfo>(QStringLiteral("stockList"));
  out.hotPlateList = in.template requiredList<StockInfo>(QStringLiteral("hotPlateList"));
  out.stockIndexList = in.template requiredList<StockInfo>(QStringLiteral("stockIndexList"));
  out.plateList = in.template requiredList<StockInfo>(QStringLiteral("plateList"));
  // One unreadable list drops the block, even when the other three were read.
  if (!in.ok()) return std::nullopt;
  return out;
}

}  // namespace

std::optional<StockIndexInfo> StockIndexInfo::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  return readStockIndexBlock(in);
}

std::optional<StockIndexInfo> StockIndexInfo::fromText(JsonTextFieldReader& in) { return readStockIndexBlock(in); }

OrderedJsonMap StockIndexInfo::toJson() const {
  // The keys follow the order in which respStockIndexToJsonUtf8 writes a block by hand; change
  // both together or their texts will differ.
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
