/*
 * Converts one notice to and from JSON. The client-side selected flag takes part in neither
 * direction, so a parsed notice starts unticked and a tick is lost when the notice is written and
 * read again.
 */
#include "services/bean/login/message_info.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/login/json_field_writer.h"

std::optional<MessageInfo> MessageInfo::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  MessageInfo out;
  out.id = in.integer(QStringLiteral("id"));
  out.noticeName = in.text(QStringLiteral("noticeName"));
  out.noticeContent = in.text(QStringLiteral("noticeContent"));
  out.createtime = in.text(QStringLiteral("createtime"));
  // Stays unset when absent, so an unknown read state differs from a received 0.
  out.isRead = in.integer(QStringLiteral("isRead"));
  if (!in.ok()) return std::nullopt;
  return out;
}

OrderedJsonMap MessageInfo::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("id"), jsonOrNull(id));
  out.insert(QStringLiteral("noticeName"), jsonOrNull(noticeName));
  out.insert(QStringLiteral("noticeContent"), jsonOrNull(noticeContent));
  out.insert(QStringLiteral("createtime"), jsonOrNull(createtime));
  out.insert(QStringLiteral("isRead"), jsonOrNull(isRead));
  return out;
}
