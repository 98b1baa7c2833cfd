/*
 * Converts the notice reply in both directions. Type errors gather in one reader, so a single bad
 * member costs the whole reply.
 */
#include "services/bean/login/resp_message.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/login/json_field_writer.h"

std::optional<RespMessage> RespMessage::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  RespMessage out;
  out.code = in.code(QStringLiteral("code"));
  out.data = in.list<MessageInfo>(QStringLiteral("data"));
  out.msg = in.text(QStringLiteral("msg"));
  out.count = in.integer(QStringLiteral("count"));
  // Has to follow the last read, as it covers just the members read so far.
  if (!in.ok()) return std::nullopt;
  return out;
}

OrderedJsonMap RespMessage::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("code"), jsonOrNull(code));
  // A plain list: whether data was absent, null or empty is no longer known here.
  out.insert(QStringLiteral("data"), jsonList(data));
  out.insert(QStringLiteral("msg"), jsonOrNull(msg));
  out.insert(QStringLiteral("count"), jsonOrNull(count));
  return out;
}
