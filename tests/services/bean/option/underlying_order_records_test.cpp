/*
 * Checks the orders on an underlying, both as a page of a list and as a single detail. Members of
 * an order may be absent, but a wrong type drops the whole reply; the price and the fee are the
 * exceptions and become text whatever their type. The two envelopes differ: a page can do without
 * data, while a detail cannot.
 */
#include "services/bean/option/resp_underlying_order_detail.h"
#include "services/bean/option/resp_underlying_order_list.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// Text that does not parse gives an empty object here, not an error, so a typing mistake in a
// test's JSON looks like a reply with no keys.
QJsonObject orderRecordJson(const char* json) { return QJsonDocument::fromJson(QByteArray(json)).object(); }

// count says 31 although data has one order. The reader does not compare the two.
QJsonObject listReply(const QJsonObject& order) {
  return QJsonObject{{"code", "0"}, {"count", 31}, {"data", QJsonArray{order}}, {"msg", "success"}};
}

}  // namespace

TEST(UnderlyingOrderRecords, AnOrderReadsEveryMemberAndDefaultsTheAbsentOnes) {
  const auto order = UnderlyingOrderInfo::fromJson(orderRecordJson(R"({"id": 5040, "orderNo": "OP1", "orderType": 1,
      "principal": "2000000", "priceType": 2, "orderPrice": 365.5, "frozenFee": 1234, "orderState": 3,
      "canUpdate": 1, "cny": "HKD", "structs": "8080", "principalAppleXq": null, "contractNo": null})"));
  ASSERT_TRUE(order);
  EXPECT_EQ(order->id, 5040);
  EXPECT_EQ(order->orderType, 1);
  // The JSON has the number 365.5, and the record keeps it as text; the whole number 1234 becomes
  // "1234" with no decimal point.
  EXPECT_EQ(order->orderPrice, "365.5");
  EXPECT_EQ(order->frozenFee, "1234");
  EXPECT_TRUE(order->changeable());
  EXPECT_EQ(order->contractNo, "");
  EXPECT_FALSE(order->optionUid.has_value());

  // No member of an order is required, not even id. canUpdate falls back to 0, while orderType
  // stays without a value so that "not given" differs from 0.
  const auto bare = UnderlyingOrderInfo::fromJson(QJsonObject{});
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->canUpdate, 0);
  EXPECT_EQ(bare->orderPrice, "");
  EXPECT_FALSE(bare->orderType.has_value());
  EXPECT_FALSE(bare->isOpenOrder());
}

TEST(UnderlyingOrderRecords, AMemberOfAnotherTypeDropsTheWholePage) {
  const struct {
    const char* key;
    QJsonValue value;
  } wrong[] = {{"id", "5040"},    {"orderType", 1.5}, {"canUpdate", "1"},   {"principal", 2000000},
               {"contractNo", 7}, {"structs", 8080},  {"orderState", true}, {"principalAppleXq", 1}};
  for (const auto& w : wrong) {
    // An order with just an id reads well, so a refusal comes from the member put in next.
    QJsonObject order{{"id", 1}};
    order.insert(QString::fromLatin1(w.key), w.value);
    EXPECT_FALSE(RespUnderlyingOrderList::fromJson(listReply(order))) << w.key;
  }
  // Any value is a price or a fee.
  for (const QJsonValue& any : {QJsonValue(QJsonArray{1}), QJsonValue(true), QJsonValue(QJsonObject{})}) {
    // A list, true and an object are tried for both members at once, and the page must still be
    // read.
    QJsonObject order{{"orderPrice", any}, {"frozenFee", any}};
    EXPECT_TRUE(RespUnderlyingOrderList::fromJson(listReply(order)));
  }
}

TEST(UnderlyingOrderRecords, APageNeedsCodeCountAndMessage) {
  const auto page = RespUnderlyingOrderList::fromJson(orderRecordJson(R"({"code": 0, "count": 31, "msg": "ok"})"));
  ASSERT_TRUE(page);
  // The code came as the number 0 and is kept as the text "0". count gets no such leniency: the
  // cases below refuse it as text or with a fraction.
  EXPECT_EQ(page->code, "0");
  EXPECT_EQ(page->count, 31);
  EXPECT_TRUE(page->data.isEmpty());
  for (const char* json :
       {R"({"count": 1, "msg": "ok"})", R"({"code": "0", "msg": "ok"})", R"({"code": "0", "count": 1})",
        R"({"code": "0", "count": "1", "msg": "ok"})", R"({"code": "0", "count": 1.5, "msg": "ok"})"})
    EXPECT_FALSE(RespUnderlyingOrderList::fromJson(orderRecordJson(json))) << json;
}

TEST(UnderlyingOrderRecords, TheDetailReadsItsLimitsAndNeedsItsData) {
  const auto reply = RespUnderlyingOrderDetail::fromJson(orderRecordJson(R"({"code": "0", "msg": "ok", "data": {
      "id": 6001, "orderType": 2, "optionUid": 9101, "priceType": 1, "orderPrice": 12,
      "principalAppleXq": "500000", "principalAppleEn": null, "innerCode": "00700_XHKG", "contractNo": "OC1",
      "ykMoney": "1,234.50", "canUpdate": 1, "orderState": 3}})"));
  ASSERT_TRUE(reply);
  // The detail follows the order's conventions: the price 12 becomes "12" and a null limit becomes
  // "".
  const UnderlyingDetail& d = reply->data;
  EXPECT_EQ(d.optionUid, 9101);
  EXPECT_EQ(d.orderPrice, "12");
  EXPECT_EQ(d.principalAppleXq, "500000");
  EXPECT_EQ(d.principalAppleEn, "");
  EXPECT_EQ(d.innerCode, "00700_XHKG");
  EXPECT_TRUE(d.changeable());
  EXPECT_FALSE(d.isOpenOrder());

  // The first two cases have no usable data, absent or null, and both fail. The other two have
  // data with one member of the wrong type.
  for (const char* json : {R"({"code": "0", "msg": "ok"})", R"({"code": "0", "msg": "ok", "data": null})",
                           R"({"code": "0", "msg": "ok", "data": {"contractNo": 5}})",
                           R"({"code": "0", "msg": "ok", "data": {"optionUid": "9101"}})"})
    EXPECT_FALSE(RespUnderlyingOrderDetail::fromJson(orderRecordJson(json))) << json;
}
