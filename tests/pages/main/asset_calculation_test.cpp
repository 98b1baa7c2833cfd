/*
 * Pins the arithmetic that turns held positions, units and rates into the figures of the main
 * window. The helpers build one standard position, a rate table and an HKD unit with round
 * numbers, so an expected value can be worked out by hand. A test fills a MainState, runs
 * calculationStockInitYK or a single quote through AssetCalculation, and reads the results back
 * from the same state: position figures feed the HKD and CNH units, and the units feed the wallet.
 * State persists between calls within a test, so the steps of the quote test build on one another.
 */
#include "pages/main/asset_calculation.h"

#include "pages/main/calculation_fund.h"
#include "support/fakes/console_capture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using RateTable = AssetCalculation::RateTable;

// The defaults give the numbers the tests expect: gain (10.50 - 10.00) * 1000 = 500, value 10.50 *
// 1000 = 10500, gain of the day (10.50 - 10.20) * 1000 = 300, ratio 0.50 / 10.00 = 5 percent, and
// margin 10500 * 0.5 = 5250. Changing one of them moves expectations in several tests.
StockPositionInfo position(const QString& innerCode, const QString& currency, qint64 openType = 1, qint64 type = 1) {
  StockPositionInfo p;
  p.innerCode = innerCode;
  p.currency = currency;
  p.openType = openType;
  p.type = type;
  p.avgPrice = 10.00;
  p.holdCount = 1000;
  p.currentPrice = 10.50;
  p.lastprice = 10.20;
  p.beginCount = 1000;
  p.todaybuyvalue = 0;
  p.marginRate = 0.5;
  return p;
}

RateTable rates(std::initializer_list<std::pair<const char*, const char*>> values) {
  RateTable table;
  for (const auto& [name, value] : values)
    table.putIfAbsent(QString::fromLatin1(name), RateInfo{QString::fromLatin1(name), QString::fromLatin1(value)});
  return table;
}

// The tolerance is relative, with a small absolute part that keeps it above zero when 0 is
// expected: for 10500 it is about 0.00001. A NaN or an infinite result fails.
void expectNear(double actual, double expected) {
  EXPECT_NEAR(actual, expected, std::abs(expected) * 1e-9 + 1e-12) << "expected " << expected;
}

UnitAssetInfo hkdUnit() {
  UnitAssetInfo u = UnitAssetInfo::fromEmpty(QStringLiteral("HKD"));
  u.unitid = 11;
  u.realcash = 100000;
  u.frozencash = 0;
  u.wtbzj = 1000;
  return u;
}

}  // namespace

TEST(AssetCalculationTest, PositionFiguresFollowSideAndType) {
  const RateTable table = rates({{"RATE_USD_HKD_STOCK_BUY", "7.80"},
                                 {"RATE_USD_HKD_STOCK_SELL", "7.70"},
                                 {"RATE_CNY_HKD_STOCK_BUY", "1.10"},
                                 {"RATE_CNY_HKD_STOCK_SELL", "1.05"}});
  struct Case {
    qint64 openType;
    qint64 type;
    double ykRatio;
    double hkdValue;
  };
  const Case cases[] = {
      {1, 1, 5, 10500},          // long HK: no conversion
      {2, 2, -5, 10500 * 7.80},  // short US: the BUY rate
      {1, 2, 5, 10500 * 7.70},   // long US: the SELL rate
      {1, 3, 5, 10500 * 1.05},   // long mainland
      {2, 7, -5, 10500},         // unknown type: 1 without a lookup
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "openType " << c.openType << " type " << c.type);
    // Code and currency stay those of an HKD stock in all cases, so the rate must be chosen by
    // type and openType, not by the currency.
    StockPositionInfo p = position(QStringLiteral("00700_XHKG"), QStringLiteral("HKD"), c.openType, c.type);
    AssetCalculation::positionFigures(p, 10.50, table);
    expectNear(p.holdYk, 500);  // no sign, also for short positions
    expectNear(p.totalValue, 10500);
    // Unlike holdYk, the ratio carries the side: with a positive count, a price rise of 5 percent
    // reads -5 for a short.
    expectNear(p.ykRatio, c.ykRatio);
    expectNear(p.todayYk, 300);
    expectNear(p.hkdValue, c.hkdValue);
  }
}

TEST(AssetCalculationTest, HkdUnitFromItsOnlyPosition) {
  MainState state;
  state.stockUnitAssetInfoHKD = hkdUnit();
  state.positionMap.putIfAbsent(position(QStringLiteral("00700_XHKG"), QStringLiteral("HKD")));
  ASSERT_TRUE(AssetCalculation::calculationStockInitYK(state, RateTable()));
  const UnitAssetInfo& u = state.stockUnitAssetInfoHKD;
  expectNear(u.holdyk, 500);
  expectNear(u.wccash, 6250);
  expectNear(u.currentCash, 100500);
  // fycash is what currentCash leaves after the margin: 100500 - 6250 = 94250. The margin itself
  // is 5250 for the position plus the unit's wtbzj of 1000.
  expectNear(u.fycash, 94250);
  expectNear(u.riskRate, 6250.0 / 100500.0);
  expectNear(u.totalValue, 10500);
  expectNear(u.todayyk, 100500);
  expectNear(u.totalyk, 100500);
}

// A short, served with its count negative, loses as the price rises and
// takes its margin like a long of the same size: the available principal
// falls by its loss and its margin, never rises by it.
TEST(AssetCalculationTest, AShortTakesMarginOnItsAbsoluteValue) {
  MainState state;
  state.stockUnitAssetInfoHKD = hkdUnit();
  StockPositionInfo held = position(QStringLiteral("00005_XHKG"), QStringLiteral("HKD"), 2);
  // Both counts are negative as served, which turns the gain into 0.50 * -1000 = -500 and the gain
  // of the day into 0.30 * -1000 = -300.
  held.holdCount = -1000;
  held.beginCount = -1000;
  state.positionMap.putIfAbsent(held);
  ASSERT_TRUE(AssetCalculation::calculationStockInitYK(state, RateTable()));
  const UnitAssetInfo& u = state.stockUnitAssetInfoHKD;
  expectNear(u.holdyk, -500);
  expectNear(u.totalValue, -10500);
  expectNear(u.wccash, 5250 + 1000);
  expectNear(u.fycash, 100000 - 500 - 6250);
  expectNear(state.positionMap.find(QStringLiteral("00005_XHKG"))->todayYk, -300);
  // This sum covers the positions' margin alone, so the unit's wtbzj of 1000 is not in it.
  expectNear(AssetCalculation::calculationTotalWCCash(state, QStringLiteral("HKD")), 5250);
}

TEST(AssetCalculationTest, UnitsCountOnlyTheirCurrencies) {
  MainState state;
  StockPositionInfo hk = position(QStringLiteral("00700_XHKG"), QStringLiteral("HKD"));
  // stockType 4 puts a position's value into totalValuecy as well as totalValue; the mainland
  // position is not given it and leaves the CNH figure at 0.
  hk.stockType = 4;
  StockPositionInfo cn = position(QStringLiteral("600000_XSHG"), QStringLiteral("CNY"), 1, 3);
  cn.holdCount = 100;
  StockPositionInfo cnh = position(QStringLiteral("600001_XSHG"), QStringLiteral("CNH"), 1, 3);
  StockPositionInfo us = position(QStringLiteral("AAPL_XNAS"), QStringLiteral("USD"), 1, 2);
  for (const StockPositionInfo& p : {hk, cn, cnh, us}) state.positionMap.putIfAbsent(p);
  AssetCalculation::calculationStockInitYK(state, RateTable());

  expectNear(state.stockUnitAssetInfoHKD.totalValue, 10500);
  expectNear(state.stockUnitAssetInfoHKD.totalValuecy, 10500);
  expectNear(state.stockUnitAssetInfoCNH.totalValue, 1050);  // "CNY" only; "CNH" counts nowhere
  expectNear(state.stockUnitAssetInfoCNH.totalValuecy, 0);
  expectNear(state.stockUnitAssetInfoCNH.holdyk, 50);
  // Figures of positions outside every unit are still computed.
  expectNear(state.positionMap.find(QStringLiteral("AAPL_XNAS"))->totalValue, 10500);
  expectNear(state.positionMap.find(QStringLiteral("600001_XSHG"))->holdYk, 500);
  // Here the currency is matched as written: the sum for "CNH" takes the position that the CNH
  // unit passes over, and leaves out the "CNY" one with its gain of 50.
  expectNear(AssetCalculation::calculationTotalStockYK(state, QStringLiteral("CNH")), 500);
}

TEST(AssetCalculationTest, WalletSumsConvertAtTheSellRatesOrOne) {
  struct Case {
    const char* name;
    RateTable table;
    double cnh;
    double usd;
  };
  // The CNY rate of 9 is a decoy: the CNH unit converts at the CNH rate, although the positions it
  // counts are those in CNY.
  const Case cases[] = {
      {"rates",
       rates({{"RATE_CNH_HKD_STOCK_SELL", "1.08"},
              {"RATE_USD_HKD_STOCK_SELL", "7.75"},
              {"RATE_CNY_HKD_STOCK_SELL", "9"}}),
       1.08, 7.75},
      {"no rates", RateTable(), 1, 1},
      {"empty and not a number", rates({{"RATE_CNH_HKD_STOCK_SELL", ""}, {"RATE_USD_HKD_STOCK_SELL", "abc"}}), 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MainState state;
    state.stockUnitAssetInfoHKD = hkdUnit();
    // No CNY position is held, so the recalculation turns this into currentCash and fycash of 2000
    // with no margin. The USD unit is not recalculated, so its figures are set one by one.
    state.stockUnitAssetInfoCNH.realcash = 2000;
    state.stockUnitAssetInfoUSD.currentCash = 300;
    state.stockUnitAssetInfoUSD.wccash = 30;
    state.stockUnitAssetInfoUSD.fycash = 270;
    state.stockUnitAssetInfoUSD.totalValue = 3;
    state.stockUnitAssetInfoUSD.totalValuecy = 1;
    state.stockUnitAssetInfoUSD.holdyk = 77;
    state.stockUnitAssetInfoWallet.holdyk = 5;
    state.positionMap.putIfAbsent(position(QStringLiteral("00700_XHKG"), QStringLiteral("HKD")));
    AssetCalculation::calculationStockInitYK(state, c.table);

    const UnitAssetInfo& w = state.stockUnitAssetInfoWallet;
    // With the rates of the first case this is 100500 + 2160 + 2325 = 104985; less a margin of
    // 6250 + 232.5 it leaves a fycash of 98502.5.
    expectNear(w.currentCash, 100500 + 2000 * c.cnh + 300 * c.usd);
    expectNear(w.wccash, 6250 + 0 * c.cnh + 30 * c.usd);
    expectNear(w.fycash, 94250 + 2000 * c.cnh + 270 * c.usd);
    expectNear(w.totalValue, 10500 + 3 * c.usd);
    expectNear(w.totalValuecy, 1 * c.usd);
    expectNear(w.riskRate, w.wccash / w.currentCash);
    EXPECT_EQ(w.holdyk, 5);                             // the server's
    EXPECT_EQ(state.stockUnitAssetInfoUSD.holdyk, 77);  // never recomputed
  }
}

TEST(AssetCalculationTest, ARateThatIsMissingOrNoNumberConvertsAtOneAndIsReportedOnce) {
  // Short US and A-share holdings value at the BUY rates: one is no number, one is missing.
  const RateTable table = rates({{"RATE_USD_HKD_STOCK_BUY", "n/a"}});
  MainState state;
  state.positionMap.putIfAbsent(position(QStringLiteral("AAPL_XNAS"), QStringLiteral("USD"), 2, 2));
  state.positionMap.putIfAbsent(position(QStringLiteral("600519_XSHG"), QStringLiteral("CNY"), 2, 3));
  // Reported names are remembered beyond one test, so a name reported earlier would stay silent
  // here and the counts below would be 0.
  calculation_fund::forgetRateWarnings();
  ConsoleCapture console;
  for (int i = 0; i < 3; ++i) AssetCalculation::calculationStockInitYK(state, table);
  for (const char* code : {"AAPL_XNAS", "600519_XSHG"}) {
    const StockPositionInfo& p = *state.positionMap.find(QString::fromLatin1(code));
    EXPECT_EQ(p.hkdValue, p.totalValue) << code;
  }
  const QStringList lines = console.lines();
  EXPECT_EQ(lines.filter(QStringLiteral("RATE_USD_HKD_STOCK_BUY is not a number")).size(), 1)
      << lines.join(u'|').toStdString();
  EXPECT_EQ(lines.filter(QStringLiteral("RATE_CNY_HKD_STOCK_BUY is missing")).size(), 1)
      << lines.join(u'|').toStdString();
}

TEST(AssetCalculationTest, QuotesRecomputeOnlyAtTheThirdDecimal) {
  MainState state;
  state.stockUnitAssetInfoHKD = hkdUnit();
  StockPositionInfo p = position(QStringLiteral("00700_XHKG"), QStringLiteral("HKD"));
  p.currentPrice = 10.500;
  state.positionMap.putIfAbsent(p);
  AssetCalculation::calculationStockInitYK(state, RateTable());

  struct Step {
    const char* code;
    double quote;
    bool recomputes;
    double price;
  };
  // The steps run on one state. A quote is rounded to three decimals and compared with the held
  // price: 10.5004 becomes 10.500 and changes nothing, 10.5006 becomes 10.501 and does.
  const Step steps[] = {
      {"00700_XHKG", 10.5004, false, 10.500}, {"00700_XHKG", 10.5001, false, 10.500},
      {"00700_XHKG", 10.5006, true, 10.501},  {"00005_XHKG", 12.0, false, 10.501},  // not held
      {"00700_XHKG", 10.0625, true, 10.063},  // an exact tie rounds away from zero
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.quote);
    const bool changed =
        AssetCalculation::calculationStockRealTimeYK(state, RateTable(), QString::fromLatin1(s.code), s.quote);
    EXPECT_EQ(changed, s.recomputes);
    const StockPositionInfo& held = *state.positionMap.find(QStringLiteral("00700_XHKG"));
    EXPECT_EQ(held.currentPrice, s.price);
    expectNear(held.totalValue, s.price * 1000);
    expectNear(state.stockUnitAssetInfoHKD.totalValue, s.price * 1000);
  }
}

TEST(AssetCalculationTest, UnpricedPositionKeepsServerFiguresAndEmptyMapDoesNothing) {
  MainState state;
  StockPositionInfo p = position(QStringLiteral("00700_XHKG"), QStringLiteral("HKD"));
  // Price 0 counts as unpriced. Computing with it would give a value of 0 and a gain of -10000, so
  // the served figures stay and still enter the unit's total.
  p.currentPrice = 0;
  p.holdYk = 123;
  p.totalValue = 4567;
  state.positionMap.putIfAbsent(p);
  AssetCalculation::calculationStockInitYK(state, RateTable());
  const StockPositionInfo& held = *state.positionMap.find(QStringLiteral("00700_XHKG"));
  EXPECT_EQ(held.holdYk, 123);
  EXPECT_EQ(held.totalValue, 4567);
  EXPECT_EQ(held.ykRatio, 0);
  EXPECT_EQ(state.stockUnitAssetInfoHKD.totalValue, 4567);

  state.positionMap.clear();
  EXPECT_FALSE(AssetCalculation::calculationStockInitYK(state, RateTable()));
  EXPECT_EQ(state.stockUnitAssetInfoHKD.totalValue, 4567);  // kept until the next unit reply
}

TEST(AssetCalculationTest, DivisionsByZeroGiveNonFiniteValues) {
  MainState state;
  StockPositionInfo p = position(QStringLiteral("00700_XHKG"), QStringLiteral("HKD"));
  // The ratio divides by avgPrice and riskRate by currentCash, so both divisors are zero here; the
  // calculation passes the results on without replacing them.
  p.avgPrice = 0;
  state.positionMap.putIfAbsent(p);
  state.stockUnitAssetInfoHKD.realcash = -10500;  // currentCash 0 after the position's 10,500 gain
  AssetCalculation::calculationStockInitYK(state, RateTable());
  EXPECT_FALSE(std::isfinite(state.positionMap.find(QStringLiteral("00700_XHKG"))->ykRatio));
  EXPECT_FALSE(std::isfinite(state.stockUnitAssetInfoHKD.riskRate));
}
