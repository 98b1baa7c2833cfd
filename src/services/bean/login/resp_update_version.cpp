/*
 * Reads the version reply and writes it back. The nested data object is parsed by
 * UpdateVersionInfo, and its failure is passed to the reader that judges the whole reply.
 */
#include "services/bean/login/resp_update_version.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/login/json_field_writer.h"

std::optional<RespUpdateVersion> RespUpdateVersion::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  RespUpdateVersion out;
  out.code = in.code(QStringLiteral("code"));
  if (const auto member = in.object(QStringLiteral("data"))) {
    out.data = UpdateVersionInfo::fromJson(*member);
    // An empty out.data alone would mean that the member was absent.
    if (!out.data) in.fail(QStringLiteral("data"));
  }
  out.msg = in.text(QStringLiteral("msg"));
  if (!in.ok()) return std::nullopt;
  return out;
}

OrderedJsonMap RespUpdateVersion::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("code"), jsonOrNull(code));
  // Both branches are wrapped because the conditional needs one common type.
  out.insert(QStringLiteral("data"), data ? OrderedJsonValue(data->toJson()) : OrderedJsonValue());
  out.insert(QStringLiteral("msg"), jsonOrNull(msg));
  return out;
}
