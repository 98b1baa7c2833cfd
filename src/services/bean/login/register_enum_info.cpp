/*
 * Converts select-list entries, with their nested cities, between the server's JSON and the
 * client's own. The two directions use different key names, so toJson output is not input for
 * fromJson: areaId, dictionaryKey, dictionaryNo and countryCode would come back unset.
 */
#include "services/bean/login/register_enum_info.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/login/json_field_writer.h"

std::optional<RegisterEnumInfo> RegisterEnumInfo::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  RegisterEnumInfo out;
  out.id = in.integer(QStringLiteral("id"));
  out.areaId = in.text(QStringLiteral("area_id"));
  out.dicno = in.integer(QStringLiteral("dicno"));
  out.remark = in.text(QStringLiteral("remark"));
  out.content = in.text(QStringLiteral("content"));
  // Each city is parsed by this same method, so cities may hold cities, and a bad one rejects the
  // entry above it.
  out.cityList = in.list<RegisterEnumInfo>(QStringLiteral("cityList"));
  out.dictionaryKey = in.integer(QStringLiteral("dictionary_key"));
  out.dictionaryNo = in.integer(QStringLiteral("dictionary_no"));
  out.name = in.text(QStringLiteral("name"));
  out.code = in.text(QStringLiteral("code"));
  out.countryCode = in.text(QStringLiteral("country_code"));
  if (!in.ok()) return std::nullopt;
  return out;
}

OrderedJsonMap RegisterEnumInfo::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("id"), jsonOrNull(id));
  // Read as "area_id", written as "areaId"; the value itself is unchanged.
  out.insert(QStringLiteral("areaId"), jsonOrNull(areaId));
  out.insert(QStringLiteral("remark"), jsonOrNull(remark));
  out.insert(QStringLiteral("content"), jsonOrNull(content));
  out.insert(QStringLiteral("cityList"), jsonList(cityList));
  out.insert(QStringLiteral("dictionaryKey"), jsonOrNull(dictionaryKey));
  out.insert(QStringLiteral("dictionaryNo"), jsonOrNull(dictionaryNo));
  out.insert(QStringLiteral("name"), jsonOrNull(name));
  out.insert(QStringLiteral("code"), jsonOrNull(code));
  // The write order differs from the read order: dicno comes after code here.
  out.insert(QStringLiteral("dicno"), jsonOrNull(dicno));
  out.insert(QStringLiteral("countryCode"), jsonOrNull(countryCode));
  return out;
}
