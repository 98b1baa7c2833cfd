/*
 * Converts the user's subscription reply, whose "data" is one nested object with its own parser.
 */
#include "services/bean/market/resp_sub_stock_market.h"

#include "services/bean/common/json_field_reader.h"

std::optional<RespSubStockMarket> RespSubStockMarket::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  RespSubStockMarket out;
  out.code = in.requiredText(QStringLiteral("code"));
  const auto data = SubStockMarketInfo::fromJson(in.requiredObject(QStringLiteral("data")));
  out.msg = in.requiredText(QStringLiteral("msg"));
  // Two separate failures meet here: in covers this level's keys, while an empty data means the
  // nested object made no record.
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
