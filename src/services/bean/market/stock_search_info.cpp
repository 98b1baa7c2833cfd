/*
 * Reads one search hit and writes it back under the same keys. There are no fallbacks: a single
 * missing key makes the reader fail and the whole hit is dropped.
 */
#include "services/bean/market/stock_search_info.h"

#include "services/bean/common/json_field_reader.h"

std::optional<StockSearchInfo> StockSearchInfo::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  StockSearchInfo out;
  out.name = in.requiredText(QStringLiteral("name"));
  out.id = in.requiredInteger(QStringLiteral("id"));
  // The type is held as int while the id stays qint64, hence the cast here.
  out.type = int(in.requiredInteger(QStringLiteral("type")));
  out.innerCode = in.requiredText(QStringLiteral("innerCode"));
  out.marketCode = in.requiredText(QStringLiteral("marketCode"));
  if (!in.ok()) return std::nullopt;
  return out;
}

OrderedJsonMap StockSearchInfo::toJson() const {
  return OrderedJsonMap{
      {QStringLiteral("name"), name},
      {QStringLiteral("id"), id},
      {QStringLiteral("type"), type},
      {QStringLiteral("innerCode"), innerCode},
      {QStringLiteral("marketCode"), marketCode},
  };
}
