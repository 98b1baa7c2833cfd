/*
 * Stacks head, period tabs and a chart area in one column and keeps them in step with the
 * controller. A tab click goes to the controller; its rebuilds come back through the frame
 * coalescer to refresh(), which reads the head texts, the chosen tab and the chart input again.
 * The area holds an empty page and two charts, and one of the three is in front at a time.
 */
#include "pages/trade/pc/trade_chart_pane.h"

#include "common/theme_colors.h"
#include "kline_chart/pc/jw_k_line_chart.h"
#include "kline_chart/pc/jw_minute_line_chart.h"
#include "pages/main/frame_coalescer.h"
#include "pages/stock/stock_chart_pipeline.h"
#include "pages/trade/pc/trade_chart_head.h"
#include "pages/trade/pc/trade_logic.h"
#include "pages/trade/pc/trade_page_metrics.h"
#include "pages/trade/pc/trade_tabs.h"

#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int kPeriodTop = 6;

// The trade page's chart sizes: panes 350 / 80 / 100, prices padded by 0.13.
JWKLineChartOptions tradeCandleOptions(bool resetScroll) {
  JWKLineChartOptions options;
  options.mainHeight = 350;
  options.volHeight = 80;
  options.indexHeight = 100;
  options.paddingRatio = 0.13;
  options.resetScroll = resetScroll;
  return options;  // no load-more
}

JWMinuteLineChartOptions tradeTimeSharingOptions() {
  JWMinuteLineChartOptions options;
  options.volHeight = 80;
  options.rsiHeight = 100;
  options.paddingRatio = 0.13;
  options.showChange = false;
  return options;
}

}  // namespace

TradeChartPane::TradeChartPane(TradeLogic* logic, QWidget* parent) : QWidget(parent), logic_(logic) {
  setObjectName(QStringLiteral("tradeChartPane"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  head_ = new TradeChartHead(this);
  column->addWidget(head_);
  column->addSpacing(kPeriodTop);
  tabs_ = new QDTabBar(
      TradeTabs::options(logic->state()->kChartType, logic->state()->kChartSelectedType, kTabWidth, kTabHeight,
                         QDLogic::forward(logic, [](TradeLogic* l, int i) { l->changeKChartType(i); }), kTabRadius),
      this);
  column->addWidget(tabs_);
  // Never narrower than its period tabs (each of a fixed width): in a narrower
  // window the page scrolls, where the tabs' own scroll bar covered them.
  setMinimumWidth(tabs_->sizeHint().width());
  area_ = new QStackedWidget(this);
  area_->setObjectName(QStringLiteral("tradeChartArea"));
  // Without chart input the area stays empty.
  empty_ = new QWidget(area_);
  area_->addWidget(empty_);
  timeSharing_ = new JWMinuteLineChart(area_);
  timeSharing_->setObjectName(QStringLiteral("tradeTimeSharingChart"));
  area_->addWidget(timeSharing_);
  candles_ = new JWKLineChart(area_);
  candles_->setObjectName(QStringLiteral("tradeCandleChart"));
  area_->addWidget(candles_);
  column->addWidget(area_, 1);
  frames_ = new FrameCoalescer(
      logic, QString(), [this] { refresh(); }, this);
  // Fills the pane at once, without waiting for the first rebuild.
  refresh();
}

void TradeChartPane::refresh() {
  // Null once the controller is destroyed; the pane then keeps what it last showed.
  if (!logic_) return;
  head_->setTexts(logic_->headTexts());
  tabs_->setSelectedIndex(logic_->state()->kChartSelectedType);
  refreshChart();
}

// Index 0 is time-sharing, every other index a candle chart. refresh() tests logic_ first; a
// direct caller has to be sure that the controller is alive.
void TradeChartPane::refreshChart() {
  const StockChartPipeline* chart = logic_->chart();
  if (logic_->state()->kChartSelectedType == 0) {
    if (chart->minuteParam()) {
      // The input goes in before the chart comes to the front, so a switch does not bring up the
      // earlier input.
      timeSharing_->setParam(*chart->minuteParam(), tradeTimeSharingOptions());
      area_->setCurrentWidget(timeSharing_);
      return;
    }
  } else if (chart->klineParam()) {
    candles_->setParam(*chart->klineParam(), tradeCandleOptions(chart->resetScroll()));
    area_->setCurrentWidget(candles_);
    return;
  }
  // Reached when the chosen period has no input, even if the other kind of chart has: a chart of
  // the wrong period is not left standing.
  area_->setCurrentWidget(empty_);
}

QWidget* TradeChartPane::shownChart() const {
  return area_->currentWidget() == empty_ ? nullptr : area_->currentWidget();
}

void TradeChartPane::restyle() {
  head_->restyle();
  TradeTabs::restyle(tabs_);
  update();
}

void TradeChartPane::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The rule starts right under the head, at y = 32, where 6 pixels are kept free above the tabs.
  painter.fillRect(QRectF(0, TradeChartHead::kHeight, width(), TradePageMetrics::kThinRule),
                   ThemeColors::current().divider);
}
