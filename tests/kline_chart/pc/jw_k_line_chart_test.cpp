/*
 * Drives a whole JWKLineChart with synthetic pointer, wheel and pinch events and checks the state
 * its three panes share. The fixture loads 500 candles, and each test then sends input through
 * chart_driver and reads chart.state(), the information box or a recorded painting. Several
 * numbers build on each other: the zoom sets the slot width, that sets maxScroll, and that sets
 * where older candles are asked for. Where painting matters, paintOn is called on a recorder and
 * the drawn shapes are compared.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include "kline_chart/chart_fixtures.h"
#include "kline_chart/pc/candle_info_view.h"
#include "kline_chart/pc/chart_pane.h"
#include "kline_chart/pc/chart_style.h"
#include "kline_chart/pc/chart_widget_driver.h"
#include "kline_chart/pc/jw_k_line_chart.h"
#include "kline_chart/pc/paint_recorder.h"

// The stock detail page's placement, on a window 1000 wide.
class KLineChartWidgetTest : public ::testing::Test {
 protected:
  // The height of 620 is the sum of the pane heights, 350 + 120 + 150. The callback has to be in
  // the options before setParam hands them over.
  void SetUp() override {
    chart.resize(1000, 620);
    options.resetScroll = false;
    options.onLoadMore = [this] { ++loadMoreCalls; };
    chart.setParam(param, options);
    chart.show();
  }

  // The height of 100 lies inside the candle pane; the tests using this care about x alone.
  QPointF candleAt(double x) const { return {x, 100}; }

  KLineChartParamInfo param = chart_fixtures::candles(500);
  JWKLineChartOptions options;
  JWKLineChart chart;
  int loadMoreCalls = 0;
};

TEST_F(KLineChartWidgetTest, PanesStackWithTheGivenHeights) {
  EXPECT_EQ(chart.candlePane()->height(), 350);
  EXPECT_EQ(chart.volumePane()->geometry(), QRect(0, 350, 1000, 120));
  EXPECT_EQ(chart.indexPane()->geometry(), QRect(0, 470, 1000, 150));
  // At zoom 1 a slot is 10 px wide and 100 candles fill the 1000 px: (500 - 100) * 10 + 200 =
  // 4200.
  EXPECT_EQ(chart.state().maxScroll, 4200);
}

TEST_F(KLineChartWidgetTest, FirstEnterShowsTheFilledBoxOnTheSideAwayFromThePointer) {
  chart_driver::enter(chart.candlePane(), candleAt(300));
  ASSERT_TRUE(chart.state().showCross);
  ASSERT_TRUE(chart.infoView()->isVisible());
  ASSERT_EQ(chart.infoView()->rows().size(), 6) << "filled on the first entry";
  // The box is 112 px wide and ends at the 60-px margin on the right, so its left edge is at 828.
  EXPECT_EQ(chart.infoView()->pos(), QPoint(1000 - 60 - 112, 30));
  // hoverX 300 → position 28 of the window, list entry 435.
  EXPECT_EQ(chart.state().hoverCandle->time, param.list[435].time);
  // The previous close comes from the list entry before the hovered one, here 434.
  EXPECT_EQ(chart.state().hoverPreClose, param.list[434].close);

  // The side changes past half the width of 1000: 501 sends the box to the left edge, and 500
  // brings it back.
  chart_driver::hover(chart.candlePane(), candleAt(501));
  EXPECT_EQ(chart.infoView()->pos(), QPoint(10, 30));
  chart_driver::hover(chart.candlePane(), candleAt(500));
  EXPECT_EQ(chart.infoView()->pos(), QPoint(828, 30)) << "exactly half: still on the right";

  chart_driver::leave(chart.candlePane());
  EXPECT_FALSE(chart.state().showCross);
  EXPECT_FALSE(chart.infoView()->isVisible());
}

// The pointer swept across the right half: the box stands at the left edge,
// where the price label goes too; wherever the cross-hair's close meets the
// box's height, the label stands clear of the box (at the other end).
TEST_F(KLineChartWidgetTest, TheCrossHairPriceLabelStaysClearOfTheInformationBox) {
  ChartPane* pane = chart.candlePane();
  chart_driver::enter(pane, candleAt(505));
  int besideBox = 0;
  // A step of 5 px is half a slot at zoom 1, so no candle in the sweep is passed over.
  for (double x = 505; x < 930; x += 5) {
    SCOPED_TRACE(x);
    chart_driver::hover(pane, candleAt(x));
    ASSERT_TRUE(chart.infoView()->isVisible());
    const QRectF box(chart.infoView()->geometry());
    ASSERT_EQ(box.left(), 10);
    PaintRecorder painted(QSizeF(pane->size()));
    painted.record([pane](QPainter& p, QSizeF s) { pane->paintOn(p, s); });
    QList<QRectF> marks;
    // The price label is the one path filled with markFill; the brush tells it from the other
    // paths of the pane.
    for (const PaintOp& op : painted.ofKind(PaintOp::Kind::Path))
      if (op.brush == ChartStyle::current().markFill) marks << op.path.boundingRect();
    ASSERT_EQ(marks.size(), 1);
    EXPECT_FALSE(marks[0].intersects(box)) << "label " << marks[0].top() << "-" << marks[0].bottom() << " at "
                                           << marks[0].left() << ", box " << box.top() << "-" << box.bottom();
    // Compares heights alone, as the label should be level with the box but at the other end. The
    // count proves that such positions came up; without it the intersection check could pass with
    // the label never near the box.
    if (marks[0].bottom() >= box.top() && marks[0].top() <= box.bottom()) {
      ++besideBox;
      if (besideBox == 1) chart_driver::savePicture(&chart, QStringLiteral("k_line_chart_cross_beside_box"));
    }
  }
  EXPECT_GT(besideBox, 0) << "the sweep never brought the cross-hair to the box's height";
}

TEST_F(KLineChartWidgetTest, PointerOverALowerPaneMovesTheCrossHairInEveryPane) {
  chart_driver::enter(chart.volumePane(), QPointF(310, 50));
  // A lower pane reports x less 10, so 310 becomes 300. That is position (300 - 10) / 10 - 1 = 28,
  // whose centre is 28 * 10 + 15 = 295.
  EXPECT_EQ(chart.state().hoverX, 300);
  PaintRecorder candles(QSizeF(1000, 350));
  candles.record([&](QPainter& p, QSizeF s) { chart.candlePane()->paintOn(p, s); });
  const QList<PaintOp> cross = candles.stroked(ChartStyle::current().crosshair);
  ASSERT_EQ(cross.size(), 2);
  // The candle pane draws two cross-hair lines, and the vertical one comes second. The index pane
  // below draws a single one at the same x.
  EXPECT_DOUBLE_EQ(cross[1].line.x1(), 28 * 10 + 15);
  PaintRecorder index(QSizeF(1000, 150));
  index.record([&](QPainter& p, QSizeF s) { chart.indexPane()->paintOn(p, s); });
  ASSERT_EQ(index.stroked(ChartStyle::current().crosshair).size(), 1);
  EXPECT_DOUBLE_EQ(index.stroked(ChartStyle::current().crosshair)[0].line.x1(), 28 * 10 + 15);
  chart_driver::savePicture(&chart, QStringLiteral("k_line_chart_cross"));
}

TEST_F(KLineChartWidgetTest, DraggingScrollsAndAsksForOlderCandlesNearTheEnd) {
  // The 4-px move stays within the slop and the next one starts the drag. The scroll is then
  // counted from the press: 300 - 100 = 200.
  chart_driver::drag(chart.candlePane(), 100, {100, 104, 300});
  EXPECT_EQ(chart.state().scrollX, 200) << "the slop counts once the drag starts";
  EXPECT_FALSE(chart.state().isDrag);
  EXPECT_EQ(loadMoreCalls, 0);
  // Starting from 200, the two moves give 4100 and 4105. Both are past 4200 - 150 = 4050, so each
  // asks once and the release adds no request.
  chart_driver::drag(chart.indexPane(), 50, {0, 3900, 3905});
  EXPECT_EQ(chart.state().scrollX, 4105);
  EXPECT_EQ(loadMoreCalls, 2) << "asked at every update within 150 px of the end";

  chart.setParam(param, options);
  EXPECT_EQ(chart.state().scrollX, 4105) << "updates keep the scroll";
  options.resetScroll = true;
  chart.setParam(param, options);
  EXPECT_EQ(chart.state().scrollX, 0);
}

TEST_F(KLineChartWidgetTest, WheelZoomsTheCandlePaneOnlyAndTapsCycleTheIndicator) {
  // A negative delta zooms in by 0.1, a positive one zooms out.
  chart_driver::wheel(chart.candlePane(), candleAt(400), -120);
  EXPECT_NEAR(chart.state().scale, 1.1, 1e-12);
  chart_driver::wheel(chart.volumePane(), QPointF(400, 50), -120);
  EXPECT_NEAR(chart.state().scale, 1.1, 1e-12) << "the wheel zooms the candle pane only";

  const JWKLineVolType cycle[] = {JWKLineVolType::KDJ, JWKLineVolType::BOLL, JWKLineVolType::RSI, JWKLineVolType::MACD};
  for (JWKLineVolType type : cycle) {
    // A tap is a press and release with 2 px of movement, which must stay under the drag slop to
    // count as a tap.
    chart_driver::tap(chart.indexPane(), QPointF(400, 60));
    EXPECT_EQ(chart.state().indexType(), type);
  }
  chart_driver::tap(chart.volumePane(), QPointF(400, 60));
  EXPECT_EQ(chart.state().indexType(), JWKLineVolType::MACD) << "the volume pane has no tap";
}

// Zooming changes how many candles fill the chart, so the scroll limit and the
// load-more point move with it, with no new list from the host.
TEST_F(KLineChartWidgetTest, ZoomedOutTheDragAsksForOlderCandlesAsTheOldestComesIn) {
  for (int i = 0; i < 6; ++i) chart_driver::wheel(chart.candlePane(), candleAt(400), 120);
  // The figures below need a slot of 5 px, so the test stops here if six wheel steps don't reach
  // the minimum.
  ASSERT_EQ(chart.state().scale, KLineChartState::kMinScale);
  // Slot 5: 200 candles fill the chart, the oldest reaches the left margin at 1570.
  EXPECT_EQ(chart.state().maxScroll, (500 - 200) * 5 + 200);
  // The request point is 1700 - 150 = 1550. A scroll of 1540 stays just short of it, and 20 more
  // gives 1560 and the first request.
  chart_driver::drag(chart.candlePane(), 100, {0, 1540});
  EXPECT_EQ(chart.state().scrollX, 1540);
  EXPECT_EQ(loadMoreCalls, 0);
  chart_driver::drag(chart.candlePane(), 100, {0, 20});
  EXPECT_EQ(loadMoreCalls, 1) << "within 150 px of the new limit";
  chart_driver::drag(chart.candlePane(), 100, {0, 3000});
  EXPECT_EQ(chart.state().scrollX, 1700) << "held at the new limit";
}

TEST_F(KLineChartWidgetTest, ZoomedInTheDragReachesTheOldestLoadedCandle) {
  // The zoom step of 1.5 asks for a factor of 2.5. Unlike the wheel, the pinch also works over the
  // volume pane.
  chart_driver::pinch(chart.volumePane(), QPointF(400, 50), 1.5);
  ASSERT_EQ(chart.state().scale, KLineChartState::kMaxScale);
  // The distance is far beyond the limit at this zoom, so the scroll stops at the limit and the
  // oldest candle stands at the left margin.
  chart_driver::drag(chart.indexPane(), 50, {0, 20000});
  EXPECT_GT(chart.state().scrollX, 4200) << "past the limit of zoom 1";
  EXPECT_GE(loadMoreCalls, 1);
  chart_driver::enter(chart.candlePane(), candleAt(15));
  ASSERT_TRUE(chart.state().hoverCandle);
  EXPECT_EQ(chart.state().hoverCandle->time, param.list.first().time) << "the oldest candle at the left margin";
  chart_driver::savePicture(&chart, QStringLiteral("k_line_chart_oldest_zoomed_in"));
}

TEST_F(KLineChartWidgetTest, EmptyListLeavesThePanesEmpty) {
  // Replaces the 500 loaded candles, so this also covers a chart that becomes empty after it has
  // shown data.
  chart.setParam(KLineChartParamInfo(), options);
  chart_driver::enter(chart.candlePane(), candleAt(300));
  EXPECT_FALSE(chart.infoView()->isVisible());
  for (ChartPane* pane : {chart.candlePane(), chart.volumePane(), chart.indexPane()}) {
    PaintRecorder recorder(QSizeF(pane->size()));
    recorder.record([&](QPainter& p, QSizeF s) { pane->paintOn(p, s); });
    EXPECT_TRUE(recorder.ops().isEmpty());
  }
}

TEST_F(KLineChartWidgetTest, RendersCandlesBarsAndTheBox) {
  chart_driver::enter(chart.candlePane(), candleAt(300));
  const QImage image = chart.grab().toImage();
  const ChartStyle& style = ChartStyle::current();
  int rise = 0;
  int fall = 0;
  // Every second pixel in both directions is read, a quarter of the image. Antialiased edges don't
  // match the exact colours, so the bounds ask for far fewer hits than the shapes cover.
  for (int y = 0; y < image.height(); y += 2) {
    for (int x = 0; x < image.width(); x += 2) {
      const QRgb pixel = image.pixel(x, y);
      if (pixel == style.rise.rgb()) ++rise;
      if (pixel == style.fall.rgb()) ++fall;
    }
  }
  EXPECT_GT(rise, 100);
  EXPECT_GT(fall, 100);
  EXPECT_EQ(image.pixelColor(828 + 100, 30 + 130), style.infoBackground) << "the box over the candle pane";
  chart_driver::savePicture(&chart, QStringLiteral("k_line_chart_box"));
}
