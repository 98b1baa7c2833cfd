/*
 * Builds the refusals that the checks and steps hand back. Two helpers fill the struct, one
 * without values and one with a single number, and both mark the key for translation. Nothing is
 * shown or looked up here: the text is made later, by Refusal::text().
 */
#include "pages/trade/pc/trade_stock/manager/order_refusals.h"

namespace {

Refusal plainRefusal(const char16_t* key) { return Refusal{QString::fromUtf16(key), {}, true}; }

// The number is stored as bare digits, so a limit of 5000 becomes the fill value "5000" without
// separators.
Refusal filledRefusal(const char16_t* key, qint64 value) {
  return Refusal{QString::fromUtf16(key), {QString::number(value)}, true};
}

}  // namespace

namespace OrderRefusals {

// The frozen notice is in neither text table: it shows as its key.
Refusal frozen() { return plainRefusal(u"冻结不可操作"); }
Refusal noSecurity() { return plainRefusal(u"请选择股票"); }
Refusal notTradable() { return plainRefusal(u"当前时间段不可交易"); }
Refusal noPrice() { return plainRefusal(u"请输入交易价格"); }
Refusal noQuantity() { return plainRefusal(u"请输入交易数量"); }
// Used by the order check; priceNotPositive below answers a step down that would reach zero or
// less.
Refusal zeroPrice() { return plainRefusal(u"交易价格不能为0"); }
Refusal priceNotPositive() { return plainRefusal(u"价格必须大于0"); }
Refusal maxQuantity(qint64 most) { return filledRefusal(u"最高委托x股", most); }
Refusal minQuantity(qint64 least) { return filledRefusal(u"最低委托x股", least); }
Refusal starMinimum(qint64 least) { return filledRefusal(u"科创板最低委托", least); }
// The currency goes along as a second fill value, which the tables' single
// placeholder drops.
Refusal amountAbove(qint64 maxNum, const QString& currency) {
  // The amount has to stay first, because the single placeholder takes the first value and ignores
  // the rest.
  Refusal refusal = filledRefusal(u"委托金额高于", maxNum);
  refusal.args.append(currency);
  return refusal;
}
Refusal notWholeHands(qint64 hand) { return filledRefusal(u"数量需为整数倍", hand); }
Refusal mustBe(qint64 quantity) { return filledRefusal(u"数量需为", quantity); }
Refusal maxSellable(qint64 most) { return filledRefusal(u"最高可卖x股", most); }
Refusal oddLotsOnlyBelow(qint64 minValue) { return filledRefusal(u"零股只可在", minValue); }
// With translated false, text() fills the key itself instead of looking it up, so the key is the
// message.
Refusal badConfiguration() { return Refusal{QStringLiteral("股票配置信息错误，请联系客户经理"), {}, false}; }
Refusal noTriggerPrice() { return plainRefusal(u"请输入触发价"); }
Refusal startBeforeOpen() { return plainRefusal(u"开始时间不能早于连续竞价开盘时间！"); }
Refusal endTooLate() { return plainRefusal(u"结束时间最迟为收盘前5分钟！"); }
Refusal noContinuousTrading() { return plainRefusal(u"所选时间段连续竞价时长不能少于1分钟！"); }
Refusal startNotAfterNow() { return plainRefusal(u"开始时间须晚于当前时间！"); }
Refusal endBeforeStart() { return plainRefusal(u"结束时间不能比开始时间早!"); }

}  // namespace OrderRefusals
