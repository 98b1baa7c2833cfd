/*
 * Converts the tick snapshot reply between JSON and records, keeping the server's own count beside
 * the list of ticks.
 */
#include "services/bean/market/resp_stock_tick.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/market/market_json.h"

std::optional<RespStockTick> RespStockTick::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  RespStockTick out;
  out.code = in.requiredInteger(QStringLiteral("code"));
  out.msg = in.requiredText(QStringLiteral("msg"));
  // Stored as sent, without comparing it to data.size(); loops over the ticks should go by the
  // list.
  out.count = in.requiredInteger(QStringLiteral("count"));
  out.data = in.requiredList<TickInfo>(QStringLiteral("data"));
  if (!in.ok()) return std::nullopt;
  return out;
}

OrderedJsonMap RespStockTick::toJson() const {
  return OrderedJsonMap{
      {QStringLiteral("code"), code},
      {QStringLiteral("msg"), msg},
      {QStringLiteral("count"), count},
      {QStringLiteral("data"), marketJsonList(data)},
  };
}
