/*
 * Checks what JWKLinePainter draws for the candle pane: price labels, bodies and wicks, average
 * lines, legend and cross-hair. Tests describe a pane with KLinePaneInput, paint it into a
 * PaintRecorder and pick the results out by colour, kind or text. On the usual 1000-px pane the
 * plot runs from 10 to 940, which leaves 60 px on the right for the price labels. The last cases
 * cover input with little or nothing to draw, and a clipped repaint.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include <array>

#include "kline_chart/chart_fixtures.h"
#include "kline_chart/pc/chart_style.h"
#include "kline_chart/pc/jw_k_line_painter.h"
#include "kline_chart/pc/k_line_window.h"
#include "kline_chart/pc/paint_recorder.h"

namespace {

const ChartStyle& candleStyle() { return ChartStyle::forTheme(true); }

// The input points at the list inside param, so param must stay alive until the painting is done.
// The padding is the share of the price range added above and below it.
KLinePaneInput candleInput(const KLineChartParamInfo& param, double padding = 0.08) {
  KLinePaneInput in;
  in.list = &param.list;
  in.style = &candleStyle();
  in.decimals = param.decimals;
  in.chartType = param.chartType;
  in.paddingRatio = padding;
  return in;
}

void paintCandles(PaintRecorder& recorder, const KLinePaneInput& in) {
  recorder.record([&](QPainter& p, QSizeF s) { JWKLinePainter(in).paint(p, s); });
}

// Candles without averages, so the range is their highs and lows.
KLineChartParamInfo plainCandles(std::initializer_list<std::array<double, 4>> ohlc) {
  KLineChartParamInfo param;
  // Each entry runs open, high, low, close.
  for (const auto& [open, high, low, close] : ohlc) {
    KLineInfo k;
    k.open = open;
    k.high = high;
    k.low = low;
    k.close = close;
    param.list.append(k);
  }
  return param;
}

// The right labels' texts, top to bottom.
QStringList rightLabels(const PaintRecorder& recorder, double plotRight) {
  // A text counts as a right label by where it starts, which leaves out the legend. Painting order
  // doesn't matter, as the labels are sorted by height.
  QList<PaintOp> labels;
  for (const PaintOp& op : recorder.ofKind(PaintOp::Kind::Text)) {
    if (op.rect.left() > plotRight) labels.append(op);
  }
  std::sort(labels.begin(), labels.end(),
            [](const PaintOp& a, const PaintOp& b) { return a.rect.top() < b.rect.top(); });
  QStringList texts;
  for (const PaintOp& op : labels) texts.append(op.text);
  return texts;
}

}  // namespace

TEST(JWKLinePainterTest, RightLabelsShowThePaddedRange) {
  struct Case {
    // In the second case the range is 11 - 9.5 = 1.5 and the padding 1.5 * 0.08 = 0.12, which
    // gives 11.12 and 9.38 with 10.25 in the middle. Constant prices have no range to pad, yet
    // must still get three different labels.
    const char* name;
    KLineChartParamInfo param;
    QStringList labels;
  } cases[] = {
      {"all 10.00", chart_fixtures::constantCandles(40, 10.0), {"10.12", "10.00", "9.88"}},
      {"9.5 to 11", plainCandles({{10, 11, 9.8, 10.5}, {10.5, 10.6, 9.5, 9.9}}), {"11.12", "10.25", "9.38"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PaintRecorder recorder(QSizeF(1000, 350));
    paintCandles(recorder, candleInput(c.param));
    EXPECT_EQ(rightLabels(recorder, 940), c.labels);
    const PaintOp* top = recorder.findText(c.labels.first());
    ASSERT_TRUE(top);
    // The plot ends at 1000 - 60 = 940 and the label starts after a gap of 5 px.
    EXPECT_NEAR(top->rect.left(), 945, 0.01);
    EXPECT_EQ(top->fontPixels, 14);
    EXPECT_EQ(top->pen, candleStyle().text);
  }
}

// A price wider than the 60-px margin ("1747.10") stands further left so
// that it ends inside the pane instead of under the panel beside the chart.
TEST(JWKLinePainterTest, AWideRightLabelEndsInsideThePane) {
  // The prices span 1640 to 1710, so the padding is 70 * 0.08 = 5.6 and the top label reads
  // 1715.60, seven characters wide.
  KLineChartParamInfo param = plainCandles({{1650, 1700, 1640, 1690}, {1690, 1710, 1660, 1670}});
  param.decimals = 2;
  PaintRecorder recorder(QSizeF(1000, 350));
  paintCandles(recorder, candleInput(param));
  // The limit is 900 and not 940, because these labels may start left of their usual place and
  // would otherwise be missed.
  const QStringList labels = rightLabels(recorder, 900);
  ASSERT_EQ(labels.size(), 3);
  for (const QString& label : labels) {
    const PaintOp* op = recorder.findText(label);
    ASSERT_TRUE(op);
    EXPECT_LE(op->rect.right(), 1000.0) << label.toStdString();
    EXPECT_GT(op->rect.width(), 55.0) << label.toStdString();  // wider than the margin after the gap
    EXPECT_GT(op->rect.left(), 940.0 - 1) << label.toStdString();
  }
}

TEST(JWKLinePainterTest, CandlesTakeTheirRuleColourAndAFlatBodyIsOnePixel) {
  // A rise, a fall, then open = close = previous close (flat).
  const KLineChartParamInfo param = plainCandles({{10, 10.6, 9.9, 10.5}, {10.5, 10.6, 9.8, 10.0}, {10, 10.2, 9.9, 10}});
  PaintRecorder recorder(QSizeF(1000, 350));
  paintCandles(recorder, candleInput(param));
  const QList<QRectF> rising = recorder.filledRects(candleStyle().rise);
  const QList<QRectF> falling = recorder.filledRects(candleStyle().fall);
  const QList<QRectF> flat = recorder.filledRects(candleStyle().flat);
  ASSERT_EQ(rising.size(), 2);  // body and wick
  ASSERT_EQ(falling.size(), 2);
  ASSERT_EQ(flat.size(), 2);
  // The body is recorded before its wick, so index 0 is the body, 8.5 px wide in a 10-px slot, and
  // index 1 the wick of 1.5 px.
  EXPECT_DOUBLE_EQ(rising[0].width(), 8.5);
  EXPECT_DOUBLE_EQ(rising[0].center().x(), 15);
  EXPECT_DOUBLE_EQ(rising[1].width(), 1.5);
  EXPECT_DOUBLE_EQ(falling[0].center().x(), 25);
  EXPECT_DOUBLE_EQ(flat[0].height(), 1) << "open = close: a 1-px body";
}

TEST(JWKLinePainterTest, MovingAverageLinesSkipZeroValues) {
  const KLineChartParamInfo param = chart_fixtures::candles(60);
  PaintRecorder recorder(QSizeF(1000, 350));
  paintCandles(recorder, candleInput(param));
  // Gives the x of the first point of the line in this colour. The result is -1 if no path has the
  // colour, which matches no candle's centre.
  const auto firstX = [&](const QColor& color) {
    const QList<PaintOp> paths = recorder.stroked(color);
    for (const PaintOp& op : paths) {
      if (op.kind == PaintOp::Kind::Path) return op.path.elementAt(0).x;
    }
    return -1.0;
  };
  // All 60 candles fit into the pane, so a position in the window equals the index in the list. An
  // average over n candles first exists at index n - 1, and the zeros before it must not pull the
  // line down.
  const KLineWindow w = KLineWindow::of(1000, 60, 1, 0);
  EXPECT_DOUBLE_EQ(firstX(candleStyle().line1), w.centreX(4)) << "MA5 from the 5th candle";
  EXPECT_DOUBLE_EQ(firstX(candleStyle().line2), w.centreX(9));
  EXPECT_DOUBLE_EQ(firstX(candleStyle().line3), w.centreX(29)) << "MA30 from the 30th candle";
}

TEST(JWKLinePainterTest, CrossHairPriceLabelSwitchesSideAtHalfWidth) {
  KLineChartParamInfo param = plainCandles({{11, 12.5, 10.5, 12}, {12, 12.4, 11.5, 11.75}});
  // The copies bring the list to 92 candles, so that the pointer at 905 meets one: (905 - 10) / 10
  // gives 89, and one less is position 88.
  for (int i = 0; i < 90; ++i) param.list.append(param.list[1]);
  struct Case {
    double hoverX;
    double labelCentre;  // relative: < 0 left edge, > 0 right edge
    // The label shows the close of the hovered candle with as many decimals as the value needs,
    // but at least one: 12 becomes 12.0 and 11.75 stays.
    const char* text;
  } cases[] = {{25, 1, "12.0"}, {905, -1, "11.75"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    KLinePaneInput in = candleInput(param);
    in.showCross = true;
    in.hoverX = c.hoverX;
    PaintRecorder recorder(QSizeF(1000, 350));
    paintCandles(recorder, in);
    const PaintOp* mark = recorder.findText(QString::fromLatin1(c.text));
    ASSERT_TRUE(mark) << recorder.texts().join(" | ").toStdString();
    EXPECT_EQ(mark->pen, candleStyle().markText);
    EXPECT_EQ(mark->fontPixels, 10);
    if (c.labelCentre > 0) {
      EXPECT_GT(mark->rect.left(), 950) << "left half: label at the right edge";
    } else {
      EXPECT_LT(mark->rect.right(), 50) << "right half: label at the left edge";
    }
    const QList<PaintOp> dots = recorder.ofKind(PaintOp::Kind::Ellipse);
    ASSERT_EQ(dots.size(), 1);
    EXPECT_EQ(dots[0].brush, candleStyle().crossDot);
    EXPECT_DOUBLE_EQ(dots[0].rect.width(), 6);
  }
}

TEST(JWKLinePainterTest, LegendFollowsTheCrossHairAndReturnsToTheLastCandle) {
  KLineChartParamInfo param = chart_fixtures::candles(60);
  // The two values differ from each other, so the legend text shows which candle it was taken
  // from.
  param.list[30].ma5 = 1.25;
  param.list[59].ma5 = 9.75;
  KLinePaneInput in = candleInput(param);
  PaintRecorder recorder(QSizeF(1000, 350));
  in.showCross = true;
  in.hoverX = 325;  // slot 31 → candle 30
  paintCandles(recorder, in);
  const PaintOp* legend = recorder.findTextContaining(QStringLiteral("MA5："));
  ASSERT_TRUE(legend);
  EXPECT_TRUE(legend->text.startsWith(QStringLiteral("MA5：1.25  MA10："))) << legend->text.toStdString();
  EXPECT_TRUE(legend->text.endsWith(QStringLiteral("  ")));
  EXPECT_NEAR(legend->rect.left(), 15, 0.01);
  EXPECT_EQ(legend->fontPixels, 12);
  in.showCross = false;
  paintCandles(recorder, in);
  // The value 9.75 belongs to the last candle, which the first legend didn't show, so a match has
  // to come from the second painting.
  EXPECT_TRUE(recorder.findTextContaining(QStringLiteral("MA5：9.75")));
}

TEST(JWKLinePainterTest, EmptyListPaintsNothingAndANarrowPaneOnlyItsFrame) {
  PaintRecorder recorder(QSizeF(1000, 350));
  const KLineChartParamInfo empty;
  paintCandles(recorder, candleInput(empty));
  EXPECT_TRUE(recorder.ops().isEmpty());

  // The margins of 10 and 60 px leave 5 px of plot, less than one slot. Even with the cross-hair
  // on, the frame is all that is drawn.
  PaintRecorder narrow(QSizeF(75, 350));
  const KLineChartParamInfo param = chart_fixtures::candles(20);
  KLinePaneInput in = candleInput(param);
  in.showCross = true;
  in.hoverX = 20;
  paintCandles(narrow, in);
  EXPECT_EQ(narrow.ops().size(), 4) << "the four sides only";
  EXPECT_TRUE(narrow.texts().isEmpty());
}

TEST(JWKLinePainterTest, ZeroParsedCandlesPaintNoCandleAndNoLabel) {
  const KLineChartParamInfo zeros = chart_fixtures::zeroCandles(20);
  // Makes sure that the list does hold candles, since an empty one would paint nothing for another
  // reason.
  ASSERT_EQ(zeros.list.size(), 20);
  KLinePaneInput in = candleInput(zeros);
  in.showCross = true;
  in.hoverX = 100;
  PaintRecorder recorder(QSizeF(1000, 350));
  paintCandles(recorder, in);
  EXPECT_TRUE(recorder.allFinite());
  EXPECT_TRUE(recorder.ofKind(PaintOp::Kind::Rect).isEmpty());
  // The legend is the single text left: zero prices give no price labels, no cross-hair label and
  // no candles.
  EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("MA5：0.00  MA10：0.00  MA30：0.00  ")});
}

TEST(JWKLinePainterTest, OnlyCandlesInsideTheClipArePainted) {
  const KLineChartParamInfo param = chart_fixtures::candles(300);
  PaintRecorder recorder(QSizeF(1000, 350));
  // The recorder notes what the painter asks to draw, so candles outside the clip would be counted
  // if the painter didn't skip them itself.
  recorder.recordClipped(QRectF(100, 0, 50, 350),
                         [&](QPainter& p, QSizeF s) { JWKLinePainter(candleInput(param)).paint(p, s); });
  int bodies = 0;
  for (const PaintOp& op : recorder.ofKind(PaintOp::Kind::Rect)) {
    // The width tells bodies of 8.5 px from wicks of 1.5 px, so each candle counts once. The clip
    // is 50 px wide, which is five slots, and one more may be touched on either side.
    if (op.rect.width() > 2) ++bodies;
  }
  EXPECT_GE(bodies, 5);
  EXPECT_LE(bodies, 7);
}
