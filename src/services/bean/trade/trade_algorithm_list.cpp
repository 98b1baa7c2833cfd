/*
 * Reads and writes the reply that wraps the algorithmic orders, leaving each order to
 * TradeAlgorithmDetail.
 */
#include "services/bean/trade/trade_algorithm_list.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/login/json_field_writer.h"

std::optional<TradeAlgorithmList> TradeAlgorithmList::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  TradeAlgorithmList out;
  // Status and message fall back to "", so their absence alone does not reject the reply.
  out.code = in.code(QStringLiteral("code")).value_or(QString());
  out.msg = in.text(QStringLiteral("msg")).value_or(QString());
  // An empty list is a valid reply, but one unreadable order rejects all the others with it.
  out.data = in.requiredList<TradeAlgorithmDetail>(QStringLiteral("data"));
  if (!in.ok()) return std::nullopt;
  return out;
}

OrderedJsonMap TradeAlgorithmList::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("code"), code);
  out.insert(QStringLiteral("data"), jsonList(data));
  out.insert(QStringLiteral("msg"), msg);
  return out;
}
