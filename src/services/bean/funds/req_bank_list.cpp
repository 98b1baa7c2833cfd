/*
 * Builds the one-key bank list query, passing type through unchanged.
 */
#include "services/bean/funds/req_bank_list.h"

OrderedJsonMap ReqBankList::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("type"), type);
  return out;
}
