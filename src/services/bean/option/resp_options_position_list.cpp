/*
 * Converts the contract query reply to and from JSON. Failures gather in one reader and are judged
 * together at the end of reading.
 */
#include "services/bean/option/resp_options_position_list.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/login/json_field_writer.h"

std::optional<RespOptionsPositionList> RespOptionsPositionList::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  RespOptionsPositionList r;
  const std::optional<QString> code = in.code(QStringLiteral("code"));
  // An absent code shows up just as an empty optional, so it is recorded as a failure by hand;
  // without this line value_or would turn it into empty text and the reply would pass.
  if (!code) in.fail(QStringLiteral("code"));
  r.code = code.value_or(QString());
  r.count = in.integer(QStringLiteral("count"));
  r.data = in.list<OptionsPositionInfo>(QStringLiteral("data"));
  r.msg = in.requiredText(QStringLiteral("msg"));
  if (!in.ok()) return std::nullopt;
  return r;
}

OrderedJsonMap RespOptionsPositionList::toJson() const {
  return OrderedJsonMap{{QStringLiteral("code"), code},
                        {QStringLiteral("count"), jsonOrNull(count)},
                        {QStringLiteral("data"), jsonList(data)},
                        {QStringLiteral("msg"), msg}};
}
