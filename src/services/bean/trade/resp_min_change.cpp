/*
 * Reads and writes the reply that wraps a security's trading rules. The envelope must be complete
 * before MinChangeInfo reads "data", and a refused rules record refuses the reply.
 */
#include "services/bean/trade/resp_min_change.h"

#include "services/bean/common/json_field_reader.h"

std::optional<RespMinChange> RespMinChange::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  const std::optional<QString> code = in.text(QStringLiteral("code"));
  const std::optional<QString> msg = in.text(QStringLiteral("msg"));
  const std::optional<QJsonObject> data = in.object(QStringLiteral("data"));
  if (!in.ok() || !code || !msg || !data) return std::nullopt;
  std::optional<MinChangeInfo> rules = MinChangeInfo::fromJson(*data);
  if (!rules) return std::nullopt;
  // The values are matched to members by position, so their order must follow the declaration:
  // code, data, msg.
  return RespMinChange{*code, std::move(*rules), *msg};
}

OrderedJsonMap RespMinChange::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("code"), code);
  out.insert(QStringLiteral("data"), OrderedJsonValue(data.toJson()));
  out.insert(QStringLiteral("msg"), msg);
  return out;
}
