/*
 * Turns one market table entry into a struct and back. Only the name can be missing to make a read
 * fail; the other keys have fallbacks, so {"id":101,"name":"A"} gives id "101", an empty code and
 * zeros.
 */
#include "services/bean/market/stock_market_info.h"

#include "services/bean/common/base_response.h"
#include "services/bean/common/json_field_reader.h"

std::optional<StockMarketInfo> StockMarketInfo::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  StockMarketInfo out;
  out.id = BaseResponse::valueText(in.value(QStringLiteral("id")));
  out.name = in.requiredText(QStringLiteral("name"));
  out.code = in.text(QStringLiteral("code"), QString());
  out.type = int(in.integer(QStringLiteral("type"), 0));
  out.businessType = int(in.integer(QStringLiteral("businessType"), 0));
  out.delayedState = int(in.integer(QStringLiteral("delayedState"), 0));
  if (!in.ok()) return std::nullopt;
  return out;
}

// The id is written as the text it became on reading, so a numeric 101 comes back out as "101" in
// quotes.
OrderedJsonMap StockMarketInfo::toJson() const {
  return OrderedJsonMap{
      {QStringLiteral("id"), id},
      {QStringLiteral("name"), name},
      {QStringLiteral("code"), code},
      {QStringLiteral("type"), type},
      {QStringLiteral("businessType"), businessType},
      {QStringLiteral("delayedState"), delayedState},
  };
}
