/*
 * Builds the body of an algorithmic order from the members as they stand, without checking them;
 * the caller fills them first.
 */
#include "services/bean/trade/req_algo_order.h"

#include "services/bean/login/json_field_writer.h"

OrderedJsonMap ReqAlgoOrder::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("algoType"), algoType);
  out.insert(QStringLiteral("name"), name);
  out.insert(QStringLiteral("startTime"), startTime);
  out.insert(QStringLiteral("endTime"), endTime);
  out.insert(QStringLiteral("priceType"), priceType);
  out.insert(QStringLiteral("price"), price);
  out.insert(QStringLiteral("num"), num);
  out.insert(QStringLiteral("tradeType"), tradeType);
  // The two trigger keys are written even when unset, as null, so the body has the same ten keys
  // for every order type.
  out.insert(QStringLiteral("trigger"), jsonOrNull(trigger));
  out.insert(QStringLiteral("triggerPrice"), jsonOrNull(triggerPrice));
  return out;
}
