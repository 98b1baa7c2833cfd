/*
 * Builds the trading-rules query body, whose single key is the security's id.
 */
#include "services/bean/trade/req_min_change.h"

OrderedJsonMap ReqMinChange::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("id"), id);
  return out;
}
