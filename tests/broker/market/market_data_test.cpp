/*
 * Asks the broker for snapshots, candles and time-sharing points over its REST paths and checks
 * them against each other and the market calendar. A test fetches through the fixture's helpers,
 * which turn the delimited text into Candle and Point values, and those that depend on the hour
 * set the broker's clock first. Prices are compared with another view of the same security, not
 * with fixed amounts, so a view that departs from the rest shows up. Candles come newest first and
 * points oldest first, which decides what first() and last() mean.
 */
#include "broker/broker_rest_fixture.h"
#include "support/event_loop_wait.h"

#include "market/market_calendar.h"
#include "quote/quote_script.h"
#include "universe/security_master.h"

#include <QDateTime>
#include <QJsonArray>

namespace {

const QString kTick = QStringLiteral("apix/v1/hqdata/GetTick");
const QString kKline = QStringLiteral("apix/v1/hqdata/GetCurrentKline");
const QString kMinutes = QStringLiteral("apix/v1/hqdata/GetCurrentFenShi");

// The members stand in the order of the text's fields, close before open, because candleOf fills
// them by position.
struct Candle {
  double close, high, low, open;
  qint64 volume;
  QDateTime time;
};

// The fields used are close, high, low, open, volume and time, at positions 0, 1, 3, 4, 5 and 6;
// position 2 is not read. The text needs at least seven fields, as they are indexed directly.
Candle candleOf(const QJsonValue& v) {
  const QStringList f = v[QStringLiteral("strkline")].toString().split(u'|');
  return {f[0].toDouble(), f[1].toDouble(),   f[3].toDouble(),
          f[4].toDouble(), f[5].toLongLong(), QDateTime::fromString(f[6], QStringLiteral("yyyyMMddHHmmss"))};
}

struct Point {
  double price;
  qint64 volume;
  QDateTime time;
};

class MarketDataTest : public BrokerRestFixture {
 protected:
  // The code has to be in the universe, as the result of the lookup is dereferenced directly.
  const UniverseRecord& security(const char* innerCode) { return *SecurityMaster::instance().byInnerCode(innerCode); }

  // An answer without ticks gives an empty object, so the comparisons fail in the calling test
  // instead of first() failing here.
  QJsonObject tick(const QString& code) {
    const QJsonArray ticks = call(kTick, {{"businType", 5}, {"contractNo", code}, {"tickType", 1}, {"isDelay", 1}})
                                 .value(QStringLiteral("data"))
                                 .toArray();
    return ticks.isEmpty() ? QJsonObject() : ticks.first().toObject();
  }
  // A klineType from 1 to 60 is a period in minutes; 24, 168 and 720 ask for days, weeks and
  // months. The broker's order is kept.
  QList<Candle> candles(const QString& code, int klineType, int limit) {
    QList<Candle> out;
    for (const QJsonValue& v :
         data(kKline,
              {{"businType", 5}, {"contractNo", code}, {"klineType", klineType}, {"limit", limit}, {"isDelay", 1}})
             .toArray())
      out << candleOf(v);
    return out;
  }
  // The time-sharing points and the previous close of the first record.
  QList<Point> points(const QString& code, double* preClose = nullptr) {
    const QString text = data(kMinutes, {{"businType", 5}, {"contractNo", code}, {"isDelay", 1}})
                             .toArray()
                             .first()[QStringLiteral("strkline")]
                             .toString();
    QList<Point> out;
    // Only the first record has the previous close in front, as in 8.50|x|8.52|300|20261215093100,
    // where x is not read. Taking it off gives this record the same positions as the others: f[1]
    // is 8.52, f[2] is 300 and f[3] the time. An empty `out` marks the first record, and empty
    // parts are skipped so that a trailing plus sign yields no point.
    for (const QString& record : text.split(u'+', Qt::SkipEmptyParts)) {
      QStringList f = record.split(u'|');
      if (out.isEmpty() && preClose)
        *preClose = f.takeFirst().toDouble();
      else if (out.isEmpty())
        f.removeFirst();
      out << Point{f[1].toDouble(), f[2].toLongLong(), QDateTime::fromString(f[3], QStringLiteral("yyyyMMddHHmmss"))};
    }
    return out;
  }
  static int minuteOfDay(const QDateTime& t) { return t.time().hour() * 60 + t.time().minute(); }
  // Both ends of a session count and seconds are ignored, so 12:00:59 still lies in 09:30-12:00. A
  // session must not run past midnight, as `from` would then exceed `to` and match nothing; the US
  // hours therefore come as 21:30-23:59 and 00:00-04:00.
  static bool inSessions(int type, const QDateTime& t) {
    const int m = minuteOfDay(t);
    for (const QString& session : MarketCalendar::sessionText(type).split(u'|')) {
      const QTime from = QTime::fromString(session.section(u'-', 0, 0), QStringLiteral("HH:mm"));
      const QTime to = QTime::fromString(session.section(u'-', 1, 1), QStringLiteral("HH:mm"));
      if (from.hour() * 60 + from.minute() <= m && m <= to.hour() * 60 + to.minute()) return true;
    }
    return false;
  }
};

TEST_F(MarketDataTest, SessionsPerMarketForAnyUniverseId) {
  const struct {
    const char* code;
    const char* sessions;
  } cases[] = {{"00700_XHKG", "09:30-12:00|13:00-16:00"},
               {"600000_XSHG", "09:30-11:30|13:00-15:00"},
               {"000001_XSHE", "09:30-11:30|13:00-15:00"},
               {"SPX_XNYS", "21:30-23:59|00:00-04:00"}};
  for (const auto& c : cases) {
    // The request takes the numeric id, looked up by code so that no id is fixed in the test.
    const QString id = QString::number(security(c.code).id);
    EXPECT_EQ(data(QStringLiteral("FinanceAppAPI/trade/queryCommodityOpenTime"), {{"type", 3}, {"id", id}}).toString(),
              QString::fromLatin1(c.sessions))
        << c.code;
  }
  const QJsonObject unknown =
      call(QStringLiteral("FinanceAppAPI/trade/queryCommodityOpenTime"), {{"type", 3}, {"id", "1001"}});
  EXPECT_EQ(unknown.value(QStringLiteral("code")).toString(), QStringLiteral("1"));
  EXPECT_FALSE(unknown.value(QStringLiteral("msg")).toString().isEmpty());
}

// One security's snapshot, candles, time-sharing and quote stream agree at
// every hour: in a session, in the lunch break, after the close, before the
// open (the previous day), and for the US across midnight.
TEST_F(MarketDataTest, SnapshotCandlesTimeSharingAndStreamAgree) {
  const QDate tuesday(2026, 12, 15);
  // The US session that opens on Monday at 21:30 runs until 04:00 on Tuesday, so 02:00 and 12:00
  // on Tuesday both show Monday, while 23:10 shows Tuesday. In Hong Kong 08:00 comes before the
  // 09:30 opening and shows Monday too.
  const struct {
    const char* code;
    QTime at;
    QDate day;  // the trading day shown
  } cases[] = {
      {"00700_XHKG", QTime(10, 15, 30), tuesday},
      {"00700_XHKG", QTime(12, 30), tuesday},
      {"00700_XHKG", QTime(17, 0), tuesday},
      {"00700_XHKG", QTime(8, 0), tuesday.addDays(-1)},
      {"600000_XSHG", QTime(14, 59, 59), tuesday},
      {"000001_XSHG", QTime(9, 31), tuesday},
      {"SPX_XNYS", QTime(23, 10), tuesday},
      {"SPX_XNYS", QTime(2, 0), tuesday.addDays(-1)},
      {"SPX_XNYS", QTime(12, 0), tuesday.addDays(-1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.at.toString().toStdString());
    // Set before anything is fetched: the requests below are separate, and exact equality needs
    // them to see the same moment.
    setNow(QDateTime(tuesday, c.at));
    const QString code = QString::fromLatin1(c.code);
    const QJsonObject t = tick(code);
    ASSERT_EQ(t.value("ContractNo1").toString(), code);
    EXPECT_EQ(t.value("TAPIDTSTAMP").toString(), QDateTime(tuesday, c.at).toString("yyyy-MM-dd HH:mm:ss.zzz"));

    double preClose = 0;
    const QList<Point> minutes = points(code, &preClose);
    ASSERT_FALSE(minutes.isEmpty());
    // A trading day goes by the date it opens on, even when its last point falls after midnight.
    EXPECT_EQ(minutes.first().time.date(), c.day);
    EXPECT_LE(minutes.last().time, QDateTime(tuesday, c.at));
    EXPECT_DOUBLE_EQ(preClose, t.value("QPreClosingPrice").toDouble());
    EXPECT_DOUBLE_EQ(minutes.last().price, t.value("QLastPrice").toDouble());
    EXPECT_DOUBLE_EQ(minutes.first().price, t.value("QOpeningPrice").toDouble());
    // The points rebuild the day's figures: the volume is their sum, the high and low their
    // extremes. The start values 0 and 1e18 give way to the first price.
    qint64 volume = 0;
    double high = 0, low = 1e18;
    for (const Point& p : minutes) {
      volume += p.volume;
      high = std::max(high, p.price);
      low = std::min(low, p.price);
      EXPECT_TRUE(inSessions(security(c.code).type, p.time)) << p.time.toString().toStdString();
    }
    EXPECT_EQ(volume, t.value("QTotalQty").toInteger());
    EXPECT_DOUBLE_EQ(high, t.value("QHighPrice").toDouble());
    EXPECT_DOUBLE_EQ(low, t.value("QLowPrice").toDouble());

    // The first daily candle is the day shown, up to the clock; the second is the trading day
    // before, whose close must be the snapshot's previous close.
    const Candle day = candles(code, 24, 2).first();
    EXPECT_EQ(day.time.date(), c.day);
    EXPECT_DOUBLE_EQ(day.open, t.value("QOpeningPrice").toDouble());
    EXPECT_DOUBLE_EQ(day.close, t.value("QLastPrice").toDouble());
    EXPECT_DOUBLE_EQ(day.high, high);
    EXPECT_DOUBLE_EQ(day.low, low);
    EXPECT_EQ(day.volume, volume);
    EXPECT_DOUBLE_EQ(candles(code, 24, 2).at(1).close, preClose);
    const Candle minute = candles(code, 1, 1).first();
    EXPECT_DOUBLE_EQ(minute.close, t.value("QLastPrice").toDouble());
    // The newest minute candle and the last point describe the same minute, so their times must
    // match along with the price.
    EXPECT_EQ(minute.time, minutes.last().time);

    QuoteScript stream(broker().component<QuoteServer>());
    EXPECT_DOUBLE_EQ(stream.price(code), t.value("QLastPrice").toDouble());
    EXPECT_DOUBLE_EQ(stream.close(code), preClose);
    // The quote is built at the price the stream has just given; a different one could move the
    // high away from the snapshot's.
    const HqMsg::YsHqInfo quote = broker().component<QuoteServer>().quoteAt(code, stream.price(code));
    EXPECT_DOUBLE_EQ(quote.qhighprice(), high);
    EXPECT_EQ(quote.qtotalqty(), volume);
    EXPECT_EQ(QString::fromStdString(quote.tapidtstamp()), t.value("TAPIDTSTAMP").toString());
  }
}

TEST_F(MarketDataTest, CandlesOfEveryPeriodLieOnTheSessionsAndEndAtTheClock) {
  const struct {
    const char* code;
    QTime at;
  } cases[] = {{"00700_XHKG", QTime(14, 10, 20)}, {"600000_XSHG", QTime(10, 0)}, {"SPX_XNYS", QTime(1, 5)}};
  for (const auto& c : cases) {
    const QDateTime now(QDate(2026, 12, 15), c.at);
    setNow(now);
    const int type = security(c.code).type;
    for (int period : {1, 5, 10, 30, 60}) {
      SCOPED_TRACE(std::string(c.code) + " period " + std::to_string(period));
      const QList<Candle> list = candles(QString::fromLatin1(c.code), period, 700);
      ASSERT_EQ(list.size(), 700);
      // The newest candle holds the clock: it ends at or after it, within one period.
      EXPECT_GE(list.first().time.addSecs(59), now);
      // Minute stamps carry no seconds, so at 14:10:20 the candle stamped 14:10 passes the check
      // above only with the 59 seconds added. For period 60 at that clock the stamp may be
      // 15:10:20 at the latest.
      EXPECT_LE(list.first().time, now.addSecs(60 * period));
      for (qsizetype i = 0; i < list.size(); ++i) {
        EXPECT_TRUE(inSessions(type, list[i].time)) << list[i].time.toString().toStdString();
        EXPECT_LE(list[i].low, std::min(list[i].open, list[i].close));
        EXPECT_GE(list[i].high, std::max(list[i].open, list[i].close));
        if (i > 0) {
          // Strictly older at each step, so a repeated stamp fails as well as a wrong order.
          ASSERT_LT(list[i].time, list[i - 1].time);
        }
      }
    }
  }
  // Minute candles step over the lunch break, and over midnight in the US.
  setNow(QDateTime(QDate(2026, 12, 15), QTime(13, 2)));
  QStringList hk;
  for (const Candle& c : candles(QStringLiteral("00700_XHKG"), 1, 3)) hk << c.time.toString("HH:mm");
  // The afternoon's first minute is stamped 13:01, so the stamps go straight back to 12:00 and
  // 13:00 does not appear.
  EXPECT_EQ(hk, (QStringList{"13:02", "13:01", "12:00"}));
  setNow(QDateTime(QDate(2026, 12, 16), QTime(0, 1)));
  QStringList us;
  for (const Candle& c : candles(QStringLiteral("SPX_XNYS"), 1, 3)) us << c.time.toString("dd HH:mm");
  // Here 00:00 does appear, because it follows 23:59 without a gap; the day in the text shows the
  // change of date.
  EXPECT_EQ(us, (QStringList{"16 00:01", "16 00:00", "15 23:59"}));
}

TEST_F(MarketDataTest, LongHistoriesOfDaysWeeksAndMonths) {
  const QString code = QStringLiteral("600000_XSHG");
  EXPECT_EQ(candles(code, 1, 10000).size(), 10000);
  const QList<Candle> days = candles(code, 24, 10000);
  ASSERT_EQ(days.size(), 10000);
  for (const Candle& d : days) ASSERT_LE(d.time.date().dayOfWeek(), 5);
  const QList<Candle> weeks = candles(code, 168, 300);
  ASSERT_EQ(weeks.size(), 300);
  for (qsizetype i = 1; i < weeks.size(); ++i) {
    // Week numbers catch two candles that fall in one week, which the order of times alone would
    // let pass.
    ASSERT_NE(weeks[i].time.date().weekNumber(), weeks[i - 1].time.date().weekNumber());
    ASSERT_LT(weeks[i].time, weeks[i - 1].time);
  }
  const QList<Candle> months = candles(code, 720, 25);
  ASSERT_EQ(months.size(), 25);
  // A missing or doubled month would shift the later entries, so December at every twelfth place
  // and 2024 at the last show an unbroken run.
  for (const int i : {0, 12, 24}) EXPECT_EQ(months[i].time.date().month(), 12) << i;
  EXPECT_EQ(months[24].time.date().year(), 2024);
  // A week holds its days: the current week's high is the highest of its days.
  const double weekHigh = weeks.first().high;
  double dayHigh = 0;
  // 10000 weekdays span about 38 years, in which a week number comes back every year; the year
  // narrows the days to the current week.
  for (const Candle& d : days)
    if (d.time.date().weekNumber() == weeks.first().time.date().weekNumber() && d.time.date().year() == 2026)
      dayHigh = std::max(dayHigh, d.high);
  EXPECT_DOUBLE_EQ(weekHigh, dayHigh);
}

TEST_F(MarketDataTest, SnapshotLevelsLieOnTheTickLadder) {
  // A step of 0 means that it depends on the price, a limitShare of 0 that no price limit is
  // expected.
  const struct {
    const char* code;
    double step;  // of the security's price at the clock
    double limitShare;
  } cases[] = {{"00700_XHKG", 0, 0}, {"600000_XSHG", 0.01, 0.1}, {"SPX_XNYS", 0.01, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const QJsonObject t = tick(QString::fromLatin1(c.code));
    const double last = t.value("QLastPrice").toDouble();
    // A price of 350, for example, gives a step of 0.2, so the best ask is 350.2 and the best bid
    // 349.8; at 50 the step is 0.05.
    const double step = c.step > 0 ? c.step : last < 10 ? 0.01 : last < 100 ? 0.05 : 0.2;
    const QJsonArray bids = t.value("QBidPrice").toArray(), asks = t.value("QAskPrice").toArray();
    ASSERT_EQ(bids.size(), 5);
    ASSERT_EQ(asks.size(), 5);
    EXPECT_NEAR(asks[0].toDouble() - last, step, 1e-9);
    EXPECT_NEAR(last - bids[0].toDouble(), step, 1e-9);
    for (int i = 1; i < 5; ++i) {
      EXPECT_GT(asks[i].toDouble(), asks[i - 1].toDouble());
      EXPECT_LT(bids[i].toDouble(), bids[i - 1].toDouble());
    }
    // toInteger() gives 0 for a number with a fraction, so a quantity that is not whole fails the
    // comparison.
    for (const char* key : {"QBidQty", "QAskQty"})
      for (const QJsonValue& q : t.value(key).toArray()) EXPECT_EQ(q.toDouble(), double(q.toInteger())) << key;
    const double preClose = t.value("QPreClosingPrice").toDouble();
    // The tolerance allows for limits rounded to 0.01: a previous close of 8.57 gives 9.427, which
    // 9.43 meets. limitShare only chooses whether a limit is expected; the factors are written out
    // here, and without a limit both fields are 0.
    EXPECT_NEAR(t.value("QLimitUpPrice").toDouble(), c.limitShare ? preClose * 1.1 : 0, 0.006);
    EXPECT_NEAR(t.value("QLimitDownPrice").toDouble(), c.limitShare ? preClose * 0.9 : 0, 0.006);
  }
}

// The snapshot's order-book ratio is the one its own five levels give, in
// percent as the client shows it, for securities of each market at moments
// in and out of session.
TEST_F(MarketDataTest, TheSnapshotsRatioFollowsItsOwnLevels) {
  const char* codes[] = {"00001_XHKG", "00700_XHKG", "600000_XSHG", "000001_XSHE", "SPX_XNYS"};
  const QDateTime moments[] = {QDateTime(QDate(2026, 12, 15), QTime(10, 15)),
                               QDateTime(QDate(2026, 12, 15), QTime(14, 2, 30)),
                               QDateTime(QDate(2026, 12, 16), QTime(23, 40))};
  for (const QDateTime& at : moments) {
    setNow(at);
    for (const char* code : codes) {
      SCOPED_TRACE(std::string(code) + " " + at.toString().toStdString());
      const QJsonObject t = tick(QString::fromLatin1(code));
      qint64 bids = 0, asks = 0;
      for (const QJsonValue& qty : t.value("QBidQty").toArray()) bids += qty.toInteger();
      for (const QJsonValue& qty : t.value("QAskQty").toArray()) asks += qty.toInteger();
      ASSERT_EQ(t.value("QBidQty").toArray().size(), 5);
      // Keeps the division below from having a zero sum.
      ASSERT_GT(bids + asks, 0);
      ASSERT_TRUE(t.value("QEntrustRate").isDouble());
      // With 300 bid and 100 asked the ratio is 200 / 400 * 100 = 50. The tolerance of half a
      // hundredth allows for an answer rounded to two decimals.
      EXPECT_NEAR(t.value("QEntrustRate").toDouble(), double(bids - asks) / double(bids + asks) * 100, 0.005 + 1e-9)
          << "bids " << bids << ", asks " << asks;
    }
  }
}

TEST_F(MarketDataTest, GetTickAnswersAnyUniverseCodeWhateverTheBusinessType) {
  const QJsonObject reply = call(
      kTick,
      {{"businType", 2}, {"contractNo", "00700_XHKG,SPX_XNYS,600000_XSHG,NOPE_X,"}, {"tickType", 1}, {"isDelay", 1}});
  // Success is the number 0 here, while a refused candle request carries the string "1".
  EXPECT_EQ(reply.value("code"), QJsonValue(0));
  EXPECT_EQ(reply.value("count").toInt(), 3);
  QStringList codes;
  for (const QJsonValue& t : reply.value("data").toArray()) codes << t["ContractNo1"].toString();
  // The unknown code and the empty one after the last comma are left out without an error, and the
  // others keep the order asked for.
  EXPECT_EQ(codes, (QStringList{"00700_XHKG", "SPX_XNYS", "600000_XSHG"}));
}

TEST_F(MarketDataTest, UnknownCodesAndPeriodsAreRefused) {
  const struct {
    OrderedJsonMap params;
  } cases[] = {
      {{{"businType", 5}, {"contractNo", "NOPE_X"}, {"klineType", 24}, {"limit", 5}, {"isDelay", 1}}},
      {{{"businType", 5}, {"contractNo", "00700_XHKG"}, {"klineType", 7}, {"limit", 5}, {"isDelay", 1}}},
  };
  // The first case fails on the code, the second on the period of 7. Both must give a reason,
  // since an empty list would look like a security without history.
  for (const auto& c : cases) {
    const QJsonObject reply = call(kKline, c.params);
    EXPECT_EQ(reply.value("code").toString(), QStringLiteral("1"));
    EXPECT_FALSE(reply.value("msg").toString().isEmpty());
  }
  EXPECT_EQ(call(kMinutes, {{"businType", 5}, {"contractNo", "NOPE_X"}, {"isDelay", 1}}).value("code").toString(),
            QStringLiteral("1"));
}

}  // namespace
