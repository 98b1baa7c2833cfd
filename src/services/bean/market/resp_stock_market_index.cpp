/*
 * Converts the main-index reply, whose "data" is a single nested object, not a list.
 */
#include "services/bean/market/resp_stock_market_index.h"

#include "services/bean/common/json_field_reader.h"

std::optional<RespStockMarketIndex> RespStockMarketIndex::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  RespStockMarketIndex out;
  out.code = in.requiredInteger(QStringLiteral("code"));
  out.msg = in.requiredText(QStringLiteral("msg"));
  // The nested parse runs before ok() is known, so both results are tested below, and data is
  // dereferenced only after that.
  const auto data = StockMarketIndexInfo::fromJson(in.requiredObject(QStringLiteral("data")));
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
