/*
 * Registers gallery scenes that show candlestick and minute charts drawn from fixture data with
 * the pointer resting on them. Each scene goes through the same steps: chartOn creates and shows
 * the chart, setParam gives it data and options, and chart_driver then plays the mouse. The
 * pointer comes last, so it acts on a chart that already has its data.
 */
#include "gallery/chart_scenes.h"

#include <QPalette>

#include "common/qd_color_config.h"
#include "gallery/gallery_renderer.h"
#include "kline_chart/chart_fixtures.h"
#include "kline_chart/pc/chart_pane.h"
#include "kline_chart/pc/chart_widget_driver.h"
#include "kline_chart/pc/jw_k_line_chart.h"
#include "kline_chart/pc/jw_minute_line_chart.h"

namespace {

constexpr int kChartHeight = 620;

// The page background the hosts give the charts.
template <typename Chart>
Chart* chartOn(QWidget* window, int height = kChartHeight) {
  auto* chart = new Chart(window);
  // A child widget doesn't fill its own background by default; with this flag Qt paints it in the
  // palette's Window colour set below.
  chart->setAutoFillBackground(true);
  QPalette palette = chart->palette();
  palette.setColor(QPalette::Window, QDColorConfig().COLOR_1E1F22_FFFFFF);
  chart->setPalette(palette);
  // The width is read once, so the window must have its final size before the scene is built; the
  // chart doesn't follow a later resize.
  chart->setGeometry(0, 0, window->width(), height);
  chart->show();
  return chart;
}

JWKLineChartOptions detailOptions() {
  JWKLineChartOptions options;
  options.resetScroll = true;
  // A handler that does nothing: a request for more data leaves the fixture's 200 candles as they
  // are.
  options.onLoadMore = [] {};
  return options;
}

// Sets only the sizes and the padding; resetScroll and onLoadMore keep their defaults, unlike in
// detailOptions.
JWKLineChartOptions tradeOptions() {
  JWKLineChartOptions options;
  options.volHeight = 80;
  options.indexHeight = 100;
  options.paddingRatio = 0.13;
  return options;
}

// A candlestick chart of 200 candles with the pointer at x over its candle
// pane, after `taps` taps on the indicator pane.
QWidget* kLineChart(QWidget* window, double pointerX, int taps, int chartType = 1,
                    JWKLineChartOptions options = detailOptions(), int height = kChartHeight) {
  auto* chart = chartOn<JWKLineChart>(window, height);
  chart->setParam(chart_fixtures::candles(200, chartType), options);
  // Going by the scene names, one tap leads to KDJ, two to BOLL and three to RSI. If the chart's
  // order of indicators changes, the counts in addAll must follow.
  for (int i = 0; i < taps; ++i) chart_driver::tap(chart->indexPane(), QPointF(300, 60));
  // Comes after the taps so that the pointer ends on the candle pane and not on the indicator
  // pane. The position is in the pane's own coordinates.
  chart_driver::enter(chart->candlePane(), QPointF(pointerX, 120));
  return chart;
}

QWidget* minuteChart(QWidget* window, const char* sessions, int points, JWMinuteLineChartOptions options,
                     double pointerX, int height = kChartHeight) {
  auto* chart = chartOn<JWMinuteLineChart>(window, height);
  chart->setParam(chart_fixtures::minuteDay(QString::fromLatin1(sessions), points), options);
  // Here the pointer enters the volume pane, not the price pane.
  chart_driver::enter(chart->volumePane(), QPointF(pointerX, 60));
  return chart;
}

// Uses the same volume height and padding as tradeOptions, so change the two together to keep the
// trade scenes alike.
JWMinuteLineChartOptions minuteTradeOptions() {
  JWMinuteLineChartOptions options;
  options.volHeight = 80;
  options.rsiHeight = 100;
  options.paddingRatio = 0.13;
  options.showChange = false;
  return options;
}

}  // namespace

void ChartScenes::addAll(GalleryRenderer& renderer) {
  renderer.add("k_line_cross_left", [](QWidget* w) { return kLineChart(w, 260, 0); });
  renderer.add("k_line_cross_right", [](QWidget* w) { return kLineChart(w, 700, 0); });
  // The pointer in the right half on a candle that closed at the height of
  // the information box: the price label at the far end of its line.
  renderer.add("k_line_cross_beside_box", [](QWidget* w) { return kLineChart(w, 560, 0); });
  renderer.add("k_line_kdj", [](QWidget* w) { return kLineChart(w, 500, 1); });
  renderer.add("k_line_boll", [](QWidget* w) { return kLineChart(w, 620, 2); });
  renderer.add("k_line_rsi", [](QWidget* w) { return kLineChart(w, 380, 3); });
  // The last argument is the chart type handed to the fixture: 6 here, 1 in the other candlestick
  // scenes.
  renderer.add("k_line_day", [](QWidget* w) { return kLineChart(w, 450, 0, 6); });
  renderer.add("k_line_trade", [](QWidget* w) { return kLineChart(w, 540, 0, 1, tradeOptions(), 530); });
  renderer.add("minute_detail", [](QWidget* w) {
    return minuteChart(w, chart_fixtures::kAShareSessions, 180, JWMinuteLineChartOptions(), 420);
  });
  // The trade scenes are 530 high, where the others use kChartHeight.
  renderer.add("minute_trade", [](QWidget* w) {
    return minuteChart(w, chart_fixtures::kHongKongSessions, 200, minuteTradeOptions(), 300, 530);
  });
  renderer.add("minute_us_day", [](QWidget* w) {
    return minuteChart(w, chart_fixtures::kUsSessions, -1, JWMinuteLineChartOptions(), 640);
  });
}
