/*
 * Tests the volume and RSI panels of the minute chart and the number formats of the volume legend.
 * The morning helper builds a day of one-minute points, MinuteChartState takes it, and paintPanel
 * runs one of the two painters into a PaintRecorder whose shapes and texts are then checked. Both
 * painters read the same state, so one pointer position selects the same minute in both panels.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include "kline_chart/chart_fixtures.h"
#include "kline_chart/chart_test_time.h"
#include "kline_chart/pc/chart_style.h"
#include "kline_chart/pc/chart_text.h"
#include "kline_chart/pc/jw_rsi_painter.h"
#include "kline_chart/pc/jw_vol_painter.h"
#include "kline_chart/pc/minute_chart_state.h"
#include "kline_chart/pc/minute_pane_fixture.h"
#include "kline_chart/pc/paint_recorder.h"
#include "utils/translation/texts.h"

namespace {

const ChartStyle& minuteLowerStyle() { return ChartStyle::forTheme(false); }

// Points from 09:30 on, one a minute.
MinuteChartParamInfo morning(const QList<std::pair<double, qint64>>& priceVolume, double preClose = 10) {
  MinuteChartParamInfo param;
  param.preClose = preClose;
  param.tradeTimes = QString::fromLatin1(chart_fixtures::kAShareSessions);
  param.map = MinuteMap::fromSessions(param.tradeTimes);
  param.totalMinutes = param.map->totalMinutes();
  for (int i = 0; i < priceVolume.size(); ++i) {
    MinuteInfo p;
    p.time = localMs(2024, 3, 5, 9, 30 + i);
    p.price = p.avgPrice = priceVolume[i].first;
    p.volume = priceVolume[i].second;
    param.list.append(p);
  }
  return param;
}

// The painter class is a template argument, so both panels get the same input and set-up. It must
// be constructible from a MinutePaneInput and have paint(QPainter&, QSizeF).
template <typename Painter>
void paintPanel(PaintRecorder& recorder, MinuteChartState& state) {
  const MinutePaneInput in = minutePaneInput(state, minuteLowerStyle());
  recorder.record([&](QPainter& p, QSizeF s) { Painter(in).paint(p, s); });
}

}  // namespace

TEST(JWVolPainterTest, BarsRiseOnlyAboveThePreviousPrice) {
  // 10.1 > previous close 10: up; 10.1 again: down; 10.0: down; 10.2: up.
  MinuteChartState state;
  state.setParam(morning({{10.1, 400}, {10.1, 800}, {10.0, 200}, {10.2, 100}}), 0.08);
  PaintRecorder recorder(QSizeF(1098, 120));
  paintPanel<JWVolPainter>(recorder, state);
  // The first bar has no earlier point and is compared with the previous close; an equal price
  // counts as a fall. The lists keep the painting order, so up holds bars 0 and 3, and down holds
  // bars 1 and 2.
  const QList<QRectF> up = recorder.filledRects(minuteLowerStyle().rise);
  const QList<QRectF> down = recorder.filledRects(minuteLowerStyle().fall);
  ASSERT_EQ(up.size(), 2);
  ASSERT_EQ(down.size(), 2);
  EXPECT_DOUBLE_EQ(up[0].left(), 70) << "the slot's left edge, no half slot";
  EXPECT_DOUBLE_EQ(up[0].width(), 4);
  // Heights are relative to the largest volume, 800. The plot runs from y = 20 to 120, so a volume
  // of 400 is 50 px high and has its top at 70.
  EXPECT_DOUBLE_EQ(down[0].top(), 20) << "the largest bar reaches the plot's top";
  EXPECT_DOUBLE_EQ(up[0].top(), 20 + 100 * 0.5);
  EXPECT_DOUBLE_EQ(up[0].bottom(), 120);
  EXPECT_TRUE(recorder.findText(QStringLiteral("800")));
}

TEST(JWVolPainterTest, LegendUnitsFollowTheLanguage) {
  // The cases lie on both sides of the limits: Chinese keeps 99,999 plain and shortens 100,000,
  // while English still writes 100,000 in full and shortens 654,321. An empty amountText means
  // that the amount is not checked.
  struct Case {
    const char* locale;
    double volume;
    double amount;
    QString volumeText;
    QString amountText;
  } cases[] = {
      {"zh_CN", 123456789, 0, QStringLiteral("1.23亿"), QString()},
      {"zh_CN", 654321, 0, QStringLiteral("65.43万"), QString()},
      {"zh_CN", 99999, 99999.5, QStringLiteral("99,999"), QStringLiteral("99,999.50")},
      {"zh_CN", 100000, 1234 * 10.005, QStringLiteral("10.00万"), QStringLiteral("12,346.17")},
      {"", 654321, 0, QStringLiteral("65.43万"), QString()},
      {"en_US", 123456789, 1234567890.5, QStringLiteral("123.46 M"), QStringLiteral("1.23 B")},
      {"en_US", 654321, 0, QStringLiteral("654.32 T"), QString()},
      {"en_US", 99999, 99999.5, QStringLiteral("99,999"), QStringLiteral("99,999.50")},
      {"en_US", 100000, 100000, QStringLiteral("100,000"), QStringLiteral("100,000.00")},
  };
  // The locale is global, so a changed one would leak into later tests; it is put back after the
  // painting below.
  const QString stored = Texts::localeName();
  const auto useLocale = [](const QString& locale) {
    // An empty name means that no locale is set, which calls for clearing. Restoring an empty
    // stored name takes this branch too.
    if (locale.isEmpty()) {
      Texts::clearLocale();
    } else {
      Texts::setLocale(locale);
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.volume));
    useLocale(QString::fromLatin1(c.locale));
    EXPECT_EQ(ChartText::minuteVolume(c.volume), c.volumeText);
    if (!c.amountText.isEmpty()) {
      EXPECT_EQ(ChartText::minuteAmount(c.amount), c.amountText);
    }
  }

  // The painted legend in English: no Chinese unit, like the axis label.
  useLocale(QStringLiteral("en_US"));
  MinuteChartState state;
  state.setParam(morning({{10.1, 654321}}), 0.08);
  PaintRecorder recorder(QSizeF(1098, 120));
  paintPanel<JWVolPainter>(recorder, state);
  // Can be restored before the checks, because they read texts that are already recorded.
  useLocale(stored);
  EXPECT_TRUE(recorder.findText(QStringLiteral("Volume：654.32 T"))) << recorder.texts().join(" | ").toStdString();
  // The turnover is volume times price: 654321 * 10.1 = 6,608,642.1.
  EXPECT_TRUE(recorder.findText(QStringLiteral("Turnover：6.61 M")));
  // Without this flag the loop would also pass if no axis label were painted. The 0 label is
  // skipped because it would meet the check in either language.
  bool axisFound = false;
  for (const PaintOp& op : recorder.ofKind(PaintOp::Kind::Text)) {
    if (op.rect.right() < 1098 - 60 || op.text == QStringLiteral("0")) continue;  // ends in the right margin
    axisFound = true;
    EXPECT_FALSE(op.text.contains(QStringLiteral("万"))) << "the axis label follows the language";
  }
  EXPECT_TRUE(axisFound);
}

TEST(JWRSIPainterTest, LineStartsAtTheEighthPoint) {
  struct Case {
    int points;
    // The first RSI value belongs to index 7, so n points give n - 7 values: 30 give 23. Eight
    // points give a single value, which makes no line.
    int lineElements;  // 0: no line
  } cases[] = {{7, 0}, {8, 0}, {9, 2}, {30, 23}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    QList<std::pair<double, qint64>> points;
    for (int i = 0; i < c.points; ++i) points.append({10 + (i % 3) * 0.05, 100});
    MinuteChartParamInfo param = morning(points);
    // Fills in the RSI values of the list, so it must run before setParam hands the list to the
    // state.
    JWDataUtil::calcMinuteRSI(param.list);
    MinuteChartState state;
    state.setParam(param, 0.08);
    PaintRecorder recorder(QSizeF(1098, 150));
    paintPanel<JWRSIPainter>(recorder, state);
    const QList<PaintOp> line = recorder.stroked(minuteLowerStyle().minuteRsiLine);
    if (c.lineElements == 0) {
      EXPECT_TRUE(line.isEmpty());
    } else {
      ASSERT_EQ(line.size(), 1);
      EXPECT_EQ(line[0].path.elementCount(), c.lineElements);
      // The centre of slot 7: 70 + 28 + 2 = 100. The line keeps its place in time and does not
      // move to the left edge.
      EXPECT_DOUBLE_EQ(line[0].path.elementAt(0).x, 70 + 4 * 7 + 2);
    }
    if (c.points <= 7) {
      EXPECT_TRUE(recorder.findTextContaining(QStringLiteral("RSI(7)：0.00  ")));
    }
  }
}

TEST(JWRSIPainterTest, SessionTimesUnderThePanel) {
  // Takes the first start and the last end, so the midday break does not appear; an empty string
  // gives two empty ends.
  EXPECT_EQ(JWRSIPainter::sessionEnds(QStringLiteral("09:30-11:30|13:00-15:00")),
            std::make_pair(QStringLiteral("09:30"), QStringLiteral("15:00")));
  EXPECT_EQ(JWRSIPainter::sessionEnds(QString()), std::make_pair(QString(), QString()));
  MinuteChartState state;
  state.setParam(morning({{10.1, 100}, {10.2, 100}}), 0.08);
  PaintRecorder recorder(QSizeF(1098, 150));
  paintPanel<JWRSIPainter>(recorder, state);
  const PaintOp* start = recorder.findText(QStringLiteral("09:30"));
  const PaintOp* end = recorder.findText(QStringLiteral("15:00"));
  ASSERT_TRUE(start && end);
  EXPECT_NEAR(start->rect.left(), 75, 0.01);
  // The plot ends at 70 + 242 * 4 = 1038, and the closing time is aligned to that edge.
  EXPECT_NEAR(end->rect.right(), 70 + 968, 0.01);
  // A centre at 140 in a panel of 150 px puts the strip between 130 and 150.
  EXPECT_NEAR(start->rect.center().y(), 140, 1) << "centred in the bottom strip";
}

TEST(MinuteLowerPanelsTest, CrossHairIsAVerticalLineAtTheSelectedSlot) {
  MinuteChartState state;
  state.setParam(morning({{10.1, 100}, {10.2, 100}, {10.3, 100}, {10.4, 100}}), 0.08);
  state.enter(82);  // (82 - 70) / 4 = 3 → slot 2
  PaintRecorder volume(QSizeF(1098, 120));
  paintPanel<JWVolPainter>(volume, state);
  PaintRecorder rsi(QSizeF(1098, 150));
  paintPanel<JWRSIPainter>(rsi, state);
  for (const PaintRecorder* recorder : {&volume, &rsi}) {
    const QList<PaintOp> cross = recorder->stroked(minuteLowerStyle().crosshair);
    ASSERT_EQ(cross.size(), 1);
    // The centre of slot 2 is 70 + 4 * 2 + 2 = 80; the line starts at 20, where the plot begins
    // under the legend.
    EXPECT_DOUBLE_EQ(cross[0].line.x1(), 80);
    EXPECT_DOUBLE_EQ(cross[0].line.y1(), 20);
    EXPECT_TRUE(recorder->ofKind(PaintOp::Kind::Ellipse).isEmpty()) << "no dot";
    EXPECT_TRUE(recorder->findTextContaining(QStringLiteral("[2024/03/05 09:32]")));
  }
}

TEST(MinuteLowerPanelsTest, EmptyDayOrNoSlotsLeavesThePanelsBlank) {
  MinuteChartParamInfo noSlots = morning({{10.1, 100}});
  // There is a point but no slot to put it in, and a slot width would need a division by 0, so the
  // painters must stop before they draw.
  noSlots.totalMinutes = 0;
  for (const MinuteChartParamInfo& param : {morning({}), noSlots}) {
    MinuteChartState state;
    state.setParam(param, 0.08);
    PaintRecorder recorder(QSizeF(1098, 150));
    paintPanel<JWVolPainter>(recorder, state);
    EXPECT_TRUE(recorder.ops().isEmpty());
    paintPanel<JWRSIPainter>(recorder, state);
    EXPECT_TRUE(recorder.ops().isEmpty());
  }
}
