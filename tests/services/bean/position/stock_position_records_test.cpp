/*
 * Checks the reading and writing of stock positions, alone and inside a list reply. Twelve keys
 * are required and the others read as zero or empty, but a wrong type in either kind fails the
 * position and, with it, the whole reply. Broken input is made by replacing pieces of the sample
 * texts, so those texts and the replacements must stay in step.
 */
#include "services/bean/position/resp_stock_position_list.h"
#include "services/bean/position/stock_position_info.h"

#include <QJsonDocument>

#include "support/json_text.h"

#include <gtest/gtest.h>

namespace {

// Key order and number spelling match what toJson() writes, because the text is compared byte for
// byte. The stockId, 2^53 + 1, would be off by one if it passed through a double.
const QByteArray kFull =
    R"({"no":"P0001","contractNo":"00700","contractName":"海港科技","openType":1,"openTypeStr":"买入",)"
    R"("currentPrice":368.4,"rangeNum":0,"num":1000,"currency":"HKD","avgPrice":350.2,"holdCount":1000,)"
    R"("holdYk":18200,"availableCount":1000,"marketCode":"103","totalValue":368400,"stockId":9007199254740993,)"
    R"("type":1,"innerCode":"00700_XHKG","hkdTotalValue":368400,"stockType":1,"marginRate":0.5,"name":"op",)"
    R"("lastprice":366.4,"todaybuyvalue":0})";

// Only the required keys.
const QByteArray kMinimal =
    R"({"no":"P2","contractNo":"AAPL","contractName":"果园电脑","openType":2,"openTypeStr":"卖出","num":200,)"
    R"("currency":"USD","availableCount":-200,"marketCode":"106","stockId":20001,"type":2,)"
    R"("innerCode":"AAPL_XNAS","stockType":1})";

}  // namespace

TEST(StockPositionInfo, RoundTripWritesEveryKeyButBeginCount) {
  QByteArray withBegin = kFull;
  // beginCount is put into the input only. It is read as 800, yet the output must equal kFull,
  // which does not have it.
  withBegin.replace(R"("lastprice")", R"("beginCount":800,"lastprice")");
  const auto p = StockPositionInfo::fromJson(jsonObject(withBegin));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->beginCount, 800);
  EXPECT_EQ(p->stockId, 9007199254740993);
  EXPECT_EQ(p->toJson().toJson(), kFull);
}

TEST(StockPositionInfo, OptionalKeysReadZeroAndComputedFieldsStartCleared) {
  const auto p = StockPositionInfo::fromJson(jsonObject(kMinimal));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->openType, 2);
  // A negative count is a valid value and keeps its sign.
  EXPECT_EQ(p->availableCount, -200);
  EXPECT_DOUBLE_EQ(p->currentPrice, 0);
  EXPECT_EQ(p->holdCount, 0);
  EXPECT_EQ(p->beginCount, 0);
  EXPECT_TRUE(p->name.isEmpty());
  EXPECT_DOUBLE_EQ(p->todayYk + p->ykRatio + p->hkdValue, 0);
  EXPECT_FALSE(p->selected);
}

TEST(RespStockPositionList, ABrokenPositionFailsTheWholeReply) {
  struct Case {
    const char* what;
    QByteArray from;
    QByteArray to;
  };
  // Each case swaps one piece of kMinimal. The first removes the key together with its comma, so
  // the text stays valid JSON and fails for the missing key, not for its syntax.
  const Case cases[] = {
      {"required key missing", R"("innerCode":"AAPL_XNAS",)", ""},
      {"required key null", R"("stockId":20001)", R"("stockId":null)"},
      {"count with a fraction", R"("availableCount":-200)", R"("availableCount":-200.5)"},
      {"amount as text", R"("num":200)", R"("num":"200")"},
      {"text as number", R"("currency":"USD")", R"("currency":840)"},
      {"optional amount of the wrong kind", R"("num":200,)", R"("num":200,"avgPrice":"1",)"},
  };
  // The unbroken pair must be accepted first; otherwise the refusals below would prove nothing
  // about the replacements.
  ASSERT_TRUE(RespStockPositionList::fromJson(jsonObject(listReply(kFull + "," + kMinimal))));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QByteArray broken = kMinimal;
    // replace() does nothing when the piece is not found, so this check stops a case whose text no
    // longer matches kMinimal.
    ASSERT_TRUE(broken.contains(c.from));
    broken.replace(c.from, c.to);
    EXPECT_FALSE(RespStockPositionList::fromJson(jsonObject(listReply(kFull + "," + broken))));
  }
}

TEST(RespStockPositionList, DataIsRequiredAndWrittenBackInOrder) {
  EXPECT_FALSE(RespStockPositionList::fromJson(jsonObject(R"({"code":"0","msg":"ok"})")));
  EXPECT_FALSE(RespStockPositionList::fromJson(jsonObject(R"({"code":"0","msg":"ok","data":null})")));
  const auto resp = RespStockPositionList::fromJson(jsonObject(listReply(kFull)));
  ASSERT_TRUE(resp);
  EXPECT_EQ(resp->toJson().toJson(), R"({"code":"0","data":[)" + kFull + R"(],"msg":"ok"})");
}
