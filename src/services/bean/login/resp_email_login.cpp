/*
 * Reads the sign-in reply into optional members and writes it back. One reader gathers the
 * failures, so fromJson decides once, after the last read, between a whole reply and none.
 */
#include "services/bean/login/resp_email_login.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/login/json_field_writer.h"

std::optional<RespEmailLogin> RespEmailLogin::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  RespEmailLogin out;
  out.code = in.code(QStringLiteral("code"));
  out.msg = in.text(QStringLiteral("msg"));
  if (const auto member = in.object(QStringLiteral("data"))) {
    out.data = MobileLoginInfo::fromJson(*member);
    // Without this, a data object that does not parse would pass for an absent one.
    if (!out.data) in.fail(QStringLiteral("data"));
  }
  if (!in.ok()) return std::nullopt;
  return out;
}

OrderedJsonMap RespEmailLogin::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("code"), jsonOrNull(code));
  out.insert(QStringLiteral("msg"), jsonOrNull(msg));
  out.insert(QStringLiteral("data"), data ? OrderedJsonValue(data->toJson()) : OrderedJsonValue());
  return out;
}
