/*
 * Converts the algorithmic-order configuration between a JSON object and six optional texts.
 * Reading takes the keys through one reader and judges the outcome once, at the end; writing puts
 * the same keys back in the same order, so an absent text stays null and does not turn into an
 * empty one.
 */
#include "services/bean/trade/algo_time_info.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/login/json_field_writer.h"

std::optional<AlgoTimeInfo> AlgoTimeInfo::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  AlgoTimeInfo out;
  out.twaptime = in.text(QStringLiteral("twaptime"));
  out.vwaptime = in.text(QStringLiteral("vwaptime"));
  out.triggertime = in.text(QStringLiteral("triggertime"));
  out.twapNumLimit = in.text(QStringLiteral("twapNumLimit"));
  out.vwapNumLimit = in.text(QStringLiteral("vwapNumLimit"));
  out.triggerNumLimit = in.text(QStringLiteral("triggerNumLimit"));
  // Asked after the last read, so that one check covers the six keys; a return before it could
  // hand out a record with a failed member left empty.
  if (!in.ok()) return std::nullopt;
  return out;
}

OrderedJsonMap AlgoTimeInfo::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("twaptime"), jsonOrNull(twaptime));
  out.insert(QStringLiteral("vwaptime"), jsonOrNull(vwaptime));
  out.insert(QStringLiteral("triggertime"), jsonOrNull(triggertime));
  out.insert(QStringLiteral("twapNumLimit"), jsonOrNull(twapNumLimit));
  out.insert(QStringLiteral("vwapNumLimit"), jsonOrNull(vwapNumLimit));
  out.insert(QStringLiteral("triggerNumLimit"), jsonOrNull(triggerNumLimit));
  return out;
}
