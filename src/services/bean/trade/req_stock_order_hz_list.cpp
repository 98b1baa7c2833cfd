/*
 * Builds the deal summary query body; its range keys are "startTime" and "endTime", not
 * "startDate" and "endDate" as in the deal history query.
 */
#include "services/bean/trade/req_stock_order_hz_list.h"

OrderedJsonMap ReqStockOrderHzList::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("startTime"), startTime);
  out.insert(QStringLiteral("endTime"), endTime);
  out.insert(QStringLiteral("codeOrname"), codeOrname);
  return out;
}
