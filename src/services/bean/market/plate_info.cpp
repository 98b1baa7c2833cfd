/*
 * Reads and writes a plate together with its member securities. The members are read as IndexInfo
 * records, and one failed read costs the whole plate.
 */
#include "services/bean/market/plate_info.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/market/market_json.h"

std::optional<PlateInfo> PlateInfo::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  PlateInfo out;
  out.id = in.requiredInteger(QStringLiteral("id"));
  out.code = in.requiredText(QStringLiteral("code"));
  out.name = in.requiredText(QStringLiteral("name"));
  // The count is kept as sent and not compared with the length of stockInfos, so code walking the
  // members should use the list's own size.
  out.count = in.requiredInteger(QStringLiteral("count"));
  out.stockInfos = in.requiredList<IndexInfo>(QStringLiteral("stockInfos"));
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
