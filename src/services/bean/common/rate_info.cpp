#include "services/bean/common/rate_info.h"

#include "services/bean/common/json_field_reader.h"

std::optional<RateInfo> RateInfo::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  const auto name = in.text(QStringLiteral("name"));
  const auto value = in.text(QStringLiteral("value"));
  if (!in.ok() || !name || !value) return std::nullopt;
  return RateInfo{*name, *value};
}

OrderedJsonMap RateInfo::toJson() const {
  return OrderedJsonMap{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}};
}
