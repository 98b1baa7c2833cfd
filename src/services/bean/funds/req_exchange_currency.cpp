/*
 * Builds the currency exchange body; amount is held as text and so goes out as text, not a number.
 */
#include "services/bean/funds/req_exchange_currency.h"

OrderedJsonMap ReqExchangeCurrency::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("currency"), currency);
  out.insert(QStringLiteral("tcurrency"), tcurrency);
  out.insert(QStringLiteral("amount"), amount);
  out.insert(QStringLiteral("remark"), remark);
  return out;
}
