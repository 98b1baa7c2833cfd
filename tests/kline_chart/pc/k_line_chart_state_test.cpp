/*
 * Tests the scroll, zoom and pointer arithmetic of the candle chart without a widget.
 * KLineChartState holds scale, scroll and pointer position and changes them on update, drag,
 * wheel, pinch and hover calls; KLineWindow::of turns width, candle count, scale and scroll into
 * the visible candles and maps a pointer to one of them. Tests that drag to a scroll position call
 * update first, because it sets maxScroll, the upper limit of the scroll.
 */
#include <gtest/gtest.h>

#include <limits>

#include "kline_chart/pc/k_line_chart_state.h"
#include "kline_chart/pc/k_line_window.h"

namespace {

// Passed as the maximum chart width it sets no limit, so the chart takes the whole window width.
constexpr double kInfinite = std::numeric_limits<double>::infinity();

KLineChartState chartOf(int candles, double windowWidth = 1000, double scale = 1) {
  KLineChartState state;
  // Set before update, because maxScroll depends on the scale: for 500 candles it is 4200 at scale
  // 1 and 6710 at 1.5.
  state.scale = state.baseScale = scale;
  state.update(candles, kInfinite, false, windowWidth);
  return state;
}

}  // namespace

TEST(KLineWindowTest, VisibleWindowAndScrollLimitOfAThousandPixelChart) {
  // The plot is 1000 - 70 = 930 px wide and holds 93 slots of 10 px. Without scroll the window
  // ends at the newest candle, so it starts at 500 - 93 = 407.
  const KLineWindow w = KLineWindow::of(1000, 500, 1, 0);
  EXPECT_EQ(w.slot, 10);
  EXPECT_EQ(w.plotWidth, 930);
  EXPECT_EQ(w.n, 93);
  EXPECT_EQ(w.first, 407);
  EXPECT_EQ(chartOf(500).maxScroll, 4200);
  EXPECT_EQ(chartOf(500).chartWidth, 1000);
  EXPECT_EQ(chartOf(500).leftOffset, 0);
}

TEST(KLineWindowTest, ZoomedWindowPlacesThePointerOneCandleLeftOfItsSlot) {
  KLineChartState state = chartOf(500, 1000, 1.5);
  EXPECT_EQ(state.slot(), 15);
  EXPECT_EQ(state.maxScroll, 6710);
  // Scrolling moves towards older candles: 100 / 15 skips 6 whole candles at the newest end, so
  // the window starts at 500 - 62 - 6 = 432.
  state.scrollX = 100;
  const KLineWindow w = KLineWindow::of(1000, 500, state.scale, state.scrollX);
  EXPECT_EQ(w.n, 62);
  EXPECT_EQ(w.skip, 6);
  EXPECT_EQ(w.first, 432);
  state.hoverCandlePane(500);
  // The plot starts at x = 10: (500 - 10) / 15 is slot 32, and one to the left is 31. Its centre
  // is 10 + 31 * 15 + 7.5 = 482.5.
  const std::optional<int> idx = w.candleCross(state.hoverX);
  ASSERT_TRUE(idx);
  EXPECT_EQ(*idx, 31);
  EXPECT_EQ(w.first + *idx, 463);
  EXPECT_DOUBLE_EQ(w.centreX(*idx), 482.5);
}

TEST(KLineWindowTest, CrossPositionsStayInsideTheWindow) {
  const KLineWindow w = KLineWindow::of(1000, 500, 1, 0);
  struct Case {
    double hoverX;
    int candle;
    int lower;
  } cases[] = {
      {-50, 0, 0},     // left of the plot
      {15, 0, 0},      // first slot: one left of it is clamped
      {35, 1, 1},      // slot 2 → position 1
      {5000, 92, 92},  // far right: held at n - 1 and at W + 10
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hoverX);
    EXPECT_EQ(w.candleCross(c.hoverX), c.candle);
    EXPECT_EQ(w.lowerCross(c.hoverX), c.lower);
  }
  // 75 - 70 leaves a plot of 5 px, less than one 10-px slot, so n is 0.
  EXPECT_FALSE(KLineWindow::of(75, 500, 1, 0).candleCross(40)) << "no candle fits: no cross-hair";
}

TEST(KLineWindowTest, LowerCrossStopsAtPosition780OnAVeryWideChart) {
  // Scale 0.5 on a 5000-px pane shows 986 candles.
  const KLineWindow w = KLineWindow::of(5000, 2000, 0.5, 0);
  // Ensures that the cap of 780 decides the result below, not n - 1. The candle pane has no such
  // cap: (4900 - 10) / 5 = 978, less one is 977.
  ASSERT_GT(w.n, 781);
  EXPECT_EQ(w.lowerCross(4900), 780);
  EXPECT_EQ(w.candleCross(4900), 977);
}

TEST(KLineChartStateTest, DragScrollsWithinLimitsAndAsksForMoreNearTheOldest) {
  KLineChartState state = chartOf(500);
  state.dragStart();
  EXPECT_FALSE(state.dragUpdate(4000, true)) << "200 px of scroll left";
  EXPECT_EQ(state.scrollX, 4000);
  // dragUpdate takes steps, not totals: 4000 + 100 leaves 100 px up to maxScroll.
  EXPECT_TRUE(state.dragUpdate(100, true)) << "100 px left";
  EXPECT_TRUE(state.dragUpdate(1, true)) << "asked again at every update";
  EXPECT_FALSE(state.dragUpdate(1, false)) << "no callback given";
  EXPECT_EQ(state.dragUpdate(900, true), true);
  EXPECT_EQ(state.scrollX, 4200) << "held at maxScroll";
  state.dragUpdate(-9000, true);
  EXPECT_EQ(state.scrollX, 0) << "held at the newest candles";
  state.dragUpdate(300, true);
  state.dragEnd();
  state.dragStart();
  state.dragUpdate(10, true);
  EXPECT_EQ(state.scrollX, 310) << "a new drag continues from the old scroll";
}

TEST(KLineChartStateTest, FewCandlesDoNotScrollAndPinchBlocksDrags) {
  KLineChartState few = chartOf(60);
  // A negative limit means that the candles do not fill the chart. The scroll must then stay at 0
  // and not be clamped to -200, and no older candles are asked for.
  EXPECT_EQ(few.maxScroll, -200);
  EXPECT_FALSE(few.dragUpdate(50, true));
  EXPECT_EQ(few.scrollX, 0);

  KLineChartState state = chartOf(500);
  state.pinchStart();
  state.dragUpdate(50, true);
  EXPECT_EQ(state.scrollX, 0);
}

TEST(KLineChartStateTest, ResetScrollReturnsAtEveryUpdateAndWidthIsTakenOnce) {
  KLineChartState state = chartOf(500, 1200);
  state.dragUpdate(700, false);
  state.update(600, kInfinite, false, 1500);
  EXPECT_EQ(state.scrollX, 700);
  EXPECT_EQ(state.chartWidth, 1200) << "the first window width stays until measured";
  state.update(600, kInfinite, true, 1500);
  EXPECT_EQ(state.scrollX, 0);
  state.dragUpdate(300, false);
  state.update(600, kInfinite, true, 1500);
  EXPECT_EQ(state.scrollX, 0);

  KLineChartState narrow;
  narrow.update(100, 800, false, 1000);
  // The maximum of 800 is below the window's 1000; the 200 px left over are split evenly, so
  // leftOffset is 100.
  EXPECT_EQ(narrow.chartWidth, 800);
  EXPECT_EQ(narrow.leftOffset, 100);
  narrow.hoverCandlePane(950);
  EXPECT_EQ(narrow.hoverX, 900) << "held at chartWidth + leftOffset";
  narrow.hoverLowerPane(900);
  EXPECT_EQ(narrow.hoverX, 800) << "held at chartWidth";
  // The lower panes store the pointer 10 px further left, so 300 becomes 290, while 900 - 10 = 890
  // above is still cut to 800.
  narrow.hoverLowerPane(300);
  EXPECT_EQ(narrow.hoverX, 290);
}

TEST(KLineChartStateTest, WheelStepsAreBoundedAndIgnoredWhileDragging) {
  // A negative delta adds 0.1 to the scale; other values, zero included, take 0.1 away. The result
  // is held between 0.5 and 2.2, so 0.55 ends at 0.5. At the limit wheel still returns true
  // although the scale stays the same.
  struct Case {
    double from;
    double delta;
    double expected;
  } cases[] = {{2.0, -120, 2.1}, {2.1, -120, 2.2}, {2.2, -120, 2.2}, {0.55, 120, 0.5}, {1.0, 0, 0.9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    KLineChartState state;
    state.scale = state.baseScale = c.from;
    EXPECT_TRUE(state.wheel(c.delta));
    EXPECT_NEAR(state.scale, c.expected, 1e-12);
    EXPECT_EQ(state.baseScale, state.scale);
  }
  KLineChartState dragging;
  dragging.dragStart();
  EXPECT_FALSE(dragging.wheel(-120));
  EXPECT_EQ(dragging.scale, 1);
}

TEST(KLineChartStateTest, PinchScalesFromItsStartOnlyWithoutPointerOrDrag) {
  KLineChartState state;
  state.pinchStart();
  EXPECT_TRUE(state.pinchUpdate(1.5));
  EXPECT_TRUE(state.pinchUpdate(3.0));
  EXPECT_EQ(state.scale, 2.2);
  state.pinchEnd();
  EXPECT_EQ(state.baseScale, 2.2);
  EXPECT_FALSE(state.isScale);

  KLineChartState hovered;
  hovered.enterLowerPane(100);
  hovered.pinchStart();
  EXPECT_FALSE(hovered.pinchUpdate(1.5)) << "a pinch with the pointer over a pane changes nothing";
  EXPECT_EQ(hovered.scale, 1);
}

TEST(KLineChartStateTest, FourTapsReturnToMacd) {
  KLineChartState state;
  const JWKLineVolType expected[] = {JWKLineVolType::KDJ, JWKLineVolType::BOLL, JWKLineVolType::RSI,
                                     JWKLineVolType::MACD};
  for (JWKLineVolType type : expected) {
    state.nextIndicator();
    EXPECT_EQ(state.indexType(), type);
  }
  EXPECT_EQ(jwKLineVolTypeName(JWKLineVolType::BOLL), "JWKLineVolType.BOLL");
}

TEST(KLineChartStateTest, HoverCandleReportsThePreviousClose) {
  QList<KLineInfo> list(5);
  for (int i = 0; i < 5; ++i) list[i].close = 10 + i;
  KLineChartState state = chartOf(5);
  state.hoverCandlePane(35);  // slot 2 → candle 1
  state.locateHoverCandle(list, 1000);
  ASSERT_TRUE(state.hoverCandle);
  EXPECT_EQ(state.hoverCandle->close, 11);
  EXPECT_EQ(state.hoverPreClose, 10);
  state.hoverCandlePane(12);  // the oldest candle
  state.locateHoverCandle(list, 1000);
  // Candle 0 has no predecessor, so its previous close is reported as 0.
  EXPECT_EQ(state.hoverPreClose, 0);
  // The plot is 70 px narrower than the pane, so nothing fits here and the candle found before
  // must be cleared.
  state.locateHoverCandle(list, 60);  // narrower than one slot
  EXPECT_FALSE(state.hoverCandle);
}
