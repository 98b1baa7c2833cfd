/*
 * Parses an upload reply in two stages: the reader takes the outer members, then OptionFileInfo
 * parses the nested data object. Failure in either stage gives no record.
 */
#include "services/bean/option/resp_option_file.h"

#include "services/bean/common/json_field_reader.h"

std::optional<RespOptionFile> RespOptionFile::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  RespOptionFile r;
  r.code = in.requiredInteger(QStringLiteral("code"));
  const QJsonObject data = in.requiredObject(QStringLiteral("data"));
  r.message = in.requiredText(QStringLiteral("message"));
  // Tested before the nested parse, so OptionFileInfo never works on the placeholder object of a
  // missing data member.
  if (!in.ok()) return std::nullopt;
  std::optional<OptionFileInfo> file = OptionFileInfo::fromJson(data);
  if (!file) return std::nullopt;
  r.data = std::move(*file);
  return r;
}

OrderedJsonMap RespOptionFile::toJson() const {
  return OrderedJsonMap{
      {QStringLiteral("code"), code}, {QStringLiteral("data"), data.toJson()}, {QStringLiteral("message"), message}};
}
