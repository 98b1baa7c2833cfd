#include "services/bean/market/plate_info.h"

#include "services/bean/market/market_fields.h"

std::optional<PlateInfo> PlateInfo::fromJson(const QJsonObject& json) {
  MarketFields in(json);
  PlateInfo out;
  out.id = in.integer(QStringLiteral("id"));
  out.code = in.text(QStringLiteral("code"));
  out.name = in.text(QStringLiteral("name"));
  out.count = in.integer(QStringLiteral("count"));
  out.stockInfos = in.list<IndexInfo>(QStringLiteral("stockInfos"));
  if (!in.ok()) return std::nullopt;
  return out;
}

OrderedJsonMap PlateInfo::toJson() const {
  return OrderedJsonMap{
      {QStringLiteral("id"), id},
      {QStringLiteral("code"), code},
      {QStringLiteral("name"), name},
      {QStringLiteral("count"), count},
      {QStringLiteral("stockInfos"), marketJsonList(stockInfos)},
  };
}
