/*
 * Reads the watchlist reply and writes it back, handing the groups to OptionalList. The reply is
 * returned whole or not at all.
 */
#include "services/bean/market/resp_optional_list.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/market/market_json.h"

std::optional<RespOptionalList> RespOptionalList::fromJson(const QJsonObject& reply) {
  JsonFieldReader in(reply);
  RespOptionalList out;
  out.code = in.code(QStringLiteral("code")).value_or(QString());
  // value_or above has already turned an absent code into empty text, so the key itself is tested
  // here: a missing or null "code" fails the reply.
  if (!reply.contains(QStringLiteral("code")) || reply.value(QStringLiteral("code")).isNull())
    in.fail(QStringLiteral("code"));
  out.data = in.requiredList<OptionalList>(QStringLiteral("data"));
  out.msg = in.requiredText(QStringLiteral("msg"));
  if (!in.ok()) return std::nullopt;
  return out;
}

OrderedJsonMap RespOptionalList::toJson() const {
  return OrderedJsonMap{
      {QStringLiteral("code"), code},
      {QStringLiteral("data"), marketJsonList(data)},
      {QStringLiteral("msg"), msg},
  };
}
