/*
 * Writes the dividend query's two dates as given, even when empty.
 */
#include "services/bean/finance/req_fund_dividend_flow.h"

OrderedJsonMap ReqFundDividendFlow::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("dateStart"), dateStart);
  out.insert(QStringLiteral("dateEnd"), dateEnd);
  return out;
}
