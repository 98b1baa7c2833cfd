/*
 * Builds the deal history query body; unset members go out as empty texts, not as null.
 */
#include "services/bean/trade/req_stock_order_deal_list.h"

OrderedJsonMap ReqStockOrderDealList::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("startDate"), startDate);
  out.insert(QStringLiteral("endDate"), endDate);
  out.insert(QStringLiteral("codeOrname"), codeOrname);
  return out;
}
