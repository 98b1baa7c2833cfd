#include "services/bean/trade/resp_stock_order_deal_hz_list.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/login/json_field_writer.h"

std::optional<RespStockOrderDealHZList> RespStockOrderDealHZList::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  RespStockOrderDealHZList out;
  out.code = in.code(QStringLiteral("code")).value_or(QString());
  out.msg = in.text(QStringLiteral("msg")).value_or(QString());
  // A null list is an empty one; a missing list is a broken reply.
  if (!json.contains(QStringLiteral("data"))) return std::nullopt;
  out.data = in.list<StockOrderDealHZInfo>(QStringLiteral("data"));
  if (!in.ok()) return std::nullopt;
  return out;
}

OrderedJsonMap RespStockOrderDealHZList::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("code"), code);
  out.insert(QStringLiteral("data"), jsonList(data));
  out.insert(QStringLiteral("msg"), msg);
  return out;
}
