/*
 * Builds the widget tree once in the constructor and afterwards only feeds it new values. The
 * controller changes its state and announces an update, frames_ gathers such updates, and
 * refresh() carries the state into the heads, tabs, charts and quote panel. Input goes the other
 * way, through QDLogic::forward callbacks that call the controller. The last theme and locale are
 * remembered, so restyling and retranslation run only when they change.
 */
#include "pages/stock/stock_page.h"

#include "common/theme_colors.h"
#include "kline_chart/pc/jw_k_line_chart.h"
#include "kline_chart/pc/jw_minute_line_chart.h"
#include "pages/main/frame_coalescer.h"
#include "pages/market/get_fixed.h"
#include "pages/optional/optional_list_view.h"
#include "pages/stock/qd_stock_detail_view.h"
#include "pages/stock/qd_stock_handicap_view.h"
#include "pages/stock/stock_heads.h"
#include "router/controller_registry.h"
#include "utils/translation/texts.h"
#include "widgets/controls/qd_tab_bar.h"
#include "widgets/controls/wrapping_row.h"
#include "widgets/market/qd_stock_gear_market.h"
#include "widgets/style/plain_styles.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr double kChartPadding = 0.08;

QWidget* rule(QWidget* parent, bool vertical) {
  auto* w = new QWidget(parent);
  if (vertical)
    w->setFixedWidth(1);
  else
    w->setFixedHeight(1);
  // The line gets its colour from the style sheet that refresh() sets, so a new rule must be added
  // to rules_ or handled there like panelDivider_.
  w->setAttribute(Qt::WA_StyledBackground);
  return w;
}

}  // namespace

StockPage::StockPage(QWidget* parent, StockLogic* logic) : QWidget(parent) {
  setObjectName(QStringLiteral("StockPage"));
  logic_ = ControllerRegistry::put(logic ? logic : new StockLogic());
  // The state belongs to the controller and state_ is a plain pointer into it, which is why
  // refresh() tests logic_ before it reads any state.
  state_ = logic_->state();
  StockLogic* l = logic_;

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  side_ = new OptionalListView(
      sideWidth(), QDLogic::forward(l, [](StockLogic* c, const StockRef& s) { c->onSideListTap(s); }), {}, this);
  side_->setObjectName(QStringLiteral("stockSideList"));
  row->addWidget(side_);

  // The quote panel goes under the chart where the window is too narrow for
  // both beside the side list (1024 px): the page scrolls down, not sideways.
  auto* parts = new WrappingRow(0, this);
  parts->setObjectName(QStringLiteral("stockParts"));
  auto* chartBox = new QWidget(parts);
  chartBox->setMinimumHeight(kChartLeastHeight);
  chartColumn_ = new QVBoxLayout(chartBox);
  chartColumn_->setContentsMargins(0, 0, 0, 0);
  chartColumn_->setSpacing(0);
  StockChartHead::Actions actions;
  actions.leftPanel = QDLogic::forward(l, [](StockLogic* c) { c->showOptionalListBtnClick(); });
  actions.order = QDLogic::forward(l, [](StockLogic* c) { c->onOrderTap(); });
  actions.optional = QDLogic::forward(l, [](StockLogic* c) { c->onOptionalTap(); });
  actions.fullScreen = QDLogic::forward(l, [](StockLogic* c) { c->fullScreenBtnClick(); });
  actions.rightPanel = QDLogic::forward(l, [](StockLogic* c) { c->showStockDetailBtnClick(); });
  head_ = new StockChartHead(std::move(actions), chartBox);
  chartColumn_->addWidget(head_);
  rules_ << rule(chartBox, false);
  chartColumn_->addWidget(rules_.last());
  // Must stay between the head's rule and the stack: the first call appends the tab bar to
  // chartColumn_, so its place in the column follows from the order of these calls.
  buildTabs();

  stack_ = new QStackedWidget(chartBox);
  emptyChart_ = new QWidget(stack_);
  kline_ = new JWKLineChart(stack_);
  kline_->setObjectName(QStringLiteral("stockKLineChart"));
  minute_ = new JWMinuteLineChart(stack_);
  minute_->setObjectName(QStringLiteral("stockMinuteChart"));
  stack_->addWidget(emptyChart_);
  stack_->addWidget(kline_);
  stack_->addWidget(minute_);
  chartColumn_->addWidget(stack_, 1);
  parts->addWidget(chartBox, 1);

  panelDivider_ = rule(parts, true);
  parts->addWidget(panelDivider_);
  panel_ = new QWidget(parts);
  panel_->setObjectName(QStringLiteral("stockQuotePanel"));
  panel_->setFixedWidth(kPanelWidth);
  auto* panelColumn = new QVBoxLayout(panel_);
  panelColumn->setContentsMargins(0, 0, 0, 0);
  panelColumn->setSpacing(0);
  quoteHead_ = new StockQuoteHead(panel_);
  panelColumn->addWidget(quoteHead_);
  rules_ << rule(panel_, false);
  panelColumn->addWidget(rules_.last());
  handicap_ = new QDStockHandicapView(panel_);
  panelColumn->addWidget(handicap_);
  book_ = new QDStockGearMarket(GearBook(), panel_);
  book_->setFixedSize(QDStockGearMarket::kWidth, QDStockGearMarket::kHeight);
  panelColumn->addWidget(book_);
  ticks_ = new QDStockDetailView(panel_);
  panelColumn->addWidget(ticks_, 1);
  parts->addWidget(panel_);
  row->addWidget(parts, 1);

  frames_ = new FrameCoalescer(
      l, QString(), [this] { refresh(); }, this);
  connect(l, &StockLogic::focusRequested, this, [this] { side_->setFocus(Qt::OtherFocusReason); });
  // Fills the widgets at once instead of waiting for a frame, and gives the rules their first
  // colour, as ruleTheme_ is still null.
  refresh();
}

StockPage::~StockPage() = default;

int StockPage::sideWidth() const {
  const QWidget* w = window();
  // A page without a parent is its own window and uses its own width. A 1920 px window gives 384;
  // one of 1024 px is counted as 1366 and gives 273, the fraction being cut off.
  const int windowWidth = w && w != this ? w->width() : width();
  return qMax(1, static_cast<int>(qMax(windowWidth, kSideShareOfAtLeast) * kSideShare));
}

namespace {

QDTabBarOptions stockTabColors() {
  const ThemeColors& colors = ThemeColors::current();
  QDTabBarOptions options;
  options.textColor = colors.textSecondary;
  options.selectedTextColor = colors.textPrimary;
  options.backgroundColor = colors.background;
  options.selectedBackgroundColor = colors.tabSelected;
  options.dividerColor = colors.divider;
  return options;
}

}  // namespace

void StockPage::buildTabs() {
  const ThemeColors* theme = &ThemeColors::current();
  // Themes are told apart by the address of their colour table. On the first call there is no bar
  // yet, and the colours go in through the options below.
  if (tabs_ && theme != tabTheme_) tabs_->setColors(stockTabColors());
  tabTheme_ = theme;
  if (tabs_) {
    tabs_->setTitles(state_->kChartType, kTabWidth);
    return;
  }
  QDTabBarOptions options = stockTabColors();
  options.titles = state_->kChartType;
  options.itemWidth = kTabWidth;
  options.height = kTabHeight;
  options.selectedIndex = state_->kChartSelectedType();
  options.onTap = QDLogic::forward(logic_.data(), [](StockLogic* c, int i) { c->onTabTap(i); });
  auto* bar = new QDTabBar(options);
  bar->setObjectName(QStringLiteral("stockChartTabs"));
  bar->setFixedHeight(kTabHeight);
  // Never narrower than its tabs (each of a fixed width): its own scroll bar
  // would cover them. The chart column gets at least this much.
  bar->setMinimumWidth(bar->sizeHint().width());
  // The page's ground shows to the right of the last tab.
  bar->viewport()->setAutoFillBackground(false);
  bar->setStyleSheet(PlainStyles::transparent("QScrollArea"));
  chartColumn_->addWidget(bar);
  tabs_ = bar;
}

void StockPage::refresh() {
  if (!logic_) return;
  const StockState& s = *state_;
  const StockInfo* stock = s.stockInfo ? &*s.stockInfo : nullptr;
  const int fixed = stock ? getFixed(stock->innerCode) : 2;

  const bool full = s.fullScreenBtn.isSelected;
  // Full screen overrides both panel flags, so the side list and the quote panel stay hidden as
  // long as it is on.
  side_->setVisible(s.showOptionalListBtn.isSelected && !full);
  panel_->setVisible(s.showStockDetailBtn.isSelected && !full);
  // isVisibleTo() asks whether the panel would show if the page did. isVisible() would be false
  // while the page itself is hidden, and the divider would then be hidden beside an open panel.
  panelDivider_->setVisible(panel_->isVisibleTo(this));

  const ThemeColors& colors = ThemeColors::current();
  if (&colors != ruleTheme_) {
    ruleTheme_ = &colors;
    for (QWidget* r : rules_ + QList<QWidget*>{panelDivider_}) r->setStyleSheet(PlainStyles::fill(colors.divider));
    // paintEvent() fills the ground with the theme's background, so a theme change needs a repaint
    // of the page itself besides the new rule colours.
    update();
  }

  if (locale_ != Texts::localeName()) {
    locale_ = Texts::localeName();
    ticks_->retranslate();
  }
  head_->refresh(s, fixed);
  buildTabs();
  // Set after buildTabs(), so that the index refers to the new titles when a stock replaces an
  // index or the reverse.
  tabs_->setSelectedIndex(s.kChartSelectedType());
  refreshCharts();

  quoteHead_->refresh(stock, fixed);
  handicap_->setStock(stock, fixed);
  // Starts empty on each redraw: without a security the empty book replaces the prices and
  // quantities shown before.
  GearBook book;
  book.decimalDigits = fixed;
  if (stock) {
    book.preClosePrice = stock->preClosingPrice;
    book.sellPrices = stock->askPrices;
    book.buyPrices = stock->bidPrices;
    for (qint64 q : stock->askQtys) book.sellQuantities << static_cast<double>(q);
    for (qint64 q : stock->bidQtys) book.buyQuantities << static_cast<double>(q);
  }
  book_->setBook(book);
  // The list is passed by pointer and stays in the state. The generation and the running count go
  // with it because its size alone shows no change once the cap is reached.
  ticks_->setTicks(&s.tickList, s.tickListGeneration, s.ticksPushed, fixed, stock ? stock->preClosingPrice : 0);
}

void StockPage::refreshCharts() {
  const StockChartPipeline& chart = *state_->chart;
  if (chart.selectedTab() != 0) {
    if (!chart.klineParam()) {
      // A chart that shows up again starts at the newest candles.
      scrollToNewest_ = true;
      stack_->setCurrentWidget(emptyChart_);
      return;
    }
    JWKLineChartOptions options;
    options.mainHeight = 350;
    options.volHeight = 120;
    options.indexHeight = 150;
    options.paddingRatio = kChartPadding;
    // Without candles scrollToNewest_ becomes true, so the first parameters after that reset the
    // scroll. It is then cleared, and later redraws, such as those for live quotes, reset only
    // when the pipeline asks, which leaves a dragged chart where it is.
    options.resetScroll = chart.resetScroll() || scrollToNewest_;
    options.onLoadMore = QDLogic::forward(logic_.data(), [](StockLogic* c) { c->onLoadMore(); });
    scrollToNewest_ = false;
    kline_->setParam(*chart.klineParam(), options);
    stack_->setCurrentWidget(kline_);
    return;
  }
  if (!chart.minuteParam()) {
    stack_->setCurrentWidget(emptyChart_);
    return;
  }
  JWMinuteLineChartOptions options;
  options.volHeight = 120;
  options.rsiHeight = 150;
  options.paddingRatio = kChartPadding;
  options.showChange = true;
  // The parameters go in before the chart is brought to the front, so it does not appear with
  // those of its previous use.
  minute_->setParam(*chart.minuteParam(), options);
  stack_->setCurrentWidget(minute_);
}

void StockPage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), ThemeColors::current().background);
}

void StockPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The width follows the window, so the value taken in the constructor, before the final size was
  // known, is corrected here.
  side_->setFixedWidth(sideWidth());
}
