/*
 * Builds the history export query, with "dateStart" and "dateEnd" where the list queries put the
 * word "date" or "time" last.
 */
#include "services/bean/trade/req_trade_export.h"

OrderedJsonMap ReqTradeExport::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("dateStart"), dateStart);
  out.insert(QStringLiteral("dateEnd"), dateEnd);
  out.insert(QStringLiteral("codeOrName"), codeOrName);
  out.insert(QStringLiteral("userid"), userid);
  return out;
}
