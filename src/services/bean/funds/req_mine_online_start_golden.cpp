/*
 * Builds the online deposit body, in which money is written as text and ordertype as a number.
 */
#include "services/bean/funds/req_mine_online_start_golden.h"

OrderedJsonMap ReqMineOnlineStartGolden::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("protoval"), protoval);
  out.insert(QStringLiteral("source"), source);
  out.insert(QStringLiteral("money"), money);
  out.insert(QStringLiteral("ordertype"), ordertype);
  return out;
}
