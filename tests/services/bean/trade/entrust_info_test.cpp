/*
 * Checks one stock order record and the reply that carries a list of them, using a single order
 * text as the base of every case. The tests either read it as it is, change the record after
 * reading, or edit the text before parsing. A list reply is readable only if each order in it is,
 * and an order written back must give the same bytes it was read from.
 */
#include "services/bean/trade/entrust_info.h"
#include "services/bean/trade/resp_stock_order_list.h"

#include "support/json_text.h"

#include <gtest/gtest.h>

namespace {

// Both large ids are odd numbers above 2^53, where a double holds only even ones. Passed through a
// double, 9007199254740993 would turn into 9007199254740992 and the round trip would fail.
const QByteArray kOrder =
    R"({"userId":42,"orderNo":9007199254740993,"contractNo":"00700","tradeFlag":1,"tradeFlagStr":"买入",)"
    R"("priceType":2,"orderPrice":368.4,"avgPrice":0,"orderAmount":1000,"dealAmount":300,)"
    R"("orderDate":"2026-12-15 09:31:02","contractName":"海港科技","currency":"HKD","status":"3",)"
    R"("statusStr":"部成","type":1,"typeStr":"限价单","marketType":1,"stockId":9007199254740995,)"
    R"("marketCode":"101","innerCode":"00700_XHKG","dModifyTime":"2026-12-15 09:32:00","businessType":3,)"
    R"("name":"op"})";

}  // namespace

TEST(EntrustInfo, RoundTripKeepsTheKeysInOrderAndLargeIdsExact) {
  const auto e = EntrustInfo::fromJson(jsonObject(kOrder));
  ASSERT_TRUE(e);
  EXPECT_EQ(e->orderNo, 9007199254740993);
  EXPECT_EQ(e->stockId, 9007199254740995);
  EXPECT_EQ(e->dealAmount, 300);
  EXPECT_FALSE(e->checked);
  EXPECT_EQ(e->toJson().toJson(), kOrder);
}

TEST(EntrustInfo, APendingCancelWritesItsLocalStatus) {
  auto e = EntrustInfo::fromJson(jsonObject(kOrder));
  ASSERT_TRUE(e);
  // Status and its text are changed on the record itself, and toJson must write the changed
  // values. The checked flag is set as well to show that it stays out of the JSON.
  e->status = QStringLiteral("999");
  e->statusStr = QStringLiteral("撤单中");
  e->checked = true;
  const QByteArray json = e->toJson().toJson();
  EXPECT_TRUE(json.contains(R"("status":"999","statusStr":"撤单中")"));
  EXPECT_FALSE(json.contains("checked"));
}

TEST(EntrustInfo, OnlyPriceAveragePriceAndNameMayBeMissing) {
  QByteArray minimal = kOrder;
  // The first cut takes its trailing comma along and the second its leading one, so what remains
  // is still valid JSON.
  minimal.replace(R"("orderPrice":368.4,"avgPrice":0,)", "").replace(R"(,"name":"op")", "");
  const auto e = EntrustInfo::fromJson(jsonObject(minimal));
  ASSERT_TRUE(e);
  EXPECT_DOUBLE_EQ(e->orderPrice, 0);
  EXPECT_DOUBLE_EQ(e->avgPrice, 0);
  EXPECT_TRUE(e->name.isEmpty());
}

TEST(RespStockOrderList, ABrokenOrderFailsTheWholeReply) {
  struct Case {
    const char* what;
    QByteArray from;
    QByteArray to;
  };
  const Case cases[] = {
      {"required key missing", R"("dModifyTime":"2026-12-15 09:32:00",)", ""},
      {"required key null", R"("status":"3")", R"("status":null)"},
      {"number as text", R"("orderAmount":1000)", R"("orderAmount":"1000")"},
      {"count with a fraction", R"("dealAmount":300)", R"("dealAmount":300.5)"},
      {"text as number", R"("currency":"HKD")", R"("currency":344)"},
      {"optional price of the wrong kind", R"("orderPrice":368.4)", R"("orderPrice":"368.4")"},
      {"optional name of the wrong kind", R"("name":"op")", R"("name":7)"},
  };
  // Two intact orders must be accepted first; otherwise the refusals below could come from the
  // reply's frame and not from the edited member.
  ASSERT_TRUE(RespStockOrderList::fromJson(jsonObject(listReply(kOrder + "," + kOrder))));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QByteArray broken = kOrder;
    // A pattern that no longer matches the fixture would leave the order intact, so this stops the
    // test before the replacement.
    ASSERT_TRUE(broken.contains(c.from));
    broken.replace(c.from, c.to);
    EXPECT_FALSE(RespStockOrderList::fromJson(jsonObject(listReply(kOrder + "," + broken))));
  }
  EXPECT_FALSE(RespStockOrderList::fromJson(jsonObject(R"({"code":"0","msg":"ok","data":null})")));
}

TEST(RespStockOrderList, WritesCodeDataAndMessage) {
  const auto reply = RespStockOrderList::fromJson(jsonObject(listReply(kOrder)));
  ASSERT_TRUE(reply);
  ASSERT_EQ(reply->data.size(), 1);
  EXPECT_EQ(reply->toJson().toJson(), R"({"code":"0","data":[)" + kOrder + R"(],"msg":"ok"})");
}
