#include "services/bean/market/index_info.h"

#include "services/bean/market/market_fields.h"

std::optional<IndexInfo> IndexInfo::fromJson(const QJsonObject& json) {
  MarketFields in(json);
  IndexInfo out;
  out.code = in.text(QStringLiteral("code"));
  out.lastPrice = in.number(QStringLiteral("lastPrice"));
  out.changeValue = in.number(QStringLiteral("changeValue"));
  out.changeRate = in.number(QStringLiteral("changeRate"));
  out.topStock = in.optionalText(QStringLiteral("topStock"));
  if (!in.ok()) return std::nullopt;
  return out;
}

OrderedJsonMap IndexInfo::toJson() const {
  return OrderedJsonMap{
      {QStringLiteral("code"), code},
      {QStringLiteral("lastPrice"), lastPrice},
      {QStringLiteral("changeValue"), changeValue},
      {QStringLiteral("changeRate"), changeRate},
      {QStringLiteral("topStock"), marketJsonOrNull(topStock)},
  };
}
