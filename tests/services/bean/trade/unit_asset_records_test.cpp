/*
 * Checks how account records are read from JSON and written back. One compact record, kUnit, feeds
 * the tests: the UnitAssetInfo tests take it alone, the RespUnitAsset tests wrap it with
 * listReply, and the broken variants are made by replacing one piece of its text.
 */
#include "services/bean/trade/resp_unit_asset.h"
#include "services/bean/trade/unit_asset_info.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "support/json_text.h"

#include <gtest/gtest.h>

namespace {

// Kept compact and in the record's own key order, because the round-trip test compares it byte for
// byte with the written JSON. Reordering a key or adding a space here breaks that test.
const QByteArray kUnit =
    R"({"unitid":1001,"accountno":"880001","currency":"HKD","currentCash":300000,"wccash":30000.5,)"
    R"("fycash":240000,"netIncome":300000,"totalValue":0,"totalValuecy":0,"riskRate":0.1,"totalyk":0,)"
    R"("holdyk":0,"todayyk":-12.25,"realcash":300000,"lastdaycash":300000,"todayDeposit":0,)"
    R"("todayWithdrawal":0,"wtbzj":0,"frozencash":0,"levelnum":2,"lastdayFrozenCash":0,)"
    R"("totalTransfercash":0,"transfercash":0})";

}  // namespace

TEST(UnitAssetInfo, ReadsEveryKeyAndWritesThemBackInOrder) {
  const auto unit = UnitAssetInfo::fromJson(jsonObject(kUnit));
  ASSERT_TRUE(unit);
  EXPECT_EQ(unit->unitid, 1001);
  EXPECT_EQ(unit->currency, "HKD");
  EXPECT_DOUBLE_EQ(unit->wccash, 30000.5);
  EXPECT_DOUBLE_EQ(unit->todayyk, -12.25);
  EXPECT_DOUBLE_EQ(unit->levelnum, 2.0);
  // Whole amounts are written without a fraction, as they were read.
  EXPECT_EQ(unit->toJson().toJson(), kUnit);
  // A QJsonObject keeps its keys sorted, so this second reading also shows that fromJson does not
  // depend on the record's order.
  const auto again = UnitAssetInfo::fromJson(unit->toJson().toJsonObject());
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, *unit);
}

TEST(UnitAssetInfo, KeyOrderFollowsTheRecord) {
  const auto unit = UnitAssetInfo::fromJson(jsonObject(kUnit));
  ASSERT_TRUE(unit);
  EXPECT_EQ(unit->toJson().keys().join(u','),
            "unitid,accountno,currency,currentCash,wccash,fycash,netIncome,totalValue,totalValuecy,riskRate,totalyk,"
            "holdyk,todayyk,realcash,lastdaycash,todayDeposit,todayWithdrawal,wtbzj,frozencash,levelnum,"
            "lastdayFrozenCash,totalTransfercash,transfercash");
}

TEST(UnitAssetInfo, FromEmptyIsUnitZeroWithEveryAmountZero) {
  const UnitAssetInfo usd = UnitAssetInfo::fromEmpty("USD");
  EXPECT_EQ(usd.unitid, 0);
  EXPECT_TRUE(usd.accountno.isEmpty());
  EXPECT_EQ(usd.currency, "USD");
  UnitAssetInfo zero;
  zero.currency = "USD";
  // Comparing with a default-built record covers the amounts without naming them.
  EXPECT_EQ(usd, zero);
}

TEST(RespUnitAsset, ABrokenUnitFailsTheWholeReply) {
  struct Case {
    const char* what;
    QByteArray from;
    QByteArray to;
  };
  // Each `from` must occur in kUnit, and each replacement must leave valid JSON, so that the
  // record is refused and not the syntax. That is why the levelnum case takes its trailing comma
  // along.
  const Case cases[] = {
      {"levelnum missing", R"("levelnum":2,)", ""},
      {"unitid as text", R"("unitid":1001)", R"("unitid":"1001")"},
      {"unitid with a fraction", R"("unitid":1001)", R"("unitid":1001.5)"},
      {"amount as text", R"("fycash":240000)", R"("fycash":"240000")"},
      {"amount null", R"("wtbzj":0)", R"("wtbzj":null)"},
      {"currency as number", R"("currency":"HKD")", R"("currency":1)"},
  };
  // The unbroken reply must parse first, otherwise the refusals below would prove nothing.
  ASSERT_TRUE(RespUnitAsset::fromJson(jsonObject(listReply(kUnit))));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QByteArray broken = kUnit;
    // Without this check a `from` that no longer matches would leave the record intact, and the
    // failure would look like the parser's.
    ASSERT_TRUE(broken.contains(c.from));
    broken.replace(c.from, c.to);
    // The good unit stands first, so a parser that skipped bad entries and returned the rest would
    // be caught.
    EXPECT_FALSE(RespUnitAsset::fromJson(jsonObject(listReply(kUnit + "," + broken))));
  }
}

TEST(RespUnitAsset, RoundTripsCodeDataMsg) {
  const auto resp = RespUnitAsset::fromJson(jsonObject(listReply(kUnit)));
  ASSERT_TRUE(resp);
  ASSERT_EQ(resp->data.size(), 1);
  EXPECT_EQ(resp->toJson().keys(), (QStringList{"code", "data", "msg"}));
  const auto again = RespUnitAsset::fromJson(resp->toJson().toJsonObject());
  ASSERT_TRUE(again);
  EXPECT_EQ(again->data, resp->data);
  // Here `data` is an object where a list is expected.
  EXPECT_FALSE(RespUnitAsset::fromJson(jsonObject(R"({"code":"0","msg":"ok","data":{}})")));
}
