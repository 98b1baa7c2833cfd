/*
 * Drives StockChartPipeline with recorded requests, a fake clock and collected toasts, and checks
 * the candles and time-sharing points it produces. A test sets the security, asks for sessions and
 * a tab, then answers the waiting requests by hand, which lets it choose the order of replies,
 * repeat them or send them late. Once the chart is built, quotes go in through applyQuote, whose
 * result tells whether the chart changed. Times are read in the zone the fixture sets, so the zone
 * has to be in place before a time is turned into a number. The last tests cover QuoteTime, the
 * reader of quote times, by itself.
 */
#include "pages/stock/stock_chart_pipeline.h"
#include "kline_chart/jw_data_util.h"
#include "pages/stock/quote_time.h"
#include "pages/stock/stock_chart_fixture.h"
#include "support/fakes/fake_clock.h"
#include "support/fakes/fake_toast.h"

#include <gtest/gtest.h>

using namespace chart_fixture;

// Members are built in the order written: the zone comes first because at() reads local time for
// the clock's start. The pipelines' services point back to `requests`, so a pipeline must not
// outlive the fixture; the tests keep theirs in local variables.
class StockChartPipelineTest : public ::testing::Test {
 protected:
  ScopedTimeZone zone{"Asia/Shanghai"};
  FakeClock clock{at(QStringLiteral("20240305101000"))};
  FakeToast toasts;
  ChartRequests requests;
  StockInfo stock = security(QStringLiteral("600000_XSHG"), 42);

  std::unique_ptr<StockChartPipeline> make(StockChartOptions options = {}) {
    return std::make_unique<StockChartPipeline>(options, requests.services());
  }

  // The security shown on `tab` with the A-share sessions and `candles` (oldest first) in.
  std::unique_ptr<StockChartPipeline> charted(int tab, const QStringList& candles, bool isIndex = false,
                                              const QString& sessions = kAShareSessions) {
    // The sessions are answered before the candles, so the candle reply is the one that builds the
    // chart. `tab` must be a candle tab: tab 0 asks for minutes and would leave no candle request
    // to answer.
    auto p = make();
    p->setSecurity(stock, isIndex);
    p->loadSessions();
    p->changeKChartType(tab, p->limit());
    requests.sessions.last().callback(sessionsReply(sessions));
    requests.klines.last().success(klineReply(candles));
    return p;
  }

  // Reads the times back from the chart, oldest first, as the pipeline may have moved or removed
  // the newest candle of the reply.
  QStringList times(const StockChartPipeline& p) const {
    QStringList out;
    for (const KLineInfo& c : p.klineParam()->list) out << c.timeStr;
    return out;
  }
};

TEST_F(StockChartPipelineTest, RequestsCarryTheSecurityTabAndLimit) {
  auto p = make();
  p->setSecurity(stock, false);
  p->loadSessions();
  // Tab 2 asks for candles and tab 0 for time-sharing data, so one request lands in each list.
  p->changeKChartType(2, p->limit());
  p->changeKChartType(0, p->limit());
  ASSERT_EQ(requests.sessions.size(), 1);
  EXPECT_EQ(requests.sessions[0].request.type, 3);
  // The numeric id 42 travels as text.
  EXPECT_EQ(requests.sessions[0].request.id, QStringLiteral("42"));
  ASSERT_EQ(requests.klines.size(), 1);
  const ReqStockKLine& k = requests.klines[0].request;
  EXPECT_EQ(k.businType, 2);
  EXPECT_EQ(k.contractNo, QStringLiteral("600000_XSHG"));
  EXPECT_EQ(k.klineType, 5);
  EXPECT_EQ(k.limit, 500);
  ASSERT_EQ(requests.minutes.size(), 1);
  EXPECT_EQ(requests.minutes[0].request.contractNo, QStringLiteral("600000_XSHG"));
  EXPECT_EQ(requests.minutes[0].request.businType, 2);
}

// The same tab number means another period for an index than for a security: tab 2 sends 5 for a
// security and 30 for an index. The chart type follows the period, not the tab, so 30 gives type 4
// in both cases. The long index periods 168 and 720 share type 6 with the day.
TEST_F(StockChartPipelineTest, TabsSendTheirPeriodAndLabelLongPeriodsAsDays) {
  struct Case {
    bool isIndex;
    int tab;
    int klineType;
    int chartType;
  };
  const Case cases[] = {{false, 1, 1, 1},  {false, 2, 5, 2},  {false, 3, 10, 3}, {false, 4, 30, 4},
                        {false, 5, 60, 5}, {false, 6, 24, 6}, {true, 2, 30, 4},  {true, 3, 60, 5},
                        {true, 4, 24, 6},  {true, 5, 168, 6}, {true, 6, 720, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("index %1 tab %2").arg(c.isIndex).arg(c.tab).toStdString());
    auto p = charted(
        c.tab, {candleText(QStringLiteral("20240301150000")), candleText(QStringLiteral("20240304150000"))}, c.isIndex);
    EXPECT_EQ(requests.klines.last().request.klineType, c.klineType);
    ASSERT_TRUE(p->klineParam());
    EXPECT_EQ(p->klineParam()->chartType, c.chartType);
  }
}

TEST_F(StockChartPipelineTest, NewestCandleIsFittedToItsPeriodOrRemoved) {
  struct Case {
    int tab;
    QString newest;
    QStringList expected;
  };
  // Stands on a 5-minute boundary and comes first in each reply, so whatever changes in the list
  // is due to the newest candle.
  const QString before = QStringLiteral("20240305101000");
  const Case cases[] = {
      // 5-minute tab: a candle inside its period moves to the period's end.
      {2, QStringLiteral("20240305101230"), {before, QStringLiteral("20240305101500")}},
      // Whole minutes away from the end and another minute of day: kept.
      {2, QStringLiteral("20240305101200"), {before, QStringLiteral("20240305101200")}},
      // Same minute of day as the one before: fitted.
      {2, QStringLiteral("20240305101000"), {before, QStringLiteral("20240305101500")}},
      // Lunch break on an intraday tab: removed.
      {2, QStringLiteral("20240305121000"), {before}},
      // The day tab never removes.
      {6, QStringLiteral("20240305121000"), {before, QStringLiteral("20240305121000")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.newest.toStdString());
    // The reply lists the newest candle first while the chart holds the oldest first, so `before`
    // leads in the expected times.
    auto p = charted(c.tab, {candleText(before), candleText(c.newest)});
    EXPECT_EQ(times(*p), c.expected);
  }
}

// Here the candles arrive first and wait for the sessions; charted() covers the opposite order.
TEST_F(StockChartPipelineTest, ChartIsBuiltWhenBothRepliesAreInWhicheverComesLast) {
  auto p = make();
  p->setSecurity(stock, false);
  p->loadSessions();
  p->changeKChartType(6, 500);
  requests.klines.last().success(
      klineReply({candleText(QStringLiteral("20240304150000")), candleText(QStringLiteral("20240305150000"))}));
  EXPECT_FALSE(p->klineParam());
  requests.sessions.last().callback(sessionsReply(kAShareSessions));
  ASSERT_TRUE(p->klineParam());
  EXPECT_EQ(p->klineParam()->list.size(), 2);
  // The clock stands at 10:10, inside the morning session.
  EXPECT_EQ(p->currentSession(), QStringLiteral("09:30-11:30"));
  EXPECT_FALSE(p->resetScroll());
}

TEST_F(StockChartPipelineTest, SessionsThatDoNotReadDrawNothing) {
  // The last text has a start but no end, so a range that is half readable is refused as well.
  for (const QString& sessions : {QString(), QStringLiteral("garbage"), QStringLiteral("09:30-")}) {
    SCOPED_TRACE(sessions.toStdString());
    auto p = make();
    p->setSecurity(stock, false);
    p->loadSessions();
    p->changeKChartType(0, 500);
    // The points are already in when the sessions arrive, so the missing chart is due to the
    // session text.
    requests.minutes.last().success(minuteReply({QStringLiteral("20240305093100")}));
    requests.sessions.last().callback(sessionsReply(sessions));
    EXPECT_FALSE(p->minuteParam());
    EXPECT_TRUE(p->currentSession().isEmpty());
    // With no chart to change, a quote reports false.
    EXPECT_FALSE(p->applyQuote(quoted(stock, QStringLiteral("2024-03-05 10:00:00"), 10.5, 100)));
  }
}

TEST_F(StockChartPipelineTest, OutsideEverySessionTheCurrentSessionIsEmpty) {
  // Noon lies between the morning end at 11:30 and the afternoon start at 13:00. The clock moves
  // before the sessions are loaded.
  clock.advanceTo(at(QStringLiteral("20240305120000")));
  auto p = charted(6, {candleText(QStringLiteral("20240304150000")), candleText(QStringLiteral("20240305150000"))});
  EXPECT_TRUE(p->currentSession().isEmpty());
}

TEST_F(StockChartPipelineTest, RepliesOfAnEarlierSecurityOrTabAreDropped) {
  auto p = make();
  p->setSecurity(stock, false);
  p->loadSessions();
  p->changeKChartType(2, 500);
  // The calls are taken out of the lists, so last() finds the new security's requests later while
  // the old callbacks can still be fired.
  auto oldSessions = requests.sessions.takeLast();
  auto oldCandles = requests.klines.takeLast();

  const StockInfo other = security(QStringLiteral("000001_XSHE"), 7);
  p->setSecurity(other, false);
  p->loadSessions();
  p->changeKChartType(2, 500);
  // These hours differ from the A-share ones and the candle below closes at 99, so anything
  // accepted by mistake would show.
  oldSessions.callback(sessionsReply(QStringLiteral("09:30-12:00|13:00-16:00")));
  oldCandles.success(klineReply({candleText(QStringLiteral("20240305100000"), 99)}));
  // A late failure is dropped like a late success: no toast for a security that is no longer
  // shown.
  oldCandles.error(BaseResponse(QStringLiteral("1"), QStringLiteral("old failure")));
  EXPECT_TRUE(p->tradeTimes().isEmpty());
  EXPECT_FALSE(p->klineResp());
  EXPECT_TRUE(toasts.texts.isEmpty());

  // A reply of the previous tab of the same security.
  auto fiveMinute = requests.klines.takeLast();
  // The security stays the same and just the tab changes, so the security alone is not enough to
  // tell a late reply from a current one.
  p->changeKChartType(6, 500);
  requests.sessions.last().callback(sessionsReply(kAShareSessions));
  // The sessions are in by now, so this reply would build a chart at once if it were accepted.
  fiveMinute.success(
      klineReply({candleText(QStringLiteral("20240305100000")), candleText(QStringLiteral("20240305100500"))}));
  EXPECT_FALSE(p->klineParam());
  requests.klines.last().success(
      klineReply({candleText(QStringLiteral("20240304150000")), candleText(QStringLiteral("20240305150000"))}));
  ASSERT_TRUE(p->klineParam());
  EXPECT_EQ(p->klineParam()->chartType, 6);
}

TEST_F(StockChartPipelineTest, FailedChartLoadShowsTheMessageAndKeepsTheChart) {
  auto p = charted(6, {candleText(QStringLiteral("20240304150000")), candleText(QStringLiteral("20240305150000"))});
  // Asks again for the tab on show. The chart in place stays while the request waits and after it
  // fails.
  p->changeKChartType(6, 500);
  requests.klines.last().error(BaseResponse(QStringLiteral("1"), QStringLiteral("行情服务繁忙")));
  EXPECT_EQ(toasts.texts, QStringList{QStringLiteral("行情服务繁忙")});
  ASSERT_TRUE(p->klineParam());
  EXPECT_EQ(p->klineParam()->list.size(), 2);
}

TEST_F(StockChartPipelineTest, LoadMoreGrowsByTwoHundredWhileTheServerHasMore) {
  struct Case {
    int candles;
    QList<int> limitsAsked;  // after the first 500
  };
  // A reply up to two candles short of the limit still counts as full: 498 of 500 goes on to 700,
  // and 698 of 700 to 900. With 497 of 500 the server is taken to have no more, and loadMore sends
  // nothing.
  const Case cases[] = {{498, {700, 900}}, {500, {700, 900}}, {497, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.candles);
    auto p = make();
    p->setSecurity(stock, false);
    p->loadSessions();
    p->selectTab(1);
    requests.sessions.last().callback(sessionsReply(kAShareSessions));
    // Choosing a tab asks for a return to the newest candle, and the first reply uses that request
    // up.
    EXPECT_TRUE(p->resetScroll());
    requests.klines.last().success(minuteCandles(c.candles));
    EXPECT_FALSE(p->resetScroll());
    QList<int> asked;
    for (int round = 0; round < 2; ++round) {
      const qsizetype before = requests.klines.size();
      // The result tells whether a request was sent; false ends the rounds and leaves `asked` as
      // it is.
      if (!p->loadMore()) break;
      ASSERT_EQ(requests.klines.size(), before + 1);
      asked << requests.klines.last().request.limit;
      EXPECT_FALSE(p->resetScroll()) << "load-more keeps the scroll";
      // The server answers with as many as asked for when it has them.
      requests.klines.last().success(minuteCandles(c.candles + (round + 1) * 200));
    }
    EXPECT_EQ(asked, c.limitsAsked);
  }
}

TEST_F(StockChartPipelineTest, ANewTabAsksFiveHundredAndReturnsToTheNewest) {
  auto p = charted(1, {candleText(QStringLiteral("20240305095900")), candleText(QStringLiteral("20240305100000"))});
  // Raises the limit to 700 the way earlier load-more rounds would, so that the 500 below shows a
  // real return to the start value.
  p->changeKChartType(1, 700);
  p->selectTab(2);
  EXPECT_EQ(requests.klines.last().request.limit, 500);
  EXPECT_TRUE(p->resetScroll());
}

// ---- Live candles ------------------------------------------------------------

TEST_F(StockChartPipelineTest, LiveQuotesMergeIntoOrStartIntradayCandles) {
  // The second candle is moved from 10:12:30 to the end of its period, 10:15:00, and the quotes
  // below are measured against that time.
  auto p = charted(2, {candleText(QStringLiteral("20240305101000"), 10.2, 100),
                       candleText(QStringLiteral("20240305101230"), 10.2, 100)});
  ASSERT_EQ(times(*p).last(), QStringLiteral("20240305101500"));

  EXPECT_TRUE(p->applyQuote(quoted(stock, QStringLiteral("2024-03-05 10:14:20"), 10.30, 500)));
  // Points into the chart's list, so it is read before the next quote, which appends and may move
  // the elements.
  const KLineInfo& merged = p->klineParam()->list.last();
  EXPECT_EQ(p->klineParam()->list.size(), 2);
  EXPECT_DOUBLE_EQ(merged.close, 10.30);
  EXPECT_DOUBLE_EQ(merged.high, 10.30);
  // The quote's quantity is added to the candle, 100 + 500, while the open stays at 10.2.
  EXPECT_EQ(merged.volume, 600);
  EXPECT_DOUBLE_EQ(merged.open, 10.2);

  // One second past 10:15:00 belongs to the next period, so a candle ending at 10:20:00 starts
  // with the quote's own 200 as its volume.
  EXPECT_TRUE(p->applyQuote(quoted(stock, QStringLiteral("2024-03-05 10:15:01"), 10.31, 200)));
  EXPECT_EQ(times(*p).last(), QStringLiteral("20240305102000"));
  EXPECT_EQ(p->klineParam()->list.last().volume, 200);
}

TEST_F(StockChartPipelineTest, QuotesOutsideTheSessionsLeaveIntradayCandles) {
  for (int tab : {2, 4}) {
    // One minute after the morning end and ten minutes before the opening.
    for (const QString& time : {QStringLiteral("2024-03-05 11:31:00"), QStringLiteral("2024-03-05 09:20:00")}) {
      SCOPED_TRACE(QStringLiteral("tab %1 at %2").arg(tab).arg(time).toStdString());
      auto p =
          charted(tab, {candleText(QStringLiteral("20240305100000")), candleText(QStringLiteral("20240305103000"))});
      // A copy taken before the quote, so the comparison is not of the list with itself. A price
      // of 12 and a quantity of 900 would both show in the newest candle.
      const QList<KLineInfo> before = p->klineParam()->list;
      EXPECT_FALSE(p->applyQuote(quoted(stock, time, 12.0, 900)));
      ASSERT_EQ(p->klineParam()->list.size(), before.size());
      EXPECT_EQ(p->klineParam()->list.last().close, before.last().close);
      EXPECT_EQ(p->klineParam()->list.last().volume, before.last().volume);
    }
  }
}

TEST_F(StockChartPipelineTest, LongPeriodsMergeWithinTheirPeriodAndAppendAfterIt) {
  struct Case {
    bool isIndex;
    int tab;
    QString quote;
    bool appends;
  };
  // The newest candle is of Tuesday 2024-03-05.
  const Case cases[] = {
      {false, 6, QStringLiteral("2024-03-05 14:00:00"), false},
      {false, 6, QStringLiteral("2024-03-06 09:31:00"), true},
      {true, 4, QStringLiteral("2024-03-06T09:31:00"), true},
      {true, 5, QStringLiteral("2024-03-08 10:00:00"), false},  // same ISO week
      {true, 5, QStringLiteral("2024-03-11 10:00:00"), true},   // next week
      {true, 6, QStringLiteral("2024-03-29 10:00:00"), false},  // same month
      {true, 6, QStringLiteral("2024-04-01 10:00:00"), true},
  };
  // Both outcomes return true, so the list size tells them apart. A merge gives 100 + 50 = 150 and
  // keeps the open at 10; a new candle opens at the quote's 11 with volume 50.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quote.toStdString());
    auto p = charted(
        c.tab,
        {candleText(QStringLiteral("20240304150000"), 10, 100), candleText(QStringLiteral("20240305150000"), 10, 100)},
        c.isIndex);
    EXPECT_TRUE(p->applyQuote(quoted(stock, c.quote, 11.0, 50)));
    const QList<KLineInfo>& list = p->klineParam()->list;
    ASSERT_EQ(list.size(), c.appends ? 3 : 2);
    if (c.appends) {
      EXPECT_DOUBLE_EQ(list.last().open, 11.0);
      EXPECT_EQ(list.last().volume, 50);
    } else {
      EXPECT_DOUBLE_EQ(list.last().open, 10.0);
      EXPECT_DOUBLE_EQ(list.last().close, 11.0);
      EXPECT_EQ(list.last().volume, 150);
    }
  }
}

// doUpdate is static and needs no pipeline. It takes the newer values as first argument and
// changes the second in place.
TEST_F(StockChartPipelineTest, DoUpdateWidensAndFollowsButKeepsOpenAndTime) {
  KLineInfo last;
  last.open = 10;
  last.high = 10.5;
  last.low = 9.5;
  last.close = 10.1;
  last.volume = 100;
  last.time = 1;
  KLineInfo newer;
  // All three prices are 10.7, above the old high of 10.5, so the high widens while the low has to
  // stay at 9.5.
  newer.high = newer.low = newer.close = 10.7;
  newer.thirdValue = 3;
  newer.volume = 5;
  StockChartPipeline::doUpdate(newer, last);
  EXPECT_EQ(last.high, 10.7);
  EXPECT_EQ(last.low, 9.5);
  EXPECT_EQ(last.close, 10.7);
  // The third value is replaced, whereas the volume is summed: 100 + 5.
  EXPECT_EQ(last.thirdValue, 3);
  EXPECT_EQ(last.volume, 105);
  EXPECT_EQ(last.open, 10);
  EXPECT_EQ(last.time, 1);
  // Below the old low of 9.5, so this call widens the other way.
  newer.low = 9;
  StockChartPipeline::doUpdate(newer, last);
  EXPECT_EQ(last.low, 9);
}

TEST_F(StockChartPipelineTest, LiveCandleIndicatorsMatchAFullRecompute) {
  auto p = charted(1, {candleText(QStringLiteral("20240305095800")), candleText(QStringLiteral("20240305095900"))});
  // Answers the same request a second time, which replaces the two candles with sixty; the request
  // still belongs to the tab on show.
  requests.klines.last().success(minuteCandles(60));
  // 43 quotes from 10:00:00 to 10:04:54 cross several minute ends, so the indicators are carried
  // through merges as well as new candles. Some quotes have quantity 0.
  for (int s = 0; s < 300; s += 7) {
    const QString time = QDateTime::fromMSecsSinceEpoch(at(QStringLiteral("20240305100000")) + s * 1000LL)
                             .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    p->applyQuote(quoted(stock, time, 10 + (s % 13) * 0.01, s % 5));
  }
  // Works on a copy, as calculate() fills in the indicators in place and would otherwise overwrite
  // the live values under test.
  QList<KLineInfo> recomputed = p->klineParam()->list;
  JWDataUtil::calculate(recomputed);
  ASSERT_EQ(recomputed.size(), p->klineParam()->list.size());
  // The values must be exactly equal, not just close, so the live path has to arrive at the same
  // numbers as the full one.
  for (qsizetype i = 0; i < recomputed.size(); ++i) {
    EXPECT_EQ(recomputed[i].ma5, p->klineParam()->list[i].ma5);
    EXPECT_EQ(recomputed[i].dea, p->klineParam()->list[i].dea);
    EXPECT_EQ(recomputed[i].k, p->klineParam()->list[i].k);
  }
}

// ---- Live time-sharing -------------------------------------------------------

class StockChartMinuteTest : public StockChartPipelineTest {
 protected:
  // Shows three points, 09:31 to 09:33, with prices 10.00, 10.01 and 10.02, volume 100 each and a
  // previous close of 10. The sessions go in first, so the minute reply builds the chart.
  std::unique_ptr<StockChartPipeline> shown(StockChartOptions options = {}) {
    auto p = make(options);
    p->setSecurity(stock, false);
    p->loadSessions();
    p->changeKChartType(0, p->limit());
    requests.sessions.last().callback(sessionsReply(kAShareSessions));
    requests.minutes.last().success(minuteReply(
        {QStringLiteral("20240305093100"), QStringLiteral("20240305093200"), QStringLiteral("20240305093300")}));
    return p;
  }
};

TEST_F(StockChartMinuteTest, QuotesMoveTheNewestPointOrAppendOne) {
  auto p = shown();
  ASSERT_EQ(p->minuteParam()->list.size(), 3);
  // Both ends of a session count as minutes: 09:30 to 11:30 gives 121, 13:00 to 15:00 another 121.
  EXPECT_EQ(p->minuteParam()->totalMinutes, 242);
  // A point is named after the end of its minute, so 09:32:30 falls to the 09:33 point and its
  // volume becomes 100 + 40.
  EXPECT_TRUE(p->applyQuote(quoted(stock, QStringLiteral("2024-03-05 09:32:30"), 10.5, 40)));
  const MinuteInfo& newest = p->minuteParam()->list.last();
  EXPECT_EQ(p->minuteParam()->list.size(), 3);
  EXPECT_EQ(newest.price, 10.5);
  EXPECT_EQ(newest.volume, 140);
  EXPECT_EQ(newest.timeStr, QStringLiteral("20240305093300"));

  // Past 09:33:00 the next point, 09:34, begins. It takes the quote's volume alone, and its change
  // is 10.6 less 10.
  EXPECT_TRUE(p->applyQuote(quoted(stock, QStringLiteral("2024-03-05 09:33:10.250"), 10.6, 7)));
  ASSERT_EQ(p->minuteParam()->list.size(), 4);
  EXPECT_EQ(p->minuteParam()->list.last().timeStr, QStringLiteral("20240305093400"));
  EXPECT_EQ(p->minuteParam()->list.last().volume, 7);
  EXPECT_DOUBLE_EQ(p->minuteParam()->list.last().change, 0.6);
}

TEST_F(StockChartMinuteTest, AQuoteBeforeTheFirstSessionOrUnreadableChangesNoPoint) {
  auto p = shown();
  const QList<MinuteInfo> before = p->minuteParam()->list;
  // 09:25 is readable but before the opening; "9:40:00" lacks its leading zero and does not read,
  // though the time itself lies in a session.
  for (const QString& time : {QStringLiteral("2024-03-05 09:25:00"), QStringLiteral("2024-03-05 9:40:00"),
                              QStringLiteral("garbage"), QString()}) {
    EXPECT_FALSE(p->applyQuote(quoted(stock, time, 11, 10))) << time.toStdString();
  }
  EXPECT_EQ(p->minuteParam()->list.size(), before.size());
  EXPECT_EQ(p->minuteParam()->list.last().price, before.last().price);
}

TEST_F(StockChartMinuteTest, ABurstOfNextDayQuotesReloadsOnce) {
  auto p = shown();
  // The first quote of the new day starts a reload, and the four after it find that one under way.
  for (int i = 0; i < 5; ++i) p->applyQuote(quoted(stock, QStringLiteral("2024-03-06 09:30:0%1").arg(i), 11, 10));
  EXPECT_EQ(requests.minutes.size(), 2);
  EXPECT_TRUE(p->minuteReloadInFlight());
  // The old day's points stay on show until the reply is in.
  EXPECT_EQ(p->minuteParam()->list.size(), 3);
  requests.minutes.last().success(minuteReply({QStringLiteral("20240306093100")}));
  EXPECT_FALSE(p->minuteReloadInFlight());
  // The chart now belongs to 6 March, so a quote of that day is applied and asks for no further
  // reload.
  EXPECT_TRUE(p->applyQuote(quoted(stock, QStringLiteral("2024-03-06 09:31:30"), 11, 10)));
  EXPECT_EQ(requests.minutes.size(), 2);
}

TEST_F(StockChartMinuteTest, WithoutNewDayReloadANextDayQuoteIsApplied) {
  // These options turn off the reload at a new day, so the quote becomes a point of its own behind
  // those of 5 March.
  auto p = shown(StockChartOptions{200, false, false});
  EXPECT_TRUE(p->applyQuote(quoted(stock, QStringLiteral("2024-03-06 09:31:30"), 11, 10)));
  EXPECT_EQ(requests.minutes.size(), 1);
  EXPECT_EQ(p->minuteParam()->list.last().timeStr, QStringLiteral("20240306093200"));
}

TEST_F(StockChartMinuteTest, AnEmptyReplyLeavesTheChartEmpty) {
  auto p = make();
  p->setSecurity(stock, false);
  p->loadSessions();
  p->changeKChartType(0, 500);
  requests.sessions.last().callback(sessionsReply(kAShareSessions));
  // The sessions are in, so the missing chart comes from the reply, which carries no records.
  requests.minutes.last().success(RespStockMinute{});
  EXPECT_FALSE(p->minuteParam());
}

// ---- Quote times -------------------------------------------------------------

TEST(QuoteTimeTest, ReadsLocalTimesWithSpaceOrTAndAFraction) {
  // Must come before `base`, which is read as local time too.
  ScopedTimeZone zone("Asia/Shanghai");
  const qint64 base = at(QStringLiteral("20240305101230"));
  struct Case {
    QString text;
    std::optional<qint64> expected;
  };
  // A fraction is cut to milliseconds, not rounded: .5 gives 500 and .123456 gives 123. A dot
  // without digits, missing seconds, a day or hour that does not exist, other separators and a
  // zone mark are refused.
  const Case cases[] = {
      {QStringLiteral("2024-03-05 10:12:30"), base},
      {QStringLiteral("2024-03-05T10:12:30"), base},
      {QStringLiteral("2024-03-05 10:12:30.5"), base + 500},
      {QStringLiteral("2024-03-05 10:12:30.123456"), base + 123},
      {QStringLiteral("2024-03-05 10:12:30."), std::nullopt},
      {QStringLiteral("2024-03-05 10:12"), std::nullopt},
      {QStringLiteral("2024-02-30 10:12:30"), std::nullopt},
      {QStringLiteral("2024-03-05 24:00:00"), std::nullopt},
      {QStringLiteral("2024/03/05 10:12:30"), std::nullopt},
      {QStringLiteral("2024-03-05 10:12:30Z"), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(QuoteTime::toEpochMs(c.text), c.expected) << c.text.toStdString();
  // The date as one number, year first, so that later days compare greater.
  EXPECT_EQ(QuoteTime::dateKey(QStringLiteral("2024-03-05 10:12:30")), 20240305);
  EXPECT_EQ(QuoteTime::timeText14(base), QStringLiteral("20240305101230"));
}

// The same text is read in two zones, each set in a block of its own so that the first is gone
// before the second begins.
TEST(QuoteTimeTest, FollowsTheTimeZoneItRunsIn) {
  std::optional<qint64> shanghai, london;
  {
    ScopedTimeZone zone("Asia/Shanghai");
    shanghai = QuoteTime::toEpochMs(QStringLiteral("2024-07-01 10:00:00"));
  }
  {
    ScopedTimeZone zone("Europe/London");
    london = QuoteTime::toEpochMs(QStringLiteral("2024-07-01 10:00:00"));
  }
  ASSERT_TRUE(shanghai && london);
  // In July London is one hour ahead of UTC and Shanghai eight, so ten o'clock comes seven hours
  // later in London.
  EXPECT_EQ(*london - *shanghai, 7 * 3600 * 1000LL);
}
