/*
 * Parses the deposit channel reply and writes it back under the same three keys. One channel that
 * cannot be parsed rejects the whole reply.
 */
#include "services/bean/funds/resp_charge_channel_list.h"

#include "services/bean/common/json_field_reader.h"

std::optional<RespChargeChannelList> RespChargeChannelList::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  RespChargeChannelList r;
  r.code = in.code(QStringLiteral("code")).value_or(QString());
  r.data = in.list<ChargeChannelInfo>(QStringLiteral("data"));
  r.msg = in.text(QStringLiteral("msg"), QString());
  if (!in.ok()) return std::nullopt;
  return r;
}

OrderedJsonMap RespChargeChannelList::toJson() const {
  // An empty data still yields an empty array under "data", not null.
  QList<OrderedJsonValue> channels;
  for (const ChargeChannelInfo& c : data) channels.append(c.toJson());
  return {{"code", code}, {"data", channels}, {"msg", msg}};
}
