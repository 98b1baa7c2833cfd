/*
 * Unwraps the select lists from two nested data objects, one reader for each level.
 */
#include "services/bean/login/resp_register_enum_list.h"

#include "services/bean/common/json_field_reader.h"

std::optional<RespRegisterEnumList> RespRegisterEnumList::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  RespRegisterEnumList out;
  out.msg = in.text(QStringLiteral("msg"));
  if (const auto outer = in.object(QStringLiteral("data"))) {
    JsonFieldReader inner(*outer);
    if (const auto lists = inner.object(QStringLiteral("data"))) {
      out.data = RegisterEnumListInfo::fromJson(*lists);
      // Keeps malformed lists from passing as absent ones.
      if (!out.data) in.fail(QStringLiteral("data"));
    }
    // The inner reader has its own failure flag, which must be carried to the outer one.
    if (!inner.ok()) in.fail(QStringLiteral("data"));
  }
  if (!in.ok()) return std::nullopt;
  return out;
}
