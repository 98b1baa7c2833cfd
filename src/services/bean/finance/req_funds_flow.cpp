/*
 * Writes the flow query's dates even when empty; an unset type leaves no key.
 */
#include "services/bean/finance/req_funds_flow.h"

OrderedJsonMap ReqFundsFlow::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("startDate"), startDate);
  out.insert(QStringLiteral("endDate"), endDate);
  if (type) out.insert(QStringLiteral("type"), *type);
  return out;
}
