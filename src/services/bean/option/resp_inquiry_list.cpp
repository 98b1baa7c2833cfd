/*
 * Reads an inquiry reply and writes one back out. The reader is tested once, after all members are
 * read, so a failed read gives no record instead of a half-filled one.
 */
#include "services/bean/option/resp_inquiry_list.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/login/json_field_writer.h"

std::optional<RespInquiryList> RespInquiryList::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  RespInquiryList r;
  r.code = in.code(QStringLiteral("code")).value_or(QString());
  // The result is dropped, yet the call matters: a count of the wrong type still fails the reply.
  in.integer(QStringLiteral("count"));
  r.data = in.list<InquiryInfo>(QStringLiteral("data"));
  r.msg = in.text(QStringLiteral("msg"), QString());
  if (!in.ok()) return std::nullopt;
  return r;
}

OrderedJsonMap RespInquiryList::toJson() const {
  return OrderedJsonMap{
      {QStringLiteral("code"), code}, {QStringLiteral("data"), jsonList(data)}, {QStringLiteral("msg"), msg}};
}
