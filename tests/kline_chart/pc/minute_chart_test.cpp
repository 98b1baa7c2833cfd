/*
 * Tests the minute chart's price range, its mapping from pointer to point, and what the price
 * panel paints. The helpers build a day of points, put it into a MinuteChartState and paint the
 * panel into a PaintRecorder, so that texts, lines and positions can be compared as values. The
 * state gives the points their slots in the trading sessions, and MinuteGeometry searches these
 * slots for the cross-hair, so a missing minute does not shift the points after it.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include "kline_chart/chart_fixtures.h"
#include "kline_chart/chart_test_time.h"
#include "kline_chart/pc/chart_style.h"
#include "kline_chart/pc/jw_minute_line_painter.h"
#include "kline_chart/pc/minute_chart_state.h"
#include "kline_chart/pc/minute_geometry.h"
#include "kline_chart/pc/minute_pane_fixture.h"
#include "kline_chart/pc/paint_recorder.h"

namespace {

struct Point {
  int hour;
  int minute;
  double price;
  double avg = 0;  // 0: the price
  qint64 volume = 100;
  // Sessions that run past midnight need 1 here for their early hours.
  int dayOffset = 0;
};

// Fills the parameters by hand, so a case can lack a previous close or hold points outside the
// sessions. If the sessions give no map, totalMinutes is 0 and there are no slots.
MinuteChartParamInfo dayOf(const QString& sessions, std::optional<double> preClose, const QList<Point>& points) {
  MinuteChartParamInfo param;
  param.preClose = preClose;
  param.tradeTimes = sessions;
  param.map = MinuteMap::fromSessions(sessions);
  param.totalMinutes = param.map ? param.map->totalMinutes() : 0;
  for (const Point& p : points) {
    MinuteInfo info;
    info.time = localMs(2024, 3, 5 + p.dayOffset, p.hour, p.minute);
    info.price = p.price;
    info.avgPrice = p.avg == 0 ? p.price : p.avg;
    info.volume = p.volume;
    param.list.append(info);
  }
  return param;
}

// Every minute of the A-share morning from 09:30 for `count` minutes.
MinuteChartParamInfo aShareMorning(int count, int skipMinute = -1) {
  // No minute has index -1, so the default skipMinute leaves no gap.
  QList<Point> points;
  for (int i = 0; i < count; ++i) {
    if (i == skipMinute) continue;
    // Carries full hours over: i = 35 gives 65 / 60 = 1 and 65 % 60 = 5, so 10:05. The midday
    // break is not handled, so count must stay within the morning.
    points.append({9 + (30 + i) / 60, (30 + i) % 60, 10 + i * 0.01});
  }
  return dayOf(chart_fixtures::kAShareSessions, 10, points);
}

MinuteChartState stateOf(const MinuteChartParamInfo& param, double padding = 0.08) {
  MinuteChartState state;
  state.setParam(param, padding);
  return state;
}

// The tests look up strokes by the colours of this style, so it must be the one the painter gets.
const ChartStyle& minuteStyle() { return ChartStyle::forTheme(true); }

void paintPrice(PaintRecorder& recorder, MinuteChartState& state, bool showChange = true) {
  // Takes the state as it is now, so enter must be called before this for a cross-hair to be
  // painted.
  const MinutePaneInput in = minutePaneInput(state, minuteStyle(), showChange);
  recorder.record([&](QPainter& p, QSizeF s) { JWMinuteLinePainter(in).paint(p, s); });
}

}  // namespace

TEST(MinuteRangeTest, RangeIsSymmetricAboutThePreviousClose) {
  // The price furthest from 10 is 10.5, so the unpadded range is 9.5 to 10.5. Padding adds 0.08 of
  // this span of 1 at both ends. The percent comes from the unpadded distance: 0.5 / 10 = 5.
  const MinuteRange a = MinuteChartState::computeRange(
      dayOf(chart_fixtures::kAShareSessions, 10, {{9, 30, 9.8}, {9, 31, 10.5}, {9, 32, 10.1}}), 0.08);
  EXPECT_NEAR(a.max, 10.58, 1e-12);
  EXPECT_NEAR(a.min, 9.42, 1e-12);
  ASSERT_TRUE(a.maxPercent);
  EXPECT_NEAR(*a.maxPercent, 5, 1e-12);
  EXPECT_EQ(a.maxVolume, 100);

  // 20.3 is 0.3 away from 20, so the span is 0.6 and 0.6 * 0.13 = 0.078 is added at both ends; 0.3
  // / 20 gives 1.5 percent.
  const MinuteRange b = MinuteChartState::computeRange(
      dayOf(chart_fixtures::kAShareSessions, 20, {{9, 30, 19.9, 20.1}, {9, 31, 20.3, 20.0}}), 0.13);
  EXPECT_NEAR(b.max, 20.378, 1e-12);
  EXPECT_NEAR(b.min, 19.622, 1e-12);
  EXPECT_NEAR(*b.maxPercent, 1.5, 1e-12);
}

TEST(MinuteRangeTest, PricePanelLabelsShowThePaddedRangeAndTheUnpaddedPercent) {
  struct Case {
    const char* name;
    MinuteChartParamInfo param;
    double padding;
    // Empty when the case does not check the price labels.
    QStringList prices;
    QStringList percents;
  } cases[] = {
      {"previous close 20",
       dayOf(chart_fixtures::kAShareSessions, 20, {{9, 30, 19.9, 20.1}, {9, 31, 20.3, 20.0}}),
       0.13,
       {"20.38", "20.00", "19.62"},
       {"+1.50%", "0.00%", "-1.50%"}},
      {"single point at the previous close",
       dayOf(chart_fixtures::kAShareSessions, 10, {{9, 30, 10}}),
       0.08,
       {},
       {"+1.00%", "0.00%", "-1.00%"}},
      {"no previous close",
       dayOf(chart_fixtures::kAShareSessions, std::nullopt, {{9, 30, 9.5}, {9, 31, 10.5}}),
       0.08,
       {"10.58", "10.00", "9.42"},
       {"--", "--", "--"}},
      {"previous close 0",
       dayOf(chart_fixtures::kAShareSessions, 0.0, {{9, 30, 9.5}, {9, 31, 10.5}}),
       0.08,
       {"10.58", "10.00", "9.42"},
       {"--", "--", "--"}},
  };
  // A single point at the previous close has distance 0, so the axis falls back to 1 percent to
  // keep some height. With the previous close missing or 0 there is nothing to divide by: the
  // percents become dashes, and the range is the prices' own 9.5 to 10.5 plus padding.
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    MinuteChartState state = stateOf(c.param, c.padding);
    state.enter(200);
    PaintRecorder recorder(QSizeF(1098, 350));
    paintPrice(recorder, state);
    EXPECT_TRUE(recorder.allFinite());
    QStringList left;
    QStringList right;
    for (const PaintOp& op : recorder.ofKind(PaintOp::Kind::Text)) {
      // The labels are told apart by place: the left ones end 5 px before the plot, which starts
      // at 70, and the right margin starts at 1098 - 60 = 1038. The 0.01 absorbs rounding.
      if (op.rect.right() <= 65.01) left.append(op.text);
      if (op.rect.left() >= 1098 - 60 - 0.01) right.append(op.text);  // in the right margin
    }
    if (!c.prices.isEmpty()) {
      EXPECT_EQ(left, c.prices);
    }
    EXPECT_EQ(right, c.percents);
  }
}

TEST(MinuteGeometryTest, PointerSelectsThePointOneSlotLeftOfIt) {
  const MinuteGeometry g = MinuteGeometry::of(1098, 242);
  EXPECT_DOUBLE_EQ(g.slot, 4.0);
  struct Case {
    const char* name;
    MinuteChartParamInfo param;
    double x;
    int point;
    double crossX;
  } cases[] = {
      {"09:39 present", aShareMorning(30), 112, 9, 108},
      {"09:39 missing: 09:38", aShareMorning(30, 9), 112, 8, 104},
      {"left margin: point 0", aShareMorning(30), 20, 0, 72},
      {"past the last point: the last", aShareMorning(30), 900, 29, 70 + 4 * 29 + 2},
  };
  // x = 112 lies in slot (112 - 70) / 4 = 10, and one to the left is 9. With 09:39 missing, the
  // nearest earlier point is taken, index 8 in slot 8, with its centre at 70 + 4 * 8 + 2 = 104.
  // Pointers beyond either end are held at the first or last point.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MinuteChartState state = stateOf(c.param);
    const std::optional<MinuteGeometry::Cross> cross = g.cross(state.pointSlots(), c.x);
    ASSERT_TRUE(cross);
    EXPECT_EQ(cross->point, c.point);
    EXPECT_DOUBLE_EQ(g.slotCentre(cross->slot), c.crossX);
  }
}

TEST(MinuteGeometryTest, DayAcrossMidnightSelectsByMapSlot) {
  // 21:30 - 23:59 on the 5th and 00:00 - 04:00 on the 6th; 01:15 missing.
  QList<Point> points;
  for (int m = 21 * 60 + 30; m <= 23 * 60 + 59; ++m) points.append({m / 60, m % 60, 10});
  for (int m = 0; m <= 4 * 60; ++m) {
    if (m != 75) points.append({m / 60, m % 60, 10, 0, 100, 1});
  }
  const MinuteChartState state = stateOf(dayOf(chart_fixtures::kUsSessions, 10, points));
  const MinuteGeometry g = MinuteGeometry::of(1366, 391);
  // 21:30 to 23:59 fills 150 slots, 0 to 149, so 00:00 is slot 150 and 01:15 is slot 225.
  const int slot0115 = 150 + 75;
  const double x = 70 + g.slot * (slot0115 + 1) + g.slot / 2;  // k = the 01:15 slot
  const std::optional<MinuteGeometry::Cross> cross = g.cross(state.pointSlots(), x);
  ASSERT_TRUE(cross);
  // Slot 225 has no point, so the search steps back to 224. Comparing clock times would fail here,
  // since 01:15 is smaller than 21:30 although it comes later in the day's sessions.
  EXPECT_EQ(cross->slot, slot0115 - 1) << "the 01:14 point, not the 21:30 one";
  EXPECT_EQ(state.param().list[cross->point].time, localMs(2024, 3, 6, 1, 14));
}

TEST(MinuteGeometryTest, PointsOutsideTheSessionsAreLeftOutAndNeverHoldTheCrossHair) {
  // 09:25 lies before the sessions.
  MinuteChartParamInfo param =
      dayOf(chart_fixtures::kAShareSessions, 10, {{9, 25, 9.0}, {9, 30, 10.0}, {9, 31, 10.1}, {9, 32, 10.2}});
  MinuteChartState state = stateOf(param);
  const MinuteGeometry g = MinuteGeometry::of(1098, 242);
  // The left margin falls back to point 0. Here that is 09:25, which has no slot, so there is no
  // result.
  EXPECT_FALSE(g.cross(state.pointSlots(), 20)) << "only the outside point lies at or before the pointer";
  // (76 - 70) / 4 is slot 1, and one to the left is slot 0, the 09:30 point. Its index is 1
  // because the outside point keeps its place in the list.
  const std::optional<MinuteGeometry::Cross> later = g.cross(state.pointSlots(), 76);
  ASSERT_TRUE(later);
  EXPECT_EQ(later->point, 1);

  PaintRecorder recorder(QSizeF(1098, 350));
  state.enter(20);
  paintPrice(recorder, state);
  EXPECT_TRUE(recorder.allFinite());
  EXPECT_TRUE(recorder.ofKind(PaintOp::Kind::Ellipse).isEmpty()) << "no cross-hair";
  EXPECT_TRUE(recorder.findTextContaining(QStringLiteral("[2024/03/05 09:32]"))) << "legend of the last point";
  const QList<PaintOp> priceLine = recorder.stroked(minuteStyle().priceLine);
  ASSERT_EQ(priceLine.size(), 1);
  EXPECT_EQ(priceLine[0].path.elementCount(), 3) << "the line starts at the second point";
  EXPECT_DOUBLE_EQ(priceLine[0].path.elementAt(0).x, 72);
}

TEST(JWMinuteLinePainterTest, LegendItemsAndTheNarrowColonOfTheChange) {
  MinuteChartParamInfo param = aShareMorning(10);
  // Index 9 is the last of the ten points; without a pointer the legend describes that one.
  param.list[9].change = 0.37;
  param.list[9].changePercent = 3.7;
  MinuteChartState state = stateOf(param);
  PaintRecorder recorder(QSizeF(1098, 350));
  paintPrice(recorder, state, true);
  const PaintOp* time = recorder.findText(QStringLiteral("[2024/03/05 09:39]"));
  ASSERT_TRUE(time);
  EXPECT_NEAR(time->rect.left(), 75, 0.01);
  EXPECT_NEAR(time->rect.top(), 5, 0.01);
  const PaintOp* change = recorder.findTextContaining(QStringLiteral("0.37"));
  ASSERT_TRUE(change);
  // The change has an ASCII colon, while the percent below has a full-width one.
  EXPECT_TRUE(change->text.endsWith(QStringLiteral(":0.37"))) << change->text.toStdString();
  EXPECT_TRUE(recorder.findTextContaining(QStringLiteral("：3.70%")));
  const QList<PaintOp> squares = recorder.ofKind(PaintOp::Kind::Path);
  int legendSquares = 0;
  for (const PaintOp& op : squares) {
    // Legend squares are recognised by a fill, a width of 12 px and a top edge at 8 px.
    if (op.brush.isValid() && std::abs(op.rect.width() - 12) < 0.01 && std::abs(op.rect.top() - 8) < 0.01) {
      ++legendSquares;
    }
  }
  EXPECT_EQ(legendSquares, 4);

  // Uses the same recorder again: a new recording must replace the old one, or the earlier 3.70%
  // would still be found.
  paintPrice(recorder, state, false);
  EXPECT_FALSE(recorder.findTextContaining(QStringLiteral("3.70%"))) << "no change items without showChange";
  const QStringList texts = recorder.texts();
  // The average equals the price here, 10 + 9 * 0.01 = 10.09, because aShareMorning leaves avg at
  // 0.
  EXPECT_TRUE(texts.last().contains(QStringLiteral("10.09"))) << "the legend ends after the average";
}
