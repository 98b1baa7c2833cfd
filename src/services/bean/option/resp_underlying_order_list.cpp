/*
 * Parses one page of option orders, giving up the whole page if a read fails.
 */
#include "services/bean/option/resp_underlying_order_list.h"

#include "services/bean/common/json_field_reader.h"

std::optional<RespUnderlyingOrderList> RespUnderlyingOrderList::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  RespUnderlyingOrderList r;
  const std::optional<QString> code = in.code(QStringLiteral("code"));
  r.count = in.requiredInteger(QStringLiteral("count"));
  r.data = in.list<UnderlyingOrderInfo>(QStringLiteral("data"));
  r.msg = in.requiredText(QStringLiteral("msg"));
  // The code is tested on its own as well, because the next line dereferences it.
  if (!code || !in.ok()) return std::nullopt;
  r.code = *code;
  return r;
}
