/*
 * Checks what the volume and indicator painters draw below the candles. Each test builds a
 * KLinePaneInput from fixture candles, lets a painter draw into a PaintRecorder and then searches
 * the recorded rectangles, lines and texts by colour or content. Coordinates are exact because
 * pane size, zoom and theme are fixed. A pane has a 20-px legend band at the top, and positions
 * start 10 px from the left with slots of 10 px at zoom 1.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>
#include <tuple>

#include "kline_chart/chart_fixtures.h"
#include "kline_chart/pc/chart_style.h"
#include "kline_chart/pc/jw_k_line_index_painter.h"
#include "kline_chart/pc/jw_k_line_vol_painter.h"
#include "kline_chart/pc/k_line_window.h"
#include "kline_chart/pc/paint_recorder.h"

namespace {

const ChartStyle& lowerStyle() { return ChartStyle::forTheme(false); }

// The input keeps pointers to the candle list and the style, so the param passed in must outlive
// it. Pass a named variable and not a temporary.
KLinePaneInput lowerInput(const KLineChartParamInfo& param, double scale = 1) {
  KLinePaneInput in;
  in.list = &param.list;
  in.style = &lowerStyle();
  in.decimals = param.decimals;
  in.chartType = param.chartType;
  in.scale = scale;
  return in;
}

void paintVolume(PaintRecorder& recorder, const KLinePaneInput& in) {
  recorder.record([&](QPainter& p, QSizeF s) { JWKLineVolPainter(in).paint(p, s); });
}

void paintIndex(PaintRecorder& recorder, const KLinePaneInput& in, JWKLineVolType type) {
  recorder.record([&](QPainter& p, QSizeF s) { JWKLineIndexPainter(in, type).paint(p, s); });
}

// The recorder is asked for one colour at a time, which groups the bars by colour. Sorting by the
// left edge brings back the order of the candles, so all[0] is the first one.
QList<QRectF> bars(const PaintRecorder& recorder) {
  QList<QRectF> all = recorder.filledRects(lowerStyle().rise) + recorder.filledRects(lowerStyle().fall);
  std::sort(all.begin(), all.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
  return all;
}

}  // namespace

TEST(JWKLineVolPainterTest, BarsStartAtTheSlotsLeftEdgeOnePixelNarrower) {
  const KLineChartParamInfo param = chart_fixtures::candles(30);
  for (double scale : {1.0, 0.5}) {
    SCOPED_TRACE(scale);
    PaintRecorder recorder(QSizeF(1000, 120));
    paintVolume(recorder, lowerInput(param, scale));
    const QList<QRectF> all = bars(recorder);
    ASSERT_EQ(all.size(), 30);
    EXPECT_DOUBLE_EQ(all[0].left(), 10);
    // At zoom 0.5 a slot is 5 px, so the first bar is 4 px wide and the second starts at 15.
    EXPECT_DOUBLE_EQ(all[0].width(), 10 * scale - 1);
    EXPECT_DOUBLE_EQ(all[1].left(), 10 + 10 * scale);
    EXPECT_DOUBLE_EQ(all[0].bottom(), 120) << "bars stand on the plot's bottom, 20 px below the legend band";
  }
}

TEST(JWKLineVolPainterTest, TheLargestBarReachesTheTopAndFlatCandlesRise) {
  KLineChartParamInfo param;
  // The second candle opens and closes at 10.5 and has the largest volume, so one painting covers
  // both the colour of a flat candle and the top of the scale.
  for (auto [open, close, volume] : {std::tuple{10.0, 10.5, 500}, {10.5, 10.5, 2000}, {10.5, 10.0, 1000}}) {
    KLineInfo k;
    k.open = open;
    k.close = close;
    k.high = std::max(open, close);
    k.low = std::min(open, close);
    k.volume = volume;
    param.list.append(k);
  }
  PaintRecorder recorder(QSizeF(1000, 120));
  paintVolume(recorder, lowerInput(param));
  const QList<QRectF> rising = recorder.filledRects(lowerStyle().rise);
  ASSERT_EQ(rising.size(), 2) << "the flat candle's bar rises";
  EXPECT_DOUBLE_EQ(rising[1].top(), 20) << "largest volume: the plot's top";
  // The volume of 500 is a quarter of 2000, so its bar fills 25 of the plot's 100 px and starts at
  // 20 + 75 = 95.
  EXPECT_DOUBLE_EQ(rising[0].top(), 20 + 100 * 0.75);
  EXPECT_EQ(recorder.filledRects(lowerStyle().fall).size(), 1);
  EXPECT_TRUE(recorder.findText(QStringLiteral("2,000")));
  // Without a cross-hair the legend shows the last candle, whose volume is 1000.
  EXPECT_TRUE(recorder.findText(QStringLiteral("VOL：1,000  ")));
}

TEST(JWKLineVolPainterTest, AllVolumesZeroScaleTo100WithFlatBars) {
  KLineChartParamInfo param = chart_fixtures::candles(10);
  // A largest volume of zero can't serve as the divisor for the bar heights, so the scale falls
  // back to 100. The exact comparison with 0 below fails for NaN too.
  for (KLineInfo& k : param.list) k.volume = 0;
  PaintRecorder recorder(QSizeF(1000, 120));
  paintVolume(recorder, lowerInput(param));
  EXPECT_TRUE(recorder.findText(QStringLiteral("100")));
  EXPECT_TRUE(recorder.findText(QStringLiteral("0")));
  for (const QRectF& bar : bars(recorder)) EXPECT_EQ(bar.height(), 0);
}

TEST(JWKLineVolPainterTest, LegendFollowsTheLowerCrossHair) {
  KLineChartParamInfo param = chart_fixtures::candles(50);
  // A volume of its own marks candle 20, so the legend text tells which candle was read.
  param.list[20].volume = 4321;
  KLinePaneInput in = lowerInput(param);
  in.showCross = true;
  in.hoverX = 225;  // (225 - 10) / 10 = 21.5 → 21 - 1 = 20
  PaintRecorder recorder(QSizeF(1000, 120));
  paintVolume(recorder, in);
  EXPECT_TRUE(recorder.findText(QStringLiteral("VOL：4,321  ")));
  const QList<PaintOp> cross = recorder.stroked(lowerStyle().crosshair);
  ASSERT_EQ(cross.size(), 1);
  // The line stands at the centre of the slot, 10 + 20 * 10 + 5 = 215, and not under the pointer
  // at 225.
  EXPECT_DOUBLE_EQ(cross[0].line.x1(), 215);
}

TEST(JWKLineIndexPainterTest, RsiHasAFixedRangeAndOneLegendRun) {
  const KLineChartParamInfo param = chart_fixtures::candles(80);
  PaintRecorder recorder(QSizeF(1000, 150));
  paintIndex(recorder, lowerInput(param), JWKLineVolType::RSI);
  EXPECT_TRUE(recorder.findText(QStringLiteral("100.00")));
  EXPECT_TRUE(recorder.findText(QStringLiteral("0.00")));
  // The RSI values share the first run and its colour. The other two runs are still drawn, but
  // hold blanks alone.
  const PaintOp* run = recorder.findTextContaining(QStringLiteral("RSI(24)："));
  ASSERT_TRUE(run);
  EXPECT_EQ(run->pen, lowerStyle().line1);
  EXPECT_TRUE(recorder.texts().contains(QStringLiteral("  "))) << "second and third runs are two spaces";
}

TEST(JWKLineIndexPainterTest, LegendRunsAreColouredByPosition) {
  const KLineChartParamInfo param = chart_fixtures::candles(80);
  struct Case {
    JWKLineVolType type;
    const char16_t* runs[3];
  } cases[] = {
      {JWKLineVolType::MACD, {u"MACD：", u"DIFF：", u"DEA："}},
      {JWKLineVolType::KDJ, {u"KDJ K：", u"D：", u"J："}},
      {JWKLineVolType::BOLL, {u"BOLL MID：", u"UPPER：", u"LOWER："}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(jwKLineVolTypeName(c.type).toStdString());
    PaintRecorder recorder(QSizeF(1000, 150));
    paintIndex(recorder, lowerInput(param), c.type);
    // The colour depends on the run's place in the legend and not on the indicator, so the three
    // types share one list.
    const QColor colors[] = {lowerStyle().line1, lowerStyle().line2, lowerStyle().line3};
    double lastX = 0;
    for (int i = 0; i < 3; ++i) {
      const PaintOp* run = recorder.findTextContaining(QString::fromUtf16(c.runs[i]));
      ASSERT_TRUE(run) << i;
      // The search accepts a match anywhere in a text, so this makes sure that the name opens its
      // run and wasn't found inside another.
      EXPECT_TRUE(run->text.startsWith(QString::fromUtf16(c.runs[i])));
      EXPECT_EQ(run->pen, colors[i]);
      // Each run must start to the right of the one before it.
      EXPECT_GT(run->rect.left(), lastX);
      lastX = run->rect.left();
    }
  }
}

TEST(JWKLineIndexPainterTest, DatesDropTheTimeOnlyForDayCandles) {
  struct Case {
    int chartType;
    QString first;
  } cases[] = {{6, QStringLiteral("2024/03/05")}, {4, QStringLiteral("2024/03/05 09:30")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chartType);
    const KLineChartParamInfo param = chart_fixtures::candles(20, c.chartType);
    KLinePaneInput in = lowerInput(param);
    in.showCross = true;
    // (25 - 10) / 10 = 1.5 gives slot 1, and one less is position 0. The cross-hair label then
    // repeats the first date, which is why the text is expected twice.
    in.hoverX = 25;  // position 0
    PaintRecorder recorder(QSizeF(1000, 150));
    paintIndex(recorder, in, JWKLineVolType::MACD);
    const QStringList texts = recorder.texts();
    EXPECT_EQ(texts.count(c.first), 2) << "first date and the cross-hair label: " << texts.join(" | ").toStdString();
    const PaintOp* first = recorder.findText(c.first);
    EXPECT_NEAR(first->rect.left(), 12, 0.01);
    // Below the 20-px legend the plot takes 110 px, which leaves the last 20 of the 150 px for the
    // dates.
    EXPECT_NEAR(first->rect.top(), 20 + 110, 0.01) << "the date row under the plot";
  }
}

// Equal values give a range without height, and dividing by it would yield NaN or infinite
// coordinates. The range has to be widened first: MACD values of 0 get -1 to 1, which puts them at
// mid-height.
TEST(JWKLineIndexPainterTest, ConstantValuesLieMidHeightWithFiniteCoordinates) {
  const KLineChartParamInfo constant = chart_fixtures::constantCandles(40, 10.0);
  for (JWKLineVolType type : {JWKLineVolType::MACD, JWKLineVolType::KDJ, JWKLineVolType::BOLL}) {
    SCOPED_TRACE(jwKLineVolTypeName(type).toStdString());
    KLinePaneInput in = lowerInput(constant);
    // The cross-hair is switched on so that its lines and label go through the finite check as
    // well.
    in.showCross = true;
    in.hoverX = 200;
    PaintRecorder recorder(QSizeF(1000, 150));
    paintIndex(recorder, in, type);
    EXPECT_TRUE(recorder.allFinite());
    EXPECT_FALSE(recorder.texts().join("").contains("--"));
  }
  const KLineWindow window = KLineWindow::of(1000, 40, 1, 0);
  const JWKLineIndexPainter::Range macd = JWKLineIndexPainter::valueRange(constant.list, window, JWKLineVolType::MACD);
  EXPECT_EQ(macd.max, 1);
  EXPECT_EQ(macd.min, -1);
  // KDJ of fewer than 14 candles.
  const KLineChartParamInfo few = chart_fixtures::constantCandles(5, 10.0);
  const JWKLineIndexPainter::Range kdj =
      JWKLineIndexPainter::valueRange(few.list, KLineWindow::of(1000, 5, 1, 0), JWKLineVolType::KDJ);
  // The maximum must be strictly above the minimum, as their difference is the divisor for every
  // height.
  EXPECT_TRUE(std::isfinite(kdj.max) && std::isfinite(kdj.min) && kdj.max > kdj.min);
}

TEST(JWKLineIndexPainterTest, MacdBarsRiseAboveZeroAndFallOtherwise) {
  KLineChartParamInfo param = chart_fixtures::candles(3);
  const double macd[] = {0.5, -0.25, 0};
  for (int i = 0; i < 3; ++i) {
    param.list[i].macd = macd[i];
    // Both lines stay at 0.1, inside the span of the bars, so the bar of 0.5 alone sets the top of
    // the range.
    param.list[i].dif = param.list[i].dea = 0.1;
  }
  PaintRecorder recorder(QSizeF(1000, 150));
  paintIndex(recorder, lowerInput(param), JWKLineVolType::MACD);
  QList<PaintOp> up;
  for (const PaintOp& op : recorder.stroked(lowerStyle().rise)) up.append(op);
  ASSERT_EQ(up.size(), 1);
  EXPECT_DOUBLE_EQ(up[0].line.x1(), 15);
  EXPECT_DOUBLE_EQ(up[0].line.y1(), 20) << "0.5 is the range's top";
  // A bar needs a value above zero to rise, so the last candle's 0 is counted with the -0.25.
  EXPECT_EQ(recorder.stroked(lowerStyle().fall).size(), 2) << "negative and zero bars fall";
  EXPECT_EQ(recorder.stroked(lowerStyle().zeroLine).size(), 1);
}
