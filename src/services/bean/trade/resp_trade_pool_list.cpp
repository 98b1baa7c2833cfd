/*
 * Reads and writes the lending-pool reply, turning "data" into typed rows. The rows are all
 * accepted or the reply is refused, so no shortened list reaches the caller.
 */
#include "services/bean/trade/resp_trade_pool_list.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/login/json_field_writer.h"

std::optional<RespTradePoolList> RespTradePoolList::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  RespTradePoolList out;
  out.code = in.code(QStringLiteral("code")).value_or(QString());
  out.msg = in.text(QStringLiteral("msg")).value_or(QString());
  out.data = in.requiredList<TradePoolInfo>(QStringLiteral("data"));
  // Covers the envelope and the rows together; an absent "code" or "msg" has already become an
  // empty text.
  if (!in.ok()) return std::nullopt;
  return out;
}

OrderedJsonMap RespTradePoolList::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("code"), code);
  out.insert(QStringLiteral("data"), jsonList(data));
  out.insert(QStringLiteral("msg"), msg);
  return out;
}
