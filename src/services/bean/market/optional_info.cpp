/*
 * Turns watchlist groups and their entries from JSON into records and back. Reading passes each
 * object through a JsonFieldReader that is asked for the fields in turn, and one ok() check at the
 * end decides between a whole record and nullopt, so a half-filled one is not returned. A group
 * reads its entries with requiredList and writes them with marketJsonList, which calls the entry's
 * own toJson.
 */
#include "services/bean/market/optional_info.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/market/market_json.h"

std::optional<OptionalInfo> OptionalInfo::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  OptionalInfo out;
  out.id = in.requiredInteger(QStringLiteral("id"));
  out.name = in.requiredText(QStringLiteral("name"));
  out.code = in.requiredText(QStringLiteral("code"));
  out.innerCode = in.requiredText(QStringLiteral("innerCode"));
  out.marketNo = in.requiredText(QStringLiteral("marketNo"));
  out.type = int(in.requiredInteger(QStringLiteral("type")));
  out.lastPrice = in.requiredNumber(QStringLiteral("lastPrice"));
  out.closePrice = in.requiredNumber(QStringLiteral("closePrice"));
  out.riseNum = in.requiredNumber(QStringLiteral("riseNum"));
  out.risePercent = in.requiredNumber(QStringLiteral("risePercent"));
  out.state = int(in.requiredInteger(QStringLiteral("state")));
  out.modifyTime = in.requiredInteger(QStringLiteral("modifyTime"));
  // integer() alone can't tell a missing key from a null one, so presence is tested first:
  // {"stockType": null} passes and leaves the field empty, while an object without the key fails
  // the entry.
  if (!json.contains(QStringLiteral("stockType"))) in.fail(QStringLiteral("stockType"));
  if (const std::optional<qint64> stockType = in.integer(QStringLiteral("stockType"))) out.stockType = int(*stockType);
  if (!in.ok()) return std::nullopt;
  return out;
}

OrderedJsonMap OptionalInfo::toJson() const {
  // An empty stockType is written as null rather than left out, because fromJson refuses an entry
  // without that key.
  return OrderedJsonMap{
      {QStringLiteral("id"), id},
      {QStringLiteral("name"), name},
      {QStringLiteral("code"), code},
      {QStringLiteral("innerCode"), innerCode},
      {QStringLiteral("marketNo"), marketNo},
      {QStringLiteral("type"), type},
      {QStringLiteral("lastPrice"), lastPrice},
      {QStringLiteral("closePrice"), closePrice},
      {QStringLiteral("riseNum"), riseNum},
      {QStringLiteral("risePercent"), risePercent},
      {QStringLiteral("state"), state},
      {QStringLiteral("modifyTime"), modifyTime},
      {QStringLiteral("stockType"), marketJsonOrNull(stockType)},
  };
}

std::optional<OptionalList> OptionalList::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  OptionalList out;
  out.type = int(in.requiredInteger(QStringLiteral("type")));
  out.list = in.requiredList<OptionalInfo>(QStringLiteral("list"));
  // Checked after both reads, so a bad "list" drops the whole group, its type included.
  if (!in.ok()) return std::nullopt;
  return out;
}

OrderedJsonMap OptionalList::toJson() const {
  return OrderedJsonMap{
      {QStringLiteral("type"), type},
      {QStringLiteral("list"), marketJsonList(list)},
  };
}
