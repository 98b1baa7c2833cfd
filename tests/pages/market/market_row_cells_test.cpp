/*
 * Checks how one security becomes one row of the market table: how many decimals its prices get,
 * how quotes are copied into it, and which text and tone its cells end up with. Values go from a
 * TickInfo or a YsHqInfo through MarketQuoteCopy into a StockInfo, and MarketRowCells::of turns
 * that StockInfo, a row position, a decimal count and a market name into cells. getFixed finds the
 * decimal count through the securities held in the splash map, so a security has to be registered
 * there before its own market can decide. Several cell tests start from shanghai() and change just
 * the fields they are about.
 */
#include "pages/market/market_row_cells.h"
#include "pages/market/get_fixed.h"
#include "pages/market/market_fixture.h"
#include "pages/market/market_quote_copy.h"
#include "services/bean/market/tick_info.h"
#include "services/bean/socket/ys_hq_info.h"

#include <limits>

namespace {

namespace MarketC = MarketColumns;
using Tone = MarketRowCells::Tone;

class MarketRowCellsTest : public MarketFixture {};

// One row of the decimals table: a security to register and the decimal count getFixed must give
// for it.
struct FixedCase {
  const char* innerCode;
  const char* marketNo;  // nullptr: not in the universe
  // Can outweigh the market: A101 and S6 are both in market 101, but S6 has stock type 6 and gets
  // 3 decimals where A101 gets 2.
  std::optional<int> stockType;
  int decimals;
};

TEST_F(MarketRowCellsTest, GetFixedByMarketAndStockType) {
  const FixedCase cases[] = {
      {"NOWHERE", nullptr, {}, 2}, {"A101", "101", {}, 2}, {"A102", "102", {}, 2},
      {"H103", "103", {}, 3},      {"U104", "104", {}, 3}, {"U106", "106", {}, 3},
      {"S6", "101", 6, 3},         {"X107", "107", {}, 2}, {"EMPTY", "", {}, 2},
  };
  for (const FixedCase& c : cases) {
    // NOWHERE stays out of the map on purpose, so that the second loop meets a code the lookup
    // cannot find and expects the fallback of 2.
    if (!c.marketNo) continue;
    auto s = security(QString::fromLatin1(c.innerCode), QString(), QString::fromLatin1(c.marketNo), 3);
    s->stockType = c.stockType;
    splash.stockListMaps.putIfAbsent(s->innerCode, s);
  }
  for (const FixedCase& c : cases)
    EXPECT_EQ(getFixed(&splash, QString::fromLatin1(c.innerCode)), c.decimals) << c.innerCode;
  // Without a splash object there is nothing to look in, and the answer is the same 2 as for an
  // unknown code.
  EXPECT_EQ(getFixed(nullptr, QStringLiteral("A101")), 2);
}

TEST_F(MarketRowCellsTest, SnapshotCopyFillsEmptyLevelsAndLeavesWhatTheListDoesNotShow) {
  StockInfo s(QStringLiteral("600000"), 1, QStringLiteral("600000_XSHG"), QStringLiteral("101"), QStringLiteral("浦发"),
              3);
  // These four fields get values that the copies below must not lose by accident. The tick carries
  // a different average price (9) and currency (USD), so a copy that took too much would show up
  // as a changed value.
  s.averagePrice = 7;
  s.lastQty = 3;
  s.moneyType = QStringLiteral("CNY");
  s.selected = true;
  TickInfo t = tick(s.innerCode, 10, 0.1);
  // An empty side of the book is the special case: the snapshot has to write one level of 0 rather
  // than leave the list empty, while the bid side keeps its real level of 9.99.
  t.QAskPrice.clear();
  t.QAskQty.clear();
  t.QAveragePrice = 9;
  t.QEntrustRate = 0.5;
  t.QMoneyType = QStringLiteral("USD");
  t.QTotalQty = 1234;
  t.QLimitUpPrice = 11;
  MarketQuoteCopy::snapshot(s, t, false);
  EXPECT_EQ(s.askPrices, QList<double>{0});
  EXPECT_EQ(s.askQtys, QList<qint64>{0});
  EXPECT_EQ(s.bidPrices, QList<double>{9.99});
  EXPECT_EQ(s.totalQty, 1234);
  EXPECT_DOUBLE_EQ(s.limitUpPrice, 11);
  EXPECT_TRUE(s.selected);
  EXPECT_DOUBLE_EQ(s.averagePrice, 7);
  EXPECT_EQ(s.lastQty, 3);
  EXPECT_EQ(s.moneyType, QStringLiteral("CNY"));
  // The tick has an entrust rate of 0.5, yet the field must stay without a value, not turn into 0.
  EXPECT_FALSE(s.entrustRate.has_value());
  // The last argument decides about the tick mark: false left selected as it was, true clears it.
  MarketQuoteCopy::snapshot(s, t, true);
  EXPECT_FALSE(s.selected);

  // The live quote has a bid level but no ask level. Here the empty side is copied as empty,
  // unlike in the snapshot, so the single 0 written before has to disappear.
  YsHqInfo q;
  q.contractNo1 = s.innerCode;
  q.qLastPrice = 10.2;
  q.qBidPrice = {10.19};
  q.qBidQty = {500};
  q.tAPIDTSTAMP = QStringLiteral("2026-12-15 10:00:01.000");
  MarketQuoteCopy::live(s, q);
  EXPECT_TRUE(s.askPrices.isEmpty());
  EXPECT_TRUE(s.askQtys.isEmpty());
  EXPECT_EQ(s.bidQtys, QList<qint64>{500});
  EXPECT_EQ(s.quoteTime, q.tAPIDTSTAMP);
  EXPECT_EQ(s.lastQty, 3);
}

// A Shanghai security with a previous close of 10.
StockInfo shanghai() {
  // The numbers are chosen around the close of 10: the last price and the bid lie above it, the
  // ask is equal to it, and opening and low lie below. The quantities cover a plain number, one
  // past ten thousand and one past a hundred million.
  StockInfo s(QStringLiteral("600000"), 1, QStringLiteral("600000_XSHG"), QStringLiteral("101"),
              QStringLiteral("浦发银行"), 3);
  s.preClosingPrice = 10;
  s.lastPrice = 10.5;
  s.openingPrice = 9.8;
  s.highPrice = 10.6;
  s.lowPrice = 9.7;
  s.limitUpPrice = 11;
  s.limitDownPrice = 9;
  s.bidPrices = {10.49};
  s.askPrices = {10};
  s.bidQtys = {123456};
  s.askQtys = {1234};
  s.totalQty = 987654321;
  s.quoteTime = QStringLiteral("2026-12-15 10:00:00.000");
  return s;
}

// A change and the texts and tone expected for it. The percentage is the same 1.2 in each case, so
// differences in its text can come only from riseNum.
struct RiseCase {
  double riseNum;
  const char* change;
  const char* percent;
  Tone tone;
};

TEST_F(MarketRowCellsTest, ChangeColumnsFollowTheSignOfTheChange) {
  const RiseCase cases[] = {
      {0.5, "+0.50", "+1.20%", Tone::Up}, {-0.5, "-0.50", "1.20%", Tone::Down}, {0, "0.00", "1.20%", Tone::Primary}};
  for (const RiseCase& c : cases) {
    // The last price stays at 10.5, above the close of 10, in all three cases. The tone must still
    // turn to Down for -0.5, which shows that these columns follow riseNum and not the price. The
    // percentage also takes its plus sign from riseNum, and a negative change adds no minus to it.
    StockInfo s = shanghai();
    s.riseNum = c.riseNum;
    s.risePercent = 1.2;
    const MarketRowCells r = MarketRowCells::of(s, 0, 2, QString());
    EXPECT_EQ(r.cells[MarketC::kRiseNum].text, QString::fromLatin1(c.change));
    EXPECT_EQ(r.cells[MarketC::kRisePercent].text, QString::fromLatin1(c.percent));
    for (int column : {MarketC::kLastPrice, MarketC::kRiseNum, MarketC::kRisePercent})
      EXPECT_EQ(r.cells[size_t(column)].tone, c.tone) << c.riseNum << " column " << column;
  }
}

TEST_F(MarketRowCellsTest, PricesTakeTheirColourFromThePreviousCloseOrTheirColumn) {
  // The row position counts from 0 and the index column from 1, so 6 is shown as "7".
  const MarketRowCells r = MarketRowCells::of(shanghai(), 6, 2, QStringLiteral("上海证券交易所"));
  // Bid and ask are compared with the close: 10.49 is Up and 10.00 is Primary. The opening price
  // is Up although 9.80 is below 10, so its tone belongs to the column. Quantities are shortened
  // by size: 123456 / 10000 = 12.3456 gives 12.35万, 987654321 / 100000000 gives 9.88亿, and 1234
  // only gets a separator.
  const std::pair<int, std::pair<const char*, Tone>> expected[] = {
      {MarketC::kIndex, {"7", Tone::Primary}},
      {MarketC::kCode, {"600000", Tone::Code}},
      {MarketC::kName, {"浦发银行", Tone::Code}},
      {MarketC::kBidPrice, {"10.49", Tone::Up}},
      {MarketC::kBidQty, {"12.35万", Tone::Primary}},
      {MarketC::kAskPrice, {"10.00", Tone::Primary}},
      {MarketC::kAskQty, {"1,234", Tone::Primary}},
      {MarketC::kTotalQty, {"9.88亿", Tone::Primary}},
      {MarketC::kPreClose, {"10.00", Tone::Up}},
      {MarketC::kOpen, {"9.80", Tone::Up}},
      {MarketC::kHigh, {"10.60", Tone::Up}},
      {MarketC::kLow, {"9.70", Tone::Down}},
      {MarketC::kLimitUp, {"11.00", Tone::Up}},
      {MarketC::kLimitDown, {"9.00", Tone::Down}},
      {MarketC::kMarket, {"上海证券交易所", Tone::Primary}},
      {MarketC::kQuoteTime, {"2026-12-15 10:00:00.000", Tone::Primary}},
  };
  for (const auto& [column, cell] : expected) {
    EXPECT_EQ(r.cells[size_t(column)].text, QString::fromUtf8(cell.first)) << "column " << column;
    EXPECT_EQ(r.cells[size_t(column)].tone, cell.second) << "column " << column;
  }
  EXPECT_TRUE(r.hasLimits);
}

TEST_F(MarketRowCellsTest, HongKongRowHasThreeDecimalsAndNoLimitCells) {
  auto hk = security(QStringLiteral("00700"), QStringLiteral("_XHKG"), QStringLiteral("103"), 1);
  splash.stockListMaps.putIfAbsent(hk->innerCode, hk);
  hk->lastPrice = 320.2;
  // A limit price is present, so the empty limit cell further down is due to the market and not to
  // a missing value.
  hk->limitUpPrice = 352;
  const MarketRowCells r = MarketRowCells::of(*hk, 0, getFixed(&splash, hk->innerCode), QString());
  EXPECT_EQ(r.cells[MarketC::kLastPrice].text, QStringLiteral("320.200"));
  EXPECT_FALSE(r.hasLimits);
  EXPECT_TRUE(r.cells[MarketC::kLimitUp].text.isEmpty());
  EXPECT_EQ(r.cells[MarketC::kMarket].text, QStringLiteral("--")) << "a market missing from the table";
}

TEST_F(MarketRowCellsTest, EmptyLevelsAndNonFinitePricesShowDashes) {
  StockInfo s = shanghai();
  s.bidPrices.clear();
  s.bidQtys.clear();
  // NaN stands for a price that is not a finite number; formatting it directly would put "nan" in
  // the cell.
  s.lastPrice = std::numeric_limits<double>::quiet_NaN();
  const MarketRowCells r = MarketRowCells::of(s, 0, 2, QString());
  EXPECT_EQ(r.cells[MarketC::kBidPrice].text, QStringLiteral("--"));
  EXPECT_EQ(r.cells[MarketC::kBidQty].text, QStringLiteral("--"));
  EXPECT_EQ(r.cells[MarketC::kLastPrice].text, QStringLiteral("--"));
}

TEST_F(MarketRowCellsTest, ARowOfAnotherMarketShowsTwoDecimals) {
  auto odd = security(QStringLiteral("X1"), QStringLiteral("_XOTC"), QStringLiteral("109"), 2);
  // Registered, so the 2 decimals come from how market 109 is treated and not from a failed
  // lookup. 1.23456 is then cut to "1.23".
  splash.stockListMaps.putIfAbsent(odd->innerCode, odd);
  odd->lastPrice = 1.23456;
  const MarketRowCells r = MarketRowCells::of(*odd, 0, getFixed(&splash, odd->innerCode), QString());
  EXPECT_EQ(r.cells[MarketC::kLastPrice].text, QStringLiteral("1.23"));
}

TEST_F(MarketRowCellsTest, PoolSecuritiesCarryTheBadge) {
  StockInfo s = shanghai();
  EXPECT_FALSE(MarketRowCells::of(s, 0, 2, QString()).pool);
  // The trade state alone switches the badge on; the row is otherwise the same as in the check
  // before.
  s.tradeState = 1;
  EXPECT_TRUE(MarketRowCells::of(s, 0, 2, QString()).pool);
}

}  // namespace
