/*
 * Reads the three required texts of a stored file and writes them back under the same keys; if one
 * is missing no record is returned, so callers never see a partial one.
 */
#include "services/bean/option/option_file_info.h"

#include "services/bean/common/json_field_reader.h"

std::optional<OptionFileInfo> OptionFileInfo::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  OptionFileInfo r;
  r.object_id = in.requiredText(QStringLiteral("object_id"));
  r.url = in.requiredText(QStringLiteral("url"));
  r.fileName = in.requiredText(QStringLiteral("fileName"));
  if (!in.ok()) return std::nullopt;
  return r;
}

OrderedJsonMap OptionFileInfo::toJson() const {
  return OrderedJsonMap{
      {QStringLiteral("object_id"), object_id}, {QStringLiteral("url"), url}, {QStringLiteral("fileName"), fileName}};
}
