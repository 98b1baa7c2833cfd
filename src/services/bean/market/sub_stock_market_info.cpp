#include "services/bean/market/sub_stock_market_info.h"

#include "services/bean/market/market_fields.h"

std::optional<SubStockMarketInfo> SubStockMarketInfo::fromJson(const QJsonObject& json) {
  MarketFields in(json);
  SubStockMarketInfo out;
  out.userType = in.integer(QStringLiteral("userType"));
  out.open = in.integer(QStringLiteral("open"));
  if (!in.ok()) return std::nullopt;
  return out;
}

OrderedJsonMap SubStockMarketInfo::toJson() const {
  return OrderedJsonMap{{QStringLiteral("userType"), userType}, {QStringLiteral("open"), open}};
}
