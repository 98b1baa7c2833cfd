/*
 * Checks the indicator passes of JWDataUtil on small hand-worked lists, on edge cases and on long
 * generated series. The fused calculate is held to the plain reference within a tolerance, and to
 * the seven separate passes bit for bit. The incremental calculateLast is compared in the same
 * strict way with a fresh whole pass. The generators are seeded with constants, so a failure at a
 * given candle or tick comes back on the next run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "indicator_reference.h"
#include "kline_chart/jw_data_util.h"

namespace {

QList<KLineInfo> candlesOf(std::initializer_list<double> closes) {
  QList<KLineInfo> list;
  for (double c : closes) {
    KLineInfo k;
    k.open = k.high = k.low = k.close = c;
    list.append(k);
  }
  return list;
}

QList<KLineInfo> flatCandles(int count, double price) {
  QList<KLineInfo> list(count);
  for (KLineInfo& k : list) k.open = k.high = k.low = k.close = price;
  return list;
}

// A mean-reverting walk around 50 with its own generator, so the series is
// the same with every standard library.
QList<KLineInfo> generatedSeries(int count) {
  uint64_t state = 0x9E3779B97F4A7C15ull;
  auto uniform = [&state] {  // splitmix64 -> [0, 1)
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // Keeps the top 53 bits, as many as a double's significand holds, and scales them by 2^-53, so
    // the result is exact and stays below 1.
    return static_cast<double>((z ^ (z >> 31)) >> 11) * 0x1.0p-53;
  };
  QList<KLineInfo> list(count);
  double price = 50;
  for (int i = 0; i < count; ++i) {
    KLineInfo& k = list[i];
    k.open = price;
    // The pull back to 50 is 5% of the distance and the random step is at most 1 either way. At 30
    // or 70 the pull is also 1, so the price stays between them and no close is 0.
    price += 0.05 * (50 - price) + (uniform() - 0.5) * 2;
    price = std::round(price * 100) / 100;
    k.close = price;
    // Every so often a run of candles with high = low, to reach the KDJ guard.
    const bool flat = (i / 50) % 7 == 3;
    // The flat runs are candles 150 to 199, then 500 to 549, and so on every 350, so only series
    // longer than 150 contain one. Other candles get wicks of up to 0.30.
    k.high = flat ? price : std::max(k.open, price) + std::round(uniform() * 30) / 100;
    k.low = flat ? price : std::min(k.open, price) - std::round(uniform() * 30) / 100;
    // Without this the open would still be the previous close and could lie outside high = low.
    if (flat) k.open = price;
  }
  return list;
}

// The indicator members every check here covers, named for the messages.
struct IndicatorField {
  const char* name;
  // A pointer to member lets one table drive the comparisons; an indicator left out of the table
  // is not compared.
  double KLineInfo::*member;
};
constexpr IndicatorField kIndicatorFields[] = {
    {"ma5", &KLineInfo::ma5},
    {"ma10", &KLineInfo::ma10},
    {"ma20", &KLineInfo::ma20},
    {"ma30", &KLineInfo::ma30},
    {"ema5", &KLineInfo::ema5},
    {"ema10", &KLineInfo::ema10},
    {"ema20", &KLineInfo::ema20},
    {"ema30", &KLineInfo::ema30},
    {"dif", &KLineInfo::dif},
    {"dea", &KLineInfo::dea},
    {"macd", &KLineInfo::macd},
    {"bollUp", &KLineInfo::bollUp},
    {"bollMid", &KLineInfo::bollMid},
    {"bollDn", &KLineInfo::bollDn},
    {"rsi", &KLineInfo::rsi},
    {"k", &KLineInfo::k},
    {"d", &KLineInfo::d},
    {"j", &KLineInfo::j},
    {"roc", &KLineInfo::roc},
};

// A failing ASSERT returns from this helper only, so the calling test goes on unless it checks for
// a fatal failure itself. The helper has to return void for ASSERT to compile.
void expectNear(const QList<KLineInfo>& actual, const QList<KLineInfo>& expected, double tolerance) {
  ASSERT_EQ(actual.size(), expected.size());
  for (qsizetype i = 0; i < actual.size(); ++i) {
    for (const IndicatorField& f : kIndicatorFields)
      ASSERT_NEAR(actual[i].*f.member, expected[i].*f.member, tolerance) << f.name << " at candle " << i;
  }
}

// Compares the bytes rather than the values: 0.0 and -0.0 count as different here, while two NaNs
// with the same bits count as equal, unlike with ==.
void expectBitIdentical(const QList<KLineInfo>& actual, const QList<KLineInfo>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (qsizetype i = 0; i < actual.size(); ++i) {
    for (const IndicatorField& f : kIndicatorFields)
      ASSERT_EQ(std::memcmp(&(actual[i].*f.member), &(expected[i].*f.member), sizeof(double)), 0)
          << f.name << " at candle " << i << ": " << actual[i].*f.member << " vs " << expected[i].*f.member;
  }
}

// Works on its own copy, so the same input can also be given to the fused pass.
QList<KLineInfo> bySevenPasses(QList<KLineInfo> list) {
  JWDataUtil::calcMA(list);
  JWDataUtil::calcEMA(list);
  JWDataUtil::calcBOLL(list);
  JWDataUtil::calcMACD(list);
  JWDataUtil::calcRSI(list);
  JWDataUtil::calcKDJ(list);
  JWDataUtil::calcROC(list);
  return list;
}

}  // namespace

TEST(Calculate, SixClosesGiveTheKnownValues) {
  QList<KLineInfo> list = candlesOf({10, 11, 12, 11, 13, 14});
  JWDataUtil::calculate(list);
  EXPECT_EQ(list[0].dif, 0);
  EXPECT_EQ(list[0].dea, 0);
  EXPECT_EQ(list[0].macd, 0);
  EXPECT_DOUBLE_EQ(list[4].ma5, 11.4);
  EXPECT_EQ(list[4].ema5, 13);  // restart at candle 4
  // The window has moved on by one: 11 + 12 + 11 + 13 + 14 = 61, and 61 / 5 = 12.2. After the
  // restart at 13, ema5 is 14 * 2/6 + 13 * 4/6 = 13.333333.
  EXPECT_DOUBLE_EQ(list[5].ma5, 12.2);
  EXPECT_NEAR(list[5].ema5, 13.333333, 1e-6);
  EXPECT_NEAR(list[5].ema10, 11.575911, 1e-6);
  EXPECT_NEAR(list[5].dif, 0.643725, 1e-6);
  EXPECT_NEAR(list[5].dea, 0.258448, 1e-6);
  // Twice the gap between dif and dea: 2 * (0.643725 - 0.258448) = 0.770554.
  EXPECT_NEAR(list[5].macd, 0.770554, 1e-6);
  EXPECT_EQ(list[5].ma10, 0);
  EXPECT_EQ(list[5].bollUp, 0);
  EXPECT_EQ(list[5].rsi, 0);
  EXPECT_EQ(list[5].k, 0);
}

TEST(Calculate, MovingAveragesNeedTheirFullWindow) {
  QList<KLineInfo> four = candlesOf({10, 11, 12, 13});
  JWDataUtil::calculate(four);
  // Averages of positive closes cannot cancel out, so a zero sum means that each of the four is 0.
  for (const KLineInfo& k : four) EXPECT_EQ(k.ma5 + k.ma10 + k.ma20 + k.ma30, 0);

  QList<KLineInfo> five = candlesOf({10, 11, 12, 13, 15});
  JWDataUtil::calculate(five);
  EXPECT_DOUBLE_EQ(five[4].ma5, 12.2);
  EXPECT_EQ(five[4].ma10, 0);
  EXPECT_EQ(five[3].ma5, 0);
}

TEST(Calculate, ConstantPricesGiveZeroRsiBandWidthAndMacdWithDecayingKdj) {
  QList<KLineInfo> list = flatCandles(40, 12.34);
  JWDataUtil::calculate(list);
  // With high = low the RSV is 0 / 0, which counts as 0, so K loses a third per candle and D
  // follows. The loop tracks both from candle 1, although k shows from candle 13 and d and j from
  // candle 15.
  double K = 50, D = 50;
  for (int i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(i);
    const KLineInfo& c = list[i];
    EXPECT_EQ(c.rsi, 0);
    // A running sum of squares leaves about 1e-7 of width here.
    if (i >= 19) {
      EXPECT_NEAR(c.bollUp - c.bollMid, 0, 1e-12);
      EXPECT_NEAR(c.bollMid - c.bollDn, 0, 1e-12);
      EXPECT_NEAR(c.bollMid, 12.34, 1e-12);
    }
    EXPECT_NEAR(c.macd, 0, 1e-12);
    EXPECT_NEAR(c.dif, 0, 1e-12);
    if (i > 0) {
      K = 2 * K / 3;
      D = (K + 2 * D) / 3;
    }
    EXPECT_NEAR(c.k, i >= 13 ? K : 0, 1e-12);
    EXPECT_NEAR(c.d, i >= 15 ? D : 0, 1e-12);
    EXPECT_NEAR(c.j, i >= 15 ? 3 * K - 2 * D : 0, 1e-12);
    EXPECT_EQ(c.roc, 0);
  }
  // After 39 steps K is 50 * (2/3)^39, about 7e-6, well under the limit of 5e-4.
  EXPECT_LT(list.back().k, 50.0 / 1e5);
}

TEST(Calculate, FourteenCandlesSetOnlyKAtTheLast) {
  QList<KLineInfo> list = generatedSeries(14);
  JWDataUtil::calculate(list);
  EXPECT_NE(list[13].k, 0);
  EXPECT_EQ(list[13].d, 0);
  EXPECT_EQ(list[13].j, 0);
  EXPECT_EQ(list[12].k, 0);
}

TEST(Calculate, OlderCandlesKeepTheirValuesAfterAnAppend) {
  QList<KLineInfo> list = generatedSeries(61);
  // Copied before either list is calculated, so both start from bare prices. Equal results then
  // show that no candle's values depend on a later one.
  QList<KLineInfo> shorter = list.mid(0, 60);
  JWDataUtil::calculate(shorter);
  JWDataUtil::calculate(list);
  expectBitIdentical(list.mid(0, 60), shorter);
}

TEST(Calculate, DivisionsByZeroStoreZero) {
  QList<KLineInfo> list = generatedSeries(40);
  list[5].close = 0;                                                              // ROC of candle 17 divides by it
  for (int i = 21; i < 40; ++i) list[i].high = list[i].low = list[i].close = 30;  // 0 / 0 from 34
  list[35].close = 31;                           // above a window with high = low: RSV of +inf
  for (int i = 0; i < 12; ++i) list[i].roc = 7;  // ROC leaves these alone
  JWDataUtil::calculate(list);
  EXPECT_EQ(list[17].roc, 0);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(list[i].roc, 7);
  for (const KLineInfo& c : list) {
    for (const IndicatorField& f : kIndicatorFields) EXPECT_TRUE(std::isfinite(c.*f.member)) << f.name;
  }
  // Past the bad window K and D keep decaying, not stuck at NaN.
  EXPECT_GT(list[39].k, 0);
  // From candle 21 on the close is the window's low or the RSV is replaced by 0, so K only
  // shrinks. A NaN would fail both comparisons, since any ordering test with NaN is false.
  EXPECT_LT(list[39].k, list[30].k);
}

TEST(Calculate, LongSeriesMatchesThePlainRulesAndTheSeparatePasses) {
  const QList<KLineInfo> input = generatedSeries(10000);
  QList<KLineInfo> fused = input;
  JWDataUtil::calculate(fused);
  // The reference may add and multiply in another order, so rounding differs and a tolerance is
  // needed. The separate passes get none.
  expectNear(fused, indicator_reference::compute(input), 1e-9);
  expectBitIdentical(fused, bySevenPasses(input));
}

TEST(CalcMinuteRSI, SevenPointRsiStartsAtTheEighthPoint) {
  QList<MinuteInfo> list;
  for (double price : {10.0, 10.1, 10.05, 10.2, 10.15, 10.3, 10.25, 10.4, 10.35}) {
    MinuteInfo p;
    p.price = price;
    p.rsi = 99;  // every point is written
    list.append(p);
  }
  JWDataUtil::calcMinuteRSI(list);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(list[i].rsi, 0) << i;
  // Each change weighs 6/7 of the one after it. At the eighth point the weighted rises come to
  // about 0.3808 and the falls to 0.0975, and 0.3808 / 0.4783 is 79.62%.
  EXPECT_NEAR(list[7].rsi, 79.62025552650039, 1e-9);
  EXPECT_NEAR(list[8].rsi, 70.96541546152027, 1e-9);

  // Without any movement the ratio is 0 / 0, which must read 0 even past the seventh point.
  QList<MinuteInfo> flat(10);
  for (MinuteInfo& p : flat) p.price = 10;
  JWDataUtil::calcMinuteRSI(flat);
  for (const MinuteInfo& p : flat) EXPECT_EQ(p.rsi, 0);
}

TEST(Calculate, EmptyListsAreLeftEmpty) {
  QList<KLineInfo> none;
  JWDataUtil::calculate(none);
  QList<MinuteInfo> noPoints;
  JWDataUtil::calcMinuteRSI(noPoints);
  EXPECT_TRUE(none.isEmpty());
  EXPECT_TRUE(noPoints.isEmpty());
}

// Live quotes: thousands of random ticks merged into the newest candle or
// starting a new one; after each, the newest candle alone is recomputed from
// the carried state and must equal the whole pass bit for bit.
TEST(CalculateLast, RandomTicksMergesAndAppendsMatchTheWholePass) {
  QList<KLineInfo> live = generatedSeries(400);
  JWDataUtil::IndicatorCarry carry;
  JWDataUtil::calculate(live, &carry);
  uint64_t state = 12345;
  auto next = [&state] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(state >> 11) * 0x1.0p-53;
  };
  for (int tick = 0; tick < 4000; ++tick) {
    // Prices run from 40 to 60 in steps of 0.01. Each tick draws twice, first the price and then
    // the choice between a new candle and a merge.
    const double price = std::round((40 + next() * 20) * 100) / 100;
    if (next() < 0.15) {
      KLineInfo fresh;
      fresh.open = fresh.high = fresh.low = fresh.close = price;
      fresh.volume = 1;
      live.append(fresh);
    } else {
      // A merge only widens high and low and moves the close; the open stays as the candle began.
      KLineInfo& last = live.last();
      last.high = std::max(last.high, price);
      last.low = std::min(last.low, price);
      last.close = price;
    }
    // The same carry serves the whole run, so it has to stay right both when the newest candle is
    // redone and when a new one is added. An error in it would show at a later tick.
    JWDataUtil::calculateLast(live, carry);
    QList<KLineInfo> whole = live;
    JWDataUtil::calculate(whole);
    // Stops at the first bad tick; the helper's own ASSERT would not end this loop.
    ASSERT_NO_FATAL_FAILURE(expectBitIdentical(live, whole)) << "after tick " << tick;
  }
}

TEST(CalculateLast, AListTheCarryDoesNotBelongToGetsTheWholePass) {
  QList<KLineInfo> list = generatedSeries(60);
  JWDataUtil::IndicatorCarry carry;
  JWDataUtil::calculate(list, &carry);
  // The generator makes these candles equal to the first 30 of the 60, so the prices give no hint
  // that the carry is foreign. Their indicators are still unset, so working out the last candle
  // alone would leave the others blank and fail the comparison.
  QList<KLineInfo> shorter = generatedSeries(30);
  JWDataUtil::calculateLast(shorter, carry);
  QList<KLineInfo> whole = generatedSeries(30);
  JWDataUtil::calculate(whole);
  expectBitIdentical(shorter, whole);

  QList<KLineInfo> none;
  JWDataUtil::calculateLast(none, carry);
  EXPECT_TRUE(none.isEmpty());
}
