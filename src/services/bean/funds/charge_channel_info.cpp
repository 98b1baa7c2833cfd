/*
 * Reads one deposit channel with defaults for absent members and writes all seven keys back, so a
 * key the input lacked comes out as 0 or "".
 */
#include "services/bean/funds/charge_channel_info.h"

#include "services/bean/common/json_field_reader.h"

std::optional<ChargeChannelInfo> ChargeChannelInfo::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  ChargeChannelInfo c;
  c.enable = in.integer(QStringLiteral("enable"), 0);
  c.id = in.integer(QStringLiteral("id"), 0);
  c.mark = in.text(QStringLiteral("mark"), QString());
  c.max = in.number(QStringLiteral("max"), 0);
  c.min = in.number(QStringLiteral("min"), 0);
  c.name = in.text(QStringLiteral("name"), QString());
  c.tips = in.text(QStringLiteral("tips"), QString());
  // Only types are checked: a channel that is not enabled, or whose min exceeds its max, is still
  // returned.
  if (!in.ok()) return std::nullopt;
  return c;
}

OrderedJsonMap ChargeChannelInfo::toJson() const {
  return {{"enable", enable}, {"id", id}, {"mark", mark}, {"max", max}, {"min", min}, {"name", name}, {"tips", tips}};
}
