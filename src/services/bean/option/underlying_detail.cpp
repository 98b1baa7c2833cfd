/*
 * Reads one full option order from JSON, key by key, through a single reader that remembers
 * failures until the final test. It shares the text conversion of its two loosely typed members
 * with the list record UnderlyingOrderInfo.
 */
#include "services/bean/option/underlying_detail.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/option/underlying_order_info.h"

std::optional<UnderlyingDetail> UnderlyingDetail::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  // Both helpers hold the reader by reference, so a failure in one of their calls is seen by the
  // ok() test at the end.
  auto text = [&in](const char* key) { return in.text(QString::fromLatin1(key), QString()); };
  // No default is given, so an absent integer stays unset and can be told apart from 0.
  auto integer = [&in](const char* key) { return in.integer(QString::fromLatin1(key)); };
  UnderlyingDetail r;
  r.id = integer("id");
  r.uids = integer("uids");
  r.orderNo = text("orderNo");
  r.orderType = integer("orderType");
  r.principal = text("principal");
  r.priceType = integer("priceType");
  // Fetched as a raw value instead of through text(), so the price may arrive as the number 12.5
  // or the string "12.5" without failing the record.
  r.orderPrice = UnderlyingOrderInfo::anyValueText(in.value(QStringLiteral("orderPrice")));
  r.orderTime = text("orderTime");
  r.createDate = text("createDate");
  r.inquiryUid = integer("inquiryUid");
  r.frozenFee = UnderlyingOrderInfo::anyValueText(in.value(QStringLiteral("frozenFee")));
  r.optionUid = integer("optionUid");
  r.orderState = integer("orderState");
  r.changeState = integer("changeState");
  r.stockId = integer("stockId");
  r.inquiryItemUid = integer("inquiryItemUid");
  r.userId = integer("userId");
  r.structs = text("structs");
  r.timeLimit = text("timeLimit");
  r.optionStyle = integer("optionStyle");
  r.optionCate = integer("optionCate");
  r.priceTypeStr = text("priceTypeStr");
  r.principalDeal = text("principalDeal");
  r.principalEn = text("principalEn");
  r.orderPriceDeal = text("orderPriceDeal");
  r.optionStyleStr = text("optionStyleStr");
  r.optionCateStr = text("optionCateStr");
  r.orderStateStr = text("orderStateStr");
  r.optionRate = text("optionRate");
  r.exerciseDate = text("exerciseDate");
  r.orderTypeStr = text("orderTypeStr");
  r.stockName = text("stockName");
  r.stockCode = text("stockCode");
  r.marketType = integer("marketType");
  r.cny = text("cny");
  r.ykMoney = text("ykMoney");
  r.principalAppleEn = text("principalAppleEn");
  r.principalAppleXq = text("principalAppleXq");
  // Unset when absent, where the list record holds 0; changeable() is false in both cases, since
  // neither equals 1.
  r.canUpdate = integer("canUpdate");
  r.accountCurrency = text("accountCurrency");
  r.innerCode = text("innerCode");
  text("contractNo");  // read for its type only
  if (!in.ok()) return std::nullopt;
  return r;
}
