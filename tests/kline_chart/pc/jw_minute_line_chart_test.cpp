/*
 * Checks the minute chart as a whole widget: the layout of its three panes, the cross-hair they
 * share, and when the price range is computed again. The fixture shows the chart first; the tests
 * then send pointer events to one pane and read the effect in another, either from chart.state()
 * or by painting a pane into a PaintRecorder.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include "kline_chart/chart_fixtures.h"
#include "kline_chart/pc/chart_pane.h"
#include "kline_chart/pc/chart_style.h"
#include "kline_chart/pc/chart_widget_driver.h"
#include "kline_chart/pc/jw_minute_line_chart.h"
#include "kline_chart/pc/paint_recorder.h"

class MinuteChartWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // At this width a slot is 4 px: (1098 - 70 left - 60 right) / 242 slots. The height is the sum
    // of the pane heights, 350 + 120 + 150.
    chart.resize(1098, 620);
    chart.setParam(day, JWMinuteLineChartOptions());
    chart.show();
  }

  QList<PaintOp> crossLines(ChartPane* pane) {
    PaintRecorder recorder(QSizeF(pane->size()));
    recorder.record([&](QPainter& p, QSizeF s) { pane->paintOn(p, s); });
    return recorder.stroked(ChartStyle::current().crosshair);
  }

  MinuteChartParamInfo day = chart_fixtures::minuteDay(QString::fromLatin1(chart_fixtures::kAShareSessions), 120);
  JWMinuteLineChart chart;
};

TEST_F(MinuteChartWidgetTest, PanelsStackWithTheGivenHeights) {
  EXPECT_EQ(chart.pricePane()->geometry(), QRect(0, 0, 1098, 350));
  EXPECT_EQ(chart.volumePane()->geometry(), QRect(0, 350, 1098, 120));
  EXPECT_EQ(chart.rsiPane()->geometry(), QRect(0, 470, 1098, 150));
}

TEST_F(MinuteChartWidgetTest, PointerOverTheVolumePanelShowsTheCrossHairInThePricePanel) {
  EXPECT_TRUE(crossLines(chart.pricePane()).isEmpty());
  // (112 - 70) / 4 gives slot 10; the cross-hair takes the slot to its left, 9, with its centre at
  // 70 + 4 * 9 + 2 = 108.
  chart_driver::enter(chart.volumePane(), QPointF(112, 60));
  const QList<PaintOp> price = crossLines(chart.pricePane());
  ASSERT_EQ(price.size(), 1);
  EXPECT_DOUBLE_EQ(price[0].line.x1(), 108) << "the 09:39 point";
  ASSERT_EQ(crossLines(chart.rsiPane()).size(), 1);
  chart_driver::hover(chart.rsiPane(), QPointF(2000, 60));
  EXPECT_EQ(chart.state().hoverX, 1098) << "held at the window's width";
  chart_driver::savePicture(&chart, QStringLiteral("minute_chart_cross"));
  chart_driver::leave(chart.rsiPane());
  EXPECT_TRUE(crossLines(chart.pricePane()).isEmpty());
}

TEST_F(MinuteChartWidgetTest, PointerMovesReuseTheRangeAndNewParametersRecomputeIt) {
  const QImage first = chart.grab().toImage();
  Q_UNUSED(first);
  // A baseline taken after the first grab, so the test does not depend on how often showing the
  // chart computes the range.
  const int computed = chart.state().rangeComputations();
  ASSERT_GE(computed, 1);
  chart_driver::enter(chart.pricePane(), QPointF(300, 100));
  chart_driver::hover(chart.pricePane(), QPointF(400, 100));
  chart.grab();
  EXPECT_EQ(chart.state().rangeComputations(), computed);
  chart.setParam(chart_fixtures::minuteDay(QString::fromLatin1(chart_fixtures::kAShareSessions), 121),
                 JWMinuteLineChartOptions());
  chart.grab();
  EXPECT_EQ(chart.state().rangeComputations(), computed + 1);
  EXPECT_TRUE(chart.state().showCross) << "the pointer state survives the update";
  EXPECT_EQ(chart.state().hoverX, 400);
}
