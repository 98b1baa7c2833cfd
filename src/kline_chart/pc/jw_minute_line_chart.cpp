/*
 * Stacks the price, volume and RSI panes in one column and repaints all three on every pointer
 * signal, new parameter, theme change or language change. A pointer signal from one pane goes into
 * the single MinuteChartState, which is why the cross-hair appears in all panes at once. Each
 * paint callback then builds a fresh MinutePaneInput from that state and gives it to a painter
 * that lives for that paint alone.
 */
#include "kline_chart/pc/jw_minute_line_chart.h"

#include <QVBoxLayout>

#include "kline_chart/pc/chart_pane.h"
#include "kline_chart/pc/chart_style.h"
#include "kline_chart/pc/jw_minute_line_painter.h"
#include "kline_chart/pc/jw_rsi_painter.h"
#include "kline_chart/pc/jw_vol_painter.h"
#include "kline_chart/pc/minute_pane_input.h"
#include "utils/eventbus/display_changes.h"
#include "utils/eventbus/event_bus.h"
#include "utils/translation/text_locale_notifier.h"
#include "utils/translation/texts.h"

namespace {

// Only feeds sizeHint: with the default options the hint is 350 + 120 + 150 = 620 high.
constexpr int kNominalPriceHeight = 350;

}  // namespace

JWMinuteLineChart::JWMinuteLineChart(QWidget* parent) : QWidget(parent), style_(&ChartStyle::current()) {
  pricePane_ = new ChartPane([this](QPainter& p, QSizeF s) { JWMinuteLinePainter(paneInput()).paint(p, s); }, this);
  volumePane_ = new ChartPane([this](QPainter& p, QSizeF s) { JWVolPainter(paneInput()).paint(p, s); }, this);
  rsiPane_ = new ChartPane([this](QPainter& p, QSizeF s) { JWRSIPainter(paneInput()).paint(p, s); }, this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The only pane with a stretch factor, so it takes the height the two fixed panes leave.
  column->addWidget(pricePane_, 1);
  column->addWidget(volumePane_);
  column->addWidget(rsiPane_);
  volumePane_->setFixedHeight(static_cast<int>(options_.volHeight));
  rsiPane_->setFixedHeight(static_cast<int>(options_.rsiHeight));
  for (ChartPane* pane : {pricePane_, volumePane_, rsiPane_}) connectPane(pane);

  // style_ is a cached pointer, so it has to be fetched again before the repaint.
  const auto restyle = [this] {
    style_ = &ChartStyle::current();
    refresh();
  };
  DisplayChanges::onTheme(this, [restyle] { restyle(); });
  connect(Texts::notifier(), &TextLocaleNotifier::localeChanged, this, restyle);
}

JWMinuteLineChart::~JWMinuteLineChart() = default;

QSize JWMinuteLineChart::sizeHint() const {
  return {window()->width(), static_cast<int>(kNominalPriceHeight + options_.volHeight + options_.rsiHeight)};
}

void JWMinuteLineChart::setParam(const MinuteChartParamInfo& param, const JWMinuteLineChartOptions& options) {
  options_ = options;
  volumePane_->setFixedHeight(static_cast<int>(options_.volHeight));
  rsiPane_->setFixedHeight(static_cast<int>(options_.rsiHeight));
  state_.setParam(param, options_.paddingRatio);
  refresh();
}

// The input points into state_, so it must not outlive the paint. Not const because range() may
// compute the scale on first use after setParam.
MinutePaneInput JWMinuteLineChart::paneInput() {
  MinutePaneInput in;
  in.param = &state_.param();
  in.pointSlots = &state_.pointSlots();
  in.range = &state_.range();
  in.style = style_;
  in.showCross = state_.showCross;
  in.showChange = options_.showChange;
  in.hoverX = state_.hoverX;
  return in;
}

void JWMinuteLineChart::connectPane(ChartPane* pane) {
  connect(pane, &ChartPane::entered, this, [this](double x) {
    state_.enter(x);
    refresh();
  });
  connect(pane, &ChartPane::moved, this, [this](double x) {
    state_.move(x, window()->width());
    refresh();
  });
  connect(pane, &ChartPane::left, this, [this] {
    state_.leave();
    refresh();
  });
}

void JWMinuteLineChart::refresh() {
  pricePane_->update();
  volumePane_->update();
  rsiPane_->update();
}
