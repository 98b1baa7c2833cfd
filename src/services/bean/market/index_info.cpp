/*
 * Parses one index record and writes it back in the same order. Four members are required and
 * topStock is optional; failures are held by the reader until the single check at the end.
 */
#include "services/bean/market/index_info.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/market/market_json.h"

std::optional<IndexInfo> IndexInfo::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  IndexInfo out;
  out.code = in.requiredText(QStringLiteral("code"));
  // The required form keeps a missing price from passing as the default 0, which would look like a
  // real quote.
  out.lastPrice = in.requiredNumber(QStringLiteral("lastPrice"));
  out.changeValue = in.requiredNumber(QStringLiteral("changeValue"));
  out.changeRate = in.requiredNumber(QStringLiteral("changeRate"));
  out.topStock = in.text(QStringLiteral("topStock"));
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
