/*
 * Reads one row of the order list and supplies the conversion that lets a price or fee be any JSON
 * type. Most members go through two small helpers around one shared reader, whose state decides at
 * the end whether the row exists at all.
 */
#include "services/bean/option/underlying_order_info.h"

#include "services/bean/common/base_response.h"
#include "services/bean/common/json_field_reader.h"

// The null and undefined test comes first, so both give empty text and never reach valueText.
// Undefined is what Qt returns for a key that is not in the object.
QString UnderlyingOrderInfo::anyValueText(const QJsonValue& value) {
  if (value.isNull() || value.isUndefined()) return QString();
  return BaseResponse::valueText(value);
}

std::optional<UnderlyingOrderInfo> UnderlyingOrderInfo::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  auto text = [&in](const char* key) { return in.text(QString::fromLatin1(key), QString()); };
  auto integer = [&in](const char* key) { return in.integer(QString::fromLatin1(key)); };
  UnderlyingOrderInfo r;
  r.id = integer("id");
  r.uids = integer("uids");
  r.orderNo = text("orderNo");
  r.orderType = integer("orderType");
  r.principal = text("principal");
  r.priceType = integer("priceType");
  r.orderPrice = anyValueText(in.value(QStringLiteral("orderPrice")));
  r.orderTime = text("orderTime");
  r.createDate = text("createDate");
  r.inquiryUid = integer("inquiryUid");
  r.frozenFee = anyValueText(in.value(QStringLiteral("frozenFee")));
  r.optionUid = integer("optionUid");
  r.orderState = integer("orderState");
  r.changeState = integer("changeState");
  r.stockId = integer("stockId");
  r.inquiryItemUid = integer("inquiryItemUid");
  r.userId = integer("userId");
  r.orderStateStr = text("orderStateStr");
  r.optionRate = text("optionRate");
  r.exerciseDate = text("exerciseDate");
  r.orderTypeStr = text("orderTypeStr");
  r.stockName = text("stockName");
  r.stockCode = text("stockCode");
  r.statusStr = text("statusStr");
  r.cny = text("cny");
  r.accountCurrency = text("accountCurrency");
  r.principalDeal = text("principalDeal");
  r.orderPriceDeal = text("orderPriceDeal");
  // The field is a plain integer, so an absent key needs the default 0. An order in state 3
  // without this key is then not changeable, as 0 is not 1.
  r.canUpdate = in.integer(QStringLiteral("canUpdate"), 0);
  r.contractNo = text("contractNo");
  // Read for their type only: the list shows none of them.
  for (const char* key : {"structs", "timeLimit", "optionStyleStr", "optionCateStr", "principalAppleXq"}) text(key);
  // Must stay below the loop above, whose reads store nothing but can still fail the row.
  if (!in.ok()) return std::nullopt;
  return r;
}
