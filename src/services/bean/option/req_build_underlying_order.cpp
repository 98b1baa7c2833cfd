/*
 * Turns an option order into its JSON body. No field is tested before it is inserted, so the set
 * of keys is the same for opening and exercise orders: with just id and principal set, the body
 * still has thirteen keys, eleven of them null.
 */
#include "services/bean/option/req_build_underlying_order.h"

#include "services/bean/login/json_field_writer.h"

// A field added to the struct needs its own insert here, or its value never reaches the body.
OrderedJsonMap ReqBuildUnderlyingOrder::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("principal"), jsonOrNull(principal));
  out.insert(QStringLiteral("orderTime"), jsonOrNull(orderTime));
  out.insert(QStringLiteral("orderType"), jsonOrNull(orderType));
  out.insert(QStringLiteral("priceType"), jsonOrNull(priceType));
  out.insert(QStringLiteral("frozenFee"), jsonOrNull(frozenFee));
  out.insert(QStringLiteral("inquiryItemUid"), jsonOrNull(inquiryItemUid));
  out.insert(QStringLiteral("commodityId"), jsonOrNull(commodityId));
  out.insert(QStringLiteral("id"), jsonOrNull(id));
  out.insert(QStringLiteral("ykMoney"), jsonOrNull(ykMoney));
  out.insert(QStringLiteral("orderPrice"), jsonOrNull(orderPrice));
  out.insert(QStringLiteral("optionRate"), jsonOrNull(optionRate));
  out.insert(QStringLiteral("principalEn"), jsonOrNull(principalEn));
  out.insert(QStringLiteral("cny"), jsonOrNull(cny));
  return out;
}
