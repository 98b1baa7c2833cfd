// Cost of one repaint of each chart, all three panes into images, with the
// cross-hair, the legends and (candlestick) the information box: a repaint
// happens at every pointer move over a chart and every live quote.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <optional>

#include "kline_chart/chart_fixtures.h"
#include "kline_chart/pc/candle_info_view.h"
#include "kline_chart/pc/chart_pane.h"
#include "kline_chart/pc/chart_widget_driver.h"
#include "kline_chart/pc/jw_k_line_chart.h"
#include "kline_chart/pc/jw_minute_line_chart.h"

namespace chart_paint_bench {
namespace {

// Paints every pane of a chart into its own image, as the window would.
class PaneImages {
 public:
  explicit PaneImages(std::initializer_list<ChartPane*> panes) {
    for (ChartPane* pane : panes) {
      panes_.append(pane);
      images_.append(QImage(pane->size(), QImage::Format_ARGB32_Premultiplied));
    }
  }
  void paint() {
    for (int i = 0; i < panes_.size(); ++i) {
      images_[i].fill(Qt::transparent);
      QPainter painter(&images_[i]);
      panes_[i]->paintOn(painter, QSizeF(images_[i].size()));
    }
  }

 private:
  QList<ChartPane*> panes_;
  QList<QImage> images_;
};

// A candlestick chart 1570 px wide at scale 0.5 (300 candles in view) with
// the pointer over it, showing the indicator after `taps` taps.
struct KLineBench {
  explicit KLineBench(int taps) {
    chart.resize(1570, 620);
    chart.setParam(chart_fixtures::candles(500), JWKLineChartOptions());
    chart.show();  // lays the panes out
    for (int i = 0; i < 5; ++i) chart_driver::wheel(chart.candlePane(), QPointF(700, 100), 120);
    for (int i = 0; i < taps; ++i) chart_driver::tap(chart.indexPane(), QPointF(300, 60));
    chart_driver::enter(chart.candlePane(), QPointF(600, 100));
    panes.emplace({chart.candlePane(), chart.volumePane(), chart.indexPane()});
  }
  void paint() {
    panes->paint();
    info.fill(Qt::transparent);
    chart.infoView()->render(&info);
  }
  JWKLineChart chart;
  std::optional<PaneImages> panes;  // after the layout
  QImage info{CandleInfoView::kWidth, CandleInfoView::kHeight, QImage::Format_ARGB32_Premultiplied};
};

void BM_KLineRepaint(benchmark::State& state) {
  KLineBench bench(static_cast<int>(state.range(0)));
  for (auto _ : state) bench.paint();
  state.SetLabel(jwKLineVolTypeName(bench.chart.state().indexType()).toStdString());
  state.counters["candle_pane_width"] = bench.chart.candlePane()->width();
}
BENCHMARK(BM_KLineRepaint)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_KLineCrossMove(benchmark::State& state) {
  KLineBench bench(0);
  double x = 100;
  for (auto _ : state) {
    x = x >= 1400 ? 100 : x + 7;
    chart_driver::hover(bench.chart.candlePane(), QPointF(x, 100));
    bench.paint();
  }
}
BENCHMARK(BM_KLineCrossMove)->Unit(benchmark::kMillisecond);

// A US day across midnight, 391 points, 1366 px wide, the pointer over it.
void BM_MinuteRepaint(benchmark::State& state) {
  JWMinuteLineChart chart;
  chart.resize(1366, 620);
  chart.setParam(chart_fixtures::minuteDay(QString::fromLatin1(chart_fixtures::kUsSessions)),
                 JWMinuteLineChartOptions());
  chart_driver::enter(chart.pricePane(), QPointF(700, 100));
  PaneImages panes{chart.pricePane(), chart.volumePane(), chart.rsiPane()};
  double x = 100;
  for (auto _ : state) {
    x = x >= 1250 ? 100 : x + 7;
    chart_driver::hover(chart.pricePane(), QPointF(x, 100));
    panes.paint();
  }
}
BENCHMARK(BM_MinuteRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chart_paint_bench
