/*
 * Reads a rate reply into a record and writes it back, giving nothing unless code, data and msg
 * are all present with the right types.
 */
#include "services/bean/common/resp_rate.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/login/json_field_writer.h"

std::optional<RespRate> RespRate::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  const auto code = in.text(QStringLiteral("code"));
  // list reads a missing array as empty, so this separate look tells a missing data member from an
  // empty list, which is accepted.
  const bool hasData = in.array(QStringLiteral("data")).has_value();
  const QList<RateInfo> data = in.list<RateInfo>(QStringLiteral("data"));
  const auto msg = in.text(QStringLiteral("msg"));
  if (!in.ok() || !code || !hasData || !msg) return std::nullopt;
  return RespRate{*code, data, *msg};
}

OrderedJsonMap RespRate::toJson() const {
  return OrderedJsonMap{
      {QStringLiteral("code"), code}, {QStringLiteral("data"), jsonList(data)}, {QStringLiteral("msg"), msg}};
}
