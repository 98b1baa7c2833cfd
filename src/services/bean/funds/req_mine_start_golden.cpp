/*
 * Builds the offline deposit body: bankid and cyn go as numbers, money and files each as a single
 * text.
 */
#include "services/bean/funds/req_mine_start_golden.h"

OrderedJsonMap ReqMineStartGolden::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("bankid"), bankid);
  out.insert(QStringLiteral("cyn"), cyn);
  out.insert(QStringLiteral("money"), money);
  out.insert(QStringLiteral("files"), files);
  out.insert(QStringLiteral("targetCurrency"), targetCurrency);
  return out;
}
