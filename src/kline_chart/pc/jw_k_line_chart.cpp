/*
 * Stacks the candle, volume and indicator panes and keeps them in step through one shared state.
 * Pane signals change state_, then refresh finds the candle under the pointer, updates the
 * information box and asks all three panes to repaint. Each repaint builds a fresh painter from
 * paneInput, so the panes hold no values that could go stale. New data enters through setParam,
 * and theme or language changes through restyle.
 */
#include "kline_chart/pc/jw_k_line_chart.h"

#include <QVBoxLayout>

#include "kline_chart/pc/candle_info_view.h"
#include "kline_chart/pc/chart_pane.h"
#include "kline_chart/pc/chart_style.h"
#include "kline_chart/pc/jw_k_line_index_painter.h"
#include "kline_chart/pc/jw_k_line_painter.h"
#include "kline_chart/pc/jw_k_line_vol_painter.h"
#include "utils/eventbus/display_changes.h"
#include "utils/eventbus/event_bus.h"
#include "utils/translation/text_locale_notifier.h"
#include "utils/translation/texts.h"

namespace {

constexpr int kInfoTop = 30;
constexpr int kInfoNearSide = 10;  // box this far from the left edge
constexpr int kInfoFarSide = 60;   // or this far from the right edge

}  // namespace

JWKLineChart::JWKLineChart(QWidget* parent) : QWidget(parent), style_(&ChartStyle::current()) {
  // The panes are children of this widget and go with it, so the captured pointer stays valid for
  // their paints.
  candlePane_ = new ChartPane([this](QPainter& p, QSizeF s) { JWKLinePainter(paneInput()).paint(p, s); }, this);
  volumePane_ = new ChartPane([this](QPainter& p, QSizeF s) { JWKLineVolPainter(paneInput()).paint(p, s); }, this);
  indexPane_ = new ChartPane(
      [this](QPainter& p, QSizeF s) { JWKLineIndexPainter(paneInput(), state_.indexType()).paint(p, s); }, this);
  volumePane_->acceptPinch();
  indexPane_->acceptPinch();
  // As a child of the candle pane, the box has its geometry in that pane's coordinates, which
  // paneInput passes on unchanged.
  info_ = new CandleInfoView(candlePane_);
  info_->hide();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The candle pane alone stretches and takes the height that the two fixed panes leave.
  column->addWidget(candlePane_, 1);
  column->addWidget(volumePane_);
  column->addWidget(indexPane_);
  volumePane_->setFixedHeight(static_cast<int>(options_.volHeight));
  indexPane_->setFixedHeight(static_cast<int>(options_.indexHeight));

  connectPane(candlePane_, true);
  connectPane(volumePane_, false);
  connectPane(indexPane_, false);
  connect(candlePane_, &ChartPane::wheelTurned, this, [this](double deltaY) {
    // The state tells whether the turn changed anything, which saves a repaint when it did not.
    if (state_.wheel(deltaY)) refresh();
  });
  for (ChartPane* pane : {volumePane_, indexPane_}) {
    connect(pane, &ChartPane::pinchStarted, this, [this] { state_.pinchStart(); });
    connect(pane, &ChartPane::pinchChanged, this, [this](double factor) {
      if (state_.pinchUpdate(factor)) refresh();
    });
    connect(pane, &ChartPane::pinchEnded, this, [this] { state_.pinchEnd(); });
  }
  connect(indexPane_, &ChartPane::tapped, this, [this] {
    state_.nextIndicator();
    refresh();
  });

  DisplayChanges::onTheme(this, [this] { restyle(); });
  // A language change needs the same steps as a theme change, because the box's rows store
  // translated labels that refresh builds again.
  connect(Texts::notifier(), &TextLocaleNotifier::localeChanged, this, [this] { restyle(); });
}

JWKLineChart::~JWKLineChart() = default;

QSize JWKLineChart::sizeHint() const {
  const double height = options_.mainHeight + options_.volHeight + options_.indexHeight;
  return {static_cast<int>(windowWidth()), static_cast<int>(height)};
}

void JWKLineChart::setParam(const KLineChartParamInfo& param, const JWKLineChartOptions& options) {
  param_ = param;
  options_ = options;
  volumePane_->setFixedHeight(static_cast<int>(options_.volHeight));
  indexPane_->setFixedHeight(static_cast<int>(options_.indexHeight));
  // The state takes the new length and options before refresh runs, so the hover search works on
  // the current list.
  state_.update(static_cast<int>(param_.list.size()), options_.width, options_.resetScroll, windowWidth());
  updateGeometry();
  refresh();
}

KLinePaneInput JWKLineChart::paneInput() const {
  KLinePaneInput in;
  // The input points at the chart's own list rather than copying it, so it must not be kept beyond
  // the paint.
  in.list = &param_.list;
  in.style = style_;
  in.showCross = state_.showCross;
  in.decimals = param_.decimals;
  in.chartType = param_.chartType;
  in.scale = state_.scale;
  in.scrollX = state_.scrollX;
  in.hoverX = state_.hoverX;
  in.paddingRatio = options_.paddingRatio;
  // isHidden tells only whether the box itself was hidden; isVisible would also be false while a
  // parent is not shown yet.
  if (!info_->isHidden()) in.infoBox = QRectF(info_->geometry());
  return in;
}

double JWKLineChart::windowWidth() const { return window()->width(); }

void JWKLineChart::connectPane(ChartPane* pane, bool candlePane) {
  connect(pane, &ChartPane::entered, this, [this, candlePane](double x) {
    if (candlePane) {
      state_.enterCandlePane(x, width());
    } else {
      state_.enterLowerPane(x);
    }
    refresh();
  });
  connect(pane, &ChartPane::moved, this, [this, candlePane](double x) {
    if (candlePane) {
      state_.hoverCandlePane(x);
    } else {
      state_.hoverLowerPane(x);
    }
    refresh();
  });
  connect(pane, &ChartPane::left, this, [this] {
    state_.leave();
    refresh();
  });
  connect(pane, &ChartPane::dragStarted, this, [this, candlePane] {
    state_.dragStart();
    // Only the candle pane passes on its width at the start of a drag, as it does on entering.
    if (candlePane) state_.measure(width());
  });
  connect(pane, &ChartPane::dragMoved, this, [this](double dx) { onDrag(dx); });
  connect(pane, &ChartPane::dragEnded, this, [this] { state_.dragEnd(); });
}

void JWKLineChart::onDrag(double dx) {
  // Read before dragUpdate, which works on the same state, so the answer describes the moment
  // before this movement.
  const bool wasIgnored = state_.isScale || state_.maxScroll < 0;
  const bool loadMore = state_.dragUpdate(dx, static_cast<bool>(options_.onLoadMore));
  if (wasIgnored) return;
  // The host may answer at once with a new list: repaint first.
  refresh();
  if (loadMore) options_.onLoadMore();
}

void JWKLineChart::restyle() {
  // The pointer must change first, since refresh passes this style to the box.
  style_ = &ChartStyle::current();
  refresh();
}

void JWKLineChart::refresh() {
  if (state_.showCross) state_.locateHoverCandle(param_.list, candlePane_->width());
  // showCross is read again because the search above runs on the same state; if it ends the
  // cross-hair, the box is hidden.
  if (state_.showCross) {
    info_->setCandle(state_.hoverCandle, param_.decimals, state_.hoverPreClose, *style_);
    // The box stands on the side away from the pointer. In a pane and chart 800 wide, a pointer at
    // 500 puts it at x 10, and one at 300 puts it at 800 - 60 - 112 = 628.
    const bool leftSide = state_.hoverX > state_.chartWidth / 2;
    const int x = leftSide ? kInfoNearSide : candlePane_->width() - kInfoFarSide - CandleInfoView::kWidth;
    info_->move(x, kInfoTop);
    info_->setVisible(!param_.list.isEmpty());
  } else {
    info_->hide();
  }
  // update only schedules a paint and Qt merges repeated requests, so calling refresh for each
  // mouse move stays cheap.
  candlePane_->update();
  volumePane_->update();
  indexPane_->update();
}
