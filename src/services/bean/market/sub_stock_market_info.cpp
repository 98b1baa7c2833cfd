/*
 * Reads the two integers of the user's subscription and writes them back; if either is missing
 * there is no record, rather than one whose realTime() is false by default.
 */
#include "services/bean/market/sub_stock_market_info.h"

#include "services/bean/common/json_field_reader.h"

std::optional<SubStockMarketInfo> SubStockMarketInfo::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  SubStockMarketInfo out;
  out.userType = in.requiredInteger(QStringLiteral("userType"));
  out.open = in.requiredInteger(QStringLiteral("open"));
  if (!in.ok()) return std::nullopt;
  return out;
}

OrderedJsonMap SubStockMarketInfo::toJson() const {
  return OrderedJsonMap{{QStringLiteral("userType"), userType}, {QStringLiteral("open"), open}};
}
