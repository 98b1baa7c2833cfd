#include "services/bean/common/rate_info.h"

#include "services/bean/common/json_field_reader.h"

std::optional<RateInfo> RateInfo::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  const auto name = in.text(QStringLiteral("name"));
  // An absent value is an empty one: the rate is then simply not shown.
  const QString value = in.text(QStringLiteral("value"), QString());
  if (!in.ok() || !name) return std::nullopt;
  return RateInfo{*name, value};
}

OrderedJsonMap RateInfo::toJson() const {
  return OrderedJsonMap{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}};
}
