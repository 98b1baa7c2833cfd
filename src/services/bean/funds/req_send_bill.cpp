/*
 * Builds the one-key mailing request; date is passed through unformatted.
 */
#include "services/bean/funds/req_send_bill.h"

OrderedJsonMap ReqSendBill::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("date"), date);
  return out;
}
