/*
 * Checks how the text replies of the quote service become candles and minute points, and how a
 * candle gets its colour. Candle records are strict about field count and time but lenient about
 * numbers: a bad number reads 0, while a missing field or bad time fails the parse. Minute records
 * that are too short are skipped instead, though a bad time still fails the whole text. Expected
 * times go through localMs, so they rely on the pinned zone, which the first test confirms.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "chart_fixtures.h"
#include "chart_test_time.h"
#include "kline_chart/jw_chart_config.h"
#include "kline_chart/jw_data_util.h"

// The fixed number is 01:30 UTC. If the zone were not pinned, this test would point to the cause
// behind failing times elsewhere.
TEST(ChartTimeZone, TestsRunInAZoneWithoutDaylightSaving) {
  // 2024-01-05 09:30:00 +08:00
  EXPECT_EQ(localMs(2024, 1, 5, 9, 30), Q_INT64_C(1704418200000));
}

TEST(ParseKLineStr, ReadsEveryFieldOfARecord) {
  // The fields are close, high, a third value, low, open, volume and time. The prices all differ,
  // so two swapped fields would show up.
  const auto info = JWDataUtil::parseKLineStr("10.5|10.8|0|10.1|10.2|12345|20240105093000");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->close, 10.5);
  EXPECT_EQ(info->high, 10.8);
  EXPECT_EQ(info->thirdValue, 0);
  EXPECT_EQ(info->low, 10.1);
  EXPECT_EQ(info->open, 10.2);
  EXPECT_EQ(info->volume, 12345);
  EXPECT_EQ(info->timeStr, "20240105093000");
  EXPECT_EQ(info->time, localMs(2024, 1, 5, 9, 30));
  EXPECT_EQ(info->ma5, 0);
  EXPECT_EQ(info->roc, 0);
}

// Each case spoils one or two fields, or adds one, and the checks on low and time show that the
// neighbours are still read from their own places.
TEST(ParseKLineStr, UnreadableNumbersReadZeroAndKeepTheRecord) {
  struct Case {
    const char* text;
    double close;
    double high;
    qint64 volume;
  };
  const Case cases[] = {
      {"10.5|10.8|0|10.1|10.2|12.5|20240105093000", 10.5, 10.8, 0},     // volume not an integer
      {"abc|10.8|0|10.1|10.2|7|20240105093000", 0, 10.8, 7},            // close not a number
      {"nan|inf|0|10.1|10.2|7|20240105093000", 0, 0, 7},                // no NaN or infinity gets in
      {"|10.8|0|10.1|10.2||20240105093000", 0, 10.8, 0},                // empty fields
      {"10.5|10.8|0|10.1|10.2|7|20240105093000|extra", 10.5, 10.8, 7},  // further fields ignored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto info = JWDataUtil::parseKLineStr(c.text);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->close, c.close);
    EXPECT_EQ(info->high, c.high);
    EXPECT_EQ(info->low, 10.1);
    EXPECT_EQ(info->volume, c.volume);
    EXPECT_EQ(info->time, localMs(2024, 1, 5, 9, 30));
  }
}

TEST(ParseKLineStr, CharactersAfterTheFourteenthAreIgnoredForTheTime) {
  // The stored text keeps its 17 characters; only the time is read from the first 14.
  const auto info = JWDataUtil::parseKLineStr("1|1|0|1|1|1|20240105093000999");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->timeStr, "20240105093000999");
  EXPECT_EQ(info->time, localMs(2024, 1, 5, 9, 30));
}

TEST(ParseKLineStr, FailsOnMissingFieldsOrAnUnreadableTime) {
  // The entry with a plus sign has the right length of 14, so counting characters is not enough:
  // each must be a digit. Month 13 and 30 February pass the digit check and fail only as dates.
  const char* bad[] = {
      "10.5|10.8|0|10.1|10.2|12345",                  // six fields
      "10.5|10.8|0|10.1|10.2|12345|20241305093000",   // month 13
      "10.5|10.8|0|10.1|10.2|12345|20240230093000",   // 30 February
      "10.5|10.8|0|10.1|10.2|12345|20240105246000",   // hour 24
      "10.5|10.8|0|10.1|10.2|12345|2024010509300",    // 13 characters
      "10.5|10.8|0|10.1|10.2|12345|2024-01-05T0930",  // not digits
      "10.5|10.8|0|10.1|10.2|12345|+2024010509300",
      "",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(JWDataUtil::parseKLineStr(text));
  }
}

TEST(ParseKLineList, KeepsTheReplyOrderAndFailsAsAWholeOnOneBadRecord) {
  const auto list = JWDataUtil::parseKLineList(chart_fixtures::kLineReply());
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 4);
  EXPECT_EQ(list->front().timeStr, "20240305093300");
  EXPECT_EQ(list->back().close, 10.47);
  EXPECT_EQ(list->back().volume, 9800);

  QStringList broken = chart_fixtures::kLineReply();
  // The third of four records loses its time field. The good records around it must not come back
  // as a partial list.
  broken[2] = "10.50|10.51|0|10.45|10.47|4100";
  EXPECT_FALSE(JWDataUtil::parseKLineList(broken));
}

TEST(ParseMinuteStr, ReadsTheDaysPointsAgainstThePreviousClose) {
  const auto param = JWDataUtil::parseMinuteStr(chart_fixtures::minuteReply());
  ASSERT_TRUE(param);
  ASSERT_TRUE(param->preClose);
  EXPECT_EQ(*param->preClose, 10.0);
  ASSERT_EQ(param->list.size(), 3);
  const double percents[] = {0.5, 0.1, -1.3};
  const qint64 volumes[] = {1200, 800, 500};
  const double prices[] = {10.05, 10.01, 9.87};
  const double averages[] = {10.02, 10.03, 10.02};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const MinuteInfo& p = param->list[i];
    EXPECT_EQ(p.changePercent, percents[i]);
    EXPECT_EQ(p.volume, volumes[i]);
    EXPECT_EQ(p.price, prices[i]);
    EXPECT_EQ(p.avgPrice, averages[i]);
    // Written as a subtraction because 10.05 - 10.0 in doubles is not the same number as the
    // literal 0.05, and the comparison is exact.
    EXPECT_EQ(p.change, prices[i] - 10.0);
    EXPECT_EQ(p.time, localMs(2024, 3, 5, 9, 30 + i));
  }
  // The reply holds no trading hours, so the session members keep their initial values and no
  // minute map is built.
  EXPECT_EQ(param->tradeTimes, "");
  EXPECT_EQ(param->totalMinutes, 0);
  EXPECT_EQ(param->decimals, 2);
  EXPECT_FALSE(param->map);
}

TEST(ParseMinuteStr, FirstRecordOfFourFieldsTakesItsPriceAsPreviousClose) {
  // Four fields are average, price, volume and time; a fifth one in front would be the previous
  // close. Here the first price, 10.05, takes its place, so the second point is 0.10 / 10.05 =
  // 0.995%, which becomes 1.00.
  const auto param = JWDataUtil::parseMinuteStr("10.02|10.05|1200|20240305093000+10.03|10.15|800|20240305093100");
  ASSERT_TRUE(param);
  ASSERT_EQ(param->preClose, 10.05);
  ASSERT_EQ(param->list.size(), 2);
  EXPECT_EQ(param->list[0].avgPrice, 10.02);
  EXPECT_EQ(param->list[0].change, 0);
  EXPECT_EQ(param->list[0].changePercent, 0);
  EXPECT_EQ(param->list[1].changePercent, 1.0);
}

TEST(ParseMinuteStr, PercentIsTheTwoDecimalTextOfTheExactDouble) {
  struct Case {
    const char* text;
    double percent;
  };
  // The first field is the previous close and the third the price. On paper both 1 / 800 and 0.01
  // / 8 are 0.125%, but 8.01 - 8 falls slightly short in doubles, so the second rounds down to
  // 0.12.
  const Case cases[] = {
      {"800|800|801|1|20240305093000", 0.13},  // exactly 0.125: a half rounds away from zero
      {"8|8|8.01|1|20240305093000", 0.12},     // 0.12499999999999734
      {"800|800|799|1|20240305093000", -0.13},
      {"10|10|10|1|20240305093000", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto param = JWDataUtil::parseMinuteStr(c.text);
    ASSERT_TRUE(param);
    ASSERT_EQ(param->list.size(), 1);
    EXPECT_EQ(param->list[0].changePercent, c.percent);
  }
}

TEST(ParseMinuteStr, SkipsShortRecordsAndAZeroPreviousCloseGivesNoInfinity) {
  // The first record is skipped: nothing sets the previous close.
  const auto param = JWDataUtil::parseMinuteStr("x|y+10.03|10.01|800|20240305093100+1|2+10.02|9.87|500|20240305093200");
  ASSERT_TRUE(param);
  EXPECT_FALSE(param->preClose);
  ASSERT_EQ(param->list.size(), 2);
  // Later four-field records do not step in for the skipped first one. The change is then measured
  // from 0 and equals the price, and the percentage stays 0.
  EXPECT_EQ(param->list[0].change, 10.01);
  EXPECT_EQ(param->list[0].changePercent, 0);
  EXPECT_TRUE(std::isfinite(param->list[1].changePercent));

  // Here the previous close is present but 0, which must give the same figures as a missing one.
  const auto zero = JWDataUtil::parseMinuteStr("0|10|10.5|1|20240305093000");
  ASSERT_TRUE(zero);
  EXPECT_EQ(zero->list[0].change, 10.5);
  EXPECT_EQ(zero->list[0].changePercent, 0);
}

TEST(ParseMinuteStr, EmptyTextGivesNoPointsAndABadTimeFailsTheParse) {
  const auto empty = JWDataUtil::parseMinuteStr("");
  // No points is a valid result, unlike a failed parse, which returns nothing.
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->list.isEmpty());
  EXPECT_FALSE(empty->preClose);

  // The second record has enough fields, so its 10-character time is an error and not a reason to
  // skip it. The good first record is lost with it.
  EXPECT_FALSE(JWDataUtil::parseMinuteStr("10|10|10|1|20240305093000+10|10|1|2024030509"));
  EXPECT_FALSE(JWDataUtil::parseMinuteStr("10|10|10|1|20240399093000"));
}

TEST(GetKLineUpDownColor, ColoursByOpenAndCloseThenByThePreviousClose) {
  auto candle = [](double open, double close) {
    KLineInfo c;
    c.open = open;
    c.close = close;
    return c;
  };
  using namespace jw_chart_config;
  struct Case {
    double previousClose;  // NAN: the candle is the first of the list
    double open;
    double close;
    QRgb colour;
  };
  // Open against close decides first: 10.0 to 10.2 is up even after a close of 12. When they are
  // equal the previous close decides, and a match there gives pColor. A first candle with equal
  // prices counts as up, unless they are 0.
  const Case cases[] = {
      {NAN, 10.2, 10.0, dnColor}, {NAN, 10.0, 10.2, upColor}, {NAN, 10, 10, upColor},
      {NAN, 0, 0, pColor},        {10, 10, 10, pColor},       {9.9, 10, 10, upColor},
      {10.1, 10, 10, dnColor},    {12, 10.0, 10.2, upColor},  {8, 10.2, 10.0, dnColor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.previousClose << " " << c.open << " " << c.close);
    QList<KLineInfo> list;
    // NaN never equals itself, so it has to be found with isnan. Without it a flat candle is put
    // in front to supply the previous close.
    if (!std::isnan(c.previousClose)) list.append(candle(c.previousClose, c.previousClose));
    list.append(candle(c.open, c.close));
    EXPECT_EQ(JWDataUtil::getKLineUpDownColor(list.size() - 1, list), c.colour);
  }
  // Index 3 lies past the end of a list of one and must give pColor rather than read out of range.
  EXPECT_EQ(JWDataUtil::getKLineUpDownColor(3, {candle(1, 2)}), pColor);
}
