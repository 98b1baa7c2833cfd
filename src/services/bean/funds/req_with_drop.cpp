/*
 * Builds the withdrawal body: money and bankId go as numbers, accountNo and currency as text.
 */
#include "services/bean/funds/req_with_drop.h"

OrderedJsonMap ReqWithDrop::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("money"), money);
  out.insert(QStringLiteral("accountNo"), accountNo);
  out.insert(QStringLiteral("bankId"), bankId);
  out.insert(QStringLiteral("currency"), currency);
  return out;
}
