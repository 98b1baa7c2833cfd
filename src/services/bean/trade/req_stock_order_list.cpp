/*
 * Builds the stock order query body from six optional filters. An unset filter is written as null,
 * which keeps it distinct from a filter set to 0 or to an empty text.
 */
#include "services/bean/trade/req_stock_order_list.h"

#include "services/bean/login/json_field_writer.h"

OrderedJsonMap ReqStockOrderList::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("cancel"), jsonOrNull(cancel));
  out.insert(QStringLiteral("type"), jsonOrNull(type));
  out.insert(QStringLiteral("startDate"), jsonOrNull(startDate));
  out.insert(QStringLiteral("endDate"), jsonOrNull(endDate));
  out.insert(QStringLiteral("codeOrname"), jsonOrNull(codeOrname));
  out.insert(QStringLiteral("algoId"), jsonOrNull(algoId));
  return out;
}
