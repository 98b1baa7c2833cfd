/*
 * Assembles the trading page: top tabs, a left column with the side list and the account, and a
 * stack with the stock, option and, where there is a third title, receipt pages. Construction
 * waits for the first show. From then on taps go to TradeLogic, which changes the shared state;
 * its page controllers switch the stacks, and its updates run the refresh methods, which copy the
 * state into the widgets. A single chart moves between the stock and option tabs, and stock list
 * pages are kept for reuse when their tabs go.
 */
#include "pages/trade/pc/trade_page.h"

#include "pages/main/frame_coalescer.h"
#include "pages/optional/optional_list_view.h"
#include "pages/trade/pc/trade_account/trade_account_page.h"
#include "pages/trade/pc/trade_chart_pane.h"
#include "pages/trade/pc/trade_options/option_enquiry/option_enquiry_page.h"
#include "pages/trade/pc/trade_options/option_history/option_history_page.h"
#include "pages/trade/pc/trade_options/option_order/option_order_list_page.h"
#include "pages/trade/pc/trade_options/option_query/option_query_page.h"
#include "pages/trade/pc/trade_options/option_trade/option_trade_page.h"
#include "pages/trade/pc/trade_page_parts.h"
#include "pages/trade/pc/trade_receipt/receipt_home/receipt_home_page.h"
#include "pages/trade/pc/trade_stock/list_table/trade_list_metrics.h"
#include "pages/trade/pc/trade_stock/trade_algorithm/trade_algorithm_page.h"
#include "pages/trade/pc/trade_stock/trade_history/trade_history_page.h"
#include "pages/trade/pc/trade_stock/trade_order_list/trade_order_list_page.h"
#include "pages/trade/pc/trade_stock/trade_pool/trade_pool_page.h"
#include "pages/trade/pc/trade_stock/trade_position/trade_position_page.h"
#include "pages/trade/pc/trade_stock/trade_stock_page.h"
#include "pages/trade/pc/trade_tabs.h"
#include "router/controller_registry.h"
#include "utils/eventbus/display_changes.h"
#include "widgets/controls/shown_page_stack.h"
#include "widgets/controls/wrapping_row.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

TradePage::TradePage(QWidget* parent, TradeLogic* logic) : QWidget(parent) {
  setObjectName(QStringLiteral("TradePage"));
  // The page works with the controller the registry returns, and a new one is made only if none
  // was passed in.
  logic_ = ControllerRegistry::put(logic ? logic : new TradeLogic());
  state_ = logic_->state();
  // Remembered because most child pages are made later, when another owner may be current;
  // ensureBuilt and makeListPage put it back in force.
  owner_ = ControllerRegistry::owner();
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
}

void TradePage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  ensureBuilt();
}

// Before the first show there is no left column to size, so earlier resizes are ignored;
// ensureBuilt reads the window's width itself.
void TradePage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (built_) sizeLeftColumn();
}

void TradePage::ensureBuilt() {
  // Runs on each show, so the flag keeps the second and later shows from building again.
  if (built_ || !logic_) return;
  built_ = true;
  // Controllers made with the pages leave with the route, as if built with the page.
  ControllerRegistry::OwnerScope scope(owner_);
  TradeLogic* logic = logic_;
  // The lower limit of 2 keeps the tab width, half of this less one, from going below 0. A window
  // narrower than kLeftShareOfAtLeast is counted as that wide. sizeLeftColumn repeats this
  // formula, and the two must stay the same.
  leftWidth_ = qMax(2, int(std::max(window()->width(), kLeftShareOfAtLeast) * kLeftShare));

  topTabs_ =
      new QDTabBar(TradeTabs::options(state_->topTitles, state_->topSelectedType, leftWidth_ / 2 - 1, kTopTabHeight,
                                      QDLogic::forward(logic, [](TradeLogic* l, int i) { l->changeTopType(i); })),
                   this);
  topTabs_->setObjectName(QStringLiteral("tradeTopTabs"));
  column_->addWidget(topTabs_);
  column_->addWidget(new TradeRule(Qt::Horizontal, this));

  auto* body = new QHBoxLayout();
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(0);
  left_ = new QWidget(this);
  left_->setObjectName(QStringLiteral("tradeLeftColumn"));
  left_->setFixedWidth(leftWidth_);
  auto* leftColumn = new QVBoxLayout(left_);
  leftColumn->setContentsMargins(0, 0, 0, 0);
  leftColumn->setSpacing(0);
  side_ = new OptionalListView(
      leftWidth_, QDLogic::forward(logic, [](TradeLogic* l, const StockRef& row) { l->onSideListClick(row); }),
      QDLogic::forward(logic, [](TradeLogic* l, const StockRef& row) { l->onSideListDoubleClick(row); }), left_);
  leftColumn->addWidget(side_, 1);
  account_ = new TradeAccountPage(left_);
  account_->setFixedWidth(leftWidth_ - 1);
  leftColumn->addWidget(account_);
  body->addWidget(left_);
  topPages_ = new ShownPageStack(this);
  // The order fixes the stack's indexes: stock is 0, option 1 and receipt 2. placeChart relies on
  // 1 meaning the option tab, and the page controller's numbers are used as indexes directly.
  topPages_->addWidget(buildStockTab());
  topPages_->addWidget(buildOptionTab());
  if (state_->topTitles.size() > 2) topPages_->addWidget(new ReceiptHomePage(topPages_));
  body->addWidget(topPages_, 1);
  column_->addLayout(body, 1);

  // These connections need the stacks to exist, so they come after both tabs are built.
  connect(state_->topPageController.get(), &PageController::pageChanged, topPages_, &QStackedWidget::setCurrentIndex);
  connect(state_->pageController.get(), &PageController::pageChanged, lists_, &QStackedWidget::setCurrentIndex);
  connect(state_->optionPageController.get(), &PageController::pageChanged, optionPages_,
          &QStackedWidget::setCurrentIndex);
  connect(logic, &TradeLogic::focusSideListRequested, this, [this] { side_->rows()->setFocus(Qt::OtherFocusReason); });
  // Each of the three update ids has its own refresh, so a change of the list tabs or of the
  // expansion does not run the others.
  new FrameCoalescer(
      logic, QString(), [this] { refresh(); }, this);
  new FrameCoalescer(
      logic, TradeLogic::kListTabs, [this] { refreshLists(); }, this);
  new FrameCoalescer(
      logic, TradeLogic::kExpand, [this] { refreshExpand(); }, this);
  // Set up last among the connections, when the bars, chart and pages that restyle touches have
  // been created.
  DisplayChanges::onThemeOrLanguage(this, [this] { restyle(); });

  // The connections above report only later page changes, so the state's present page is applied
  // once by hand. The three refreshes do the same for the rest; refreshLists also creates the
  // first list pages, as the stock tab leaves its stack empty.
  topPages_->setCurrentIndex(state_->topPageController->page());
  refreshLists();
  refreshExpand();
  refresh();
}

// Builds the order form with the chart beside it, and the list tabs below. The list stack stays
// empty here because its pages depend on the state's current tabs; refreshLists fills it.
QWidget* TradePage::buildStockTab() {
  auto* tab = new QWidget(topPages_);
  tab->setObjectName(QStringLiteral("tradeStockTab"));
  auto* column = new QVBoxLayout(tab);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The chart goes under the order form where the window is too narrow for
  // both (1024 px): the page scrolls down, not sideways.
  auto* row = new WrappingRow(kOrderAreaHeight, tab);
  orderArea_ = row;
  orderArea_->setObjectName(QStringLiteral("tradeOrderArea"));
  stockPage_ = new TradeStockPage();
  orderPane_ = new TradeTitledPane(QStringLiteral("下单交易"), stockPage_, orderArea_);
  row->addWidget(orderPane_);
  // The chart gets a layout of its own, so placeChart can take it out and put it back without
  // disturbing the order pane's place in the row.
  stockChartSlot_ = new QHBoxLayout();
  stockChartSlot_->setContentsMargins(0, 0, 0, 0);
  chart_ = new TradeChartPane(logic_, orderArea_);
  stockChartSlot_->addWidget(chart_);
  row->addLayout(stockChartSlot_, 1);
  column->addWidget(orderArea_);
  orderRule_ = new TradeRule(Qt::Horizontal, tab);
  column->addWidget(orderRule_);
  column->addWidget(buildListRow(&listTabs_, &expand_, tab));
  listTabs_->setObjectName(QStringLiteral("tradeListTabs"));
  connect(expand_, &QAbstractButton::clicked, logic_,
          QDLogic::forward(logic_.data(), [](TradeLogic* l) { l->changeTradeTypeList(); }));
  column->addWidget(new TradeRule(Qt::Horizontal, tab));
  lists_ = listStack(tab);
  lists_->setObjectName(QStringLiteral("tradeListPages"));
  column->addWidget(lists_, 1);
  // A parent that is never shown, for list pages whose tabs are gone: they stay hidden but keep
  // their contents, and are deleted with the tab at the latest.
  keptLists_ = new QWidget(tab);
  keptLists_->hide();
  return tab;
}

// Mirrors the stock tab with the enquiry form in place of the order form. Its chart slot starts
// empty, as the chart begins on the stock tab, and its list pages are all created at once and stay
// for the page's lifetime.
QWidget* TradePage::buildOptionTab() {
  auto* tab = new QWidget(topPages_);
  tab->setObjectName(QStringLiteral("tradeOptionTab"));
  auto* column = new QVBoxLayout(tab);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* row = new WrappingRow(kOrderAreaHeight, tab);
  enquiryArea_ = row;
  enquiryArea_->setObjectName(QStringLiteral("tradeEnquiryArea"));
  row->addWidget(new TradeTitledPane(QStringLiteral("询价"), new OptionEnquiryPage(owner_), enquiryArea_));
  optionChartSlot_ = new QHBoxLayout();
  optionChartSlot_->setContentsMargins(0, 0, 0, 0);
  row->addLayout(optionChartSlot_, 1);
  column->addWidget(enquiryArea_);
  enquiryRule_ = new TradeRule(Qt::Horizontal, tab);
  column->addWidget(enquiryRule_);
  column->addWidget(buildListRow(&optionTabs_, &optionExpand_, tab));
  optionTabs_->setObjectName(QStringLiteral("tradeOptionListTabs"));
  connect(optionExpand_, &QAbstractButton::clicked, logic_,
          QDLogic::forward(logic_.data(), [](TradeLogic* l) { l->changeOptionExpandOrder(); }));
  column->addWidget(new TradeRule(Qt::Horizontal, tab));
  optionPages_ = listStack(tab);
  optionPages_->setObjectName(QStringLiteral("tradeOptionListPages"));
  // Pages are added in the state's order, so a page's index equals its position in
  // optionListPages, which the option page controller counts by.
  for (OptionListKind kind : state_->optionListPages) {
    switch (kind) {
      case OptionListKind::Trade: optionPages_->addWidget(new OptionTradePage(optionPages_)); break;
      case OptionListKind::Query: optionPages_->addWidget(new OptionQueryPage(optionPages_)); break;
      case OptionListKind::OrderList: optionPages_->addWidget(new OptionOrderListPage(optionPages_)); break;
      case OptionListKind::History: optionPages_->addWidget(new OptionHistoryPage(optionPages_)); break;
    }
  }
  optionPages_->setCurrentIndex(state_->optionPageController->page());
  column->addWidget(optionPages_, 1);
  return tab;
}

QWidget* TradePage::buildListRow(QDTabBar** tabs, TradeExpandButton** expand, QWidget* parent) {
  auto* bar = new QWidget(parent);
  bar->setFixedHeight(kListTabHeight);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, kListRowTrailing, 0);
  row->setSpacing(0);
  // The address of the caller's member decides which row is built, so the stock row must be
  // requested with &listTabs_ itself; a pointer to a local variable would give the option titles
  // and handler.
  const bool stock = tabs == &listTabs_;
  const QStringList titles = stock ? state_->listTitles : state_->optionListTitles;
  const int selected = stock ? state_->listSelectedType : state_->optionSelectedType;
  // Both branches are wrapped in std::function because two different callable types have no common
  // type for the conditional operator.
  std::function<void(int)> onTap = stock
                                       ? std::function<void(int)>([this](int i) { changeListType(i); })
                                       : std::function<void(int)>(QDLogic::forward(
                                             logic_.data(), [](TradeLogic* l, int i) { l->changeOptionListType(i); }));
  QDTabBarOptions options = TradeTabs::options(titles, selected, kListTabWidth, kListTabHeight, std::move(onTap));
  // Five tabs of the full width do not fit beside the left column of a 1024 px
  // window: they narrow, never scroll under a bar across their titles.
  options.narrowsToFit = true;
  *tabs = new QDTabBar(std::move(options), bar);
  row->addWidget(*tabs);
  row->addStretch(1);
  row->addSpacing(kListRowTrailing);  // kept where the tabs narrow up to the expand button
  *expand = new TradeExpandButton(bar);
  row->addWidget(*expand, 0, Qt::AlignVCenter);
  return bar;
}

QStackedWidget* TradePage::listStack(QWidget* parent) {
  // Each list takes the room it needs while it shows: the history's filter
  // row does not widen the positions (the stack of top tabs follows the same rule).
  auto* stack = new ShownPageStack(parent);
  // The style's scroll bar thickness is part of the least height, so a horizontal bar does not
  // cover the last of the kLeastRows rows. The width of 0 sets no least width.
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, stack);
  stack->setLeast(QSize(0, TradeListMetrics::kBarHeight + TradeListMetrics::kHeaderHeight +
                               TradeListMetrics::kLeastRows * TradeListMetrics::kRowHeight + bar));
  return stack;
}

QWidget* TradePage::makeListPage(TradeListKind kind) {
  // A list page can be created long after ensureBuilt has returned, when a new tab appears, so the
  // owner has to be set again for the controllers made with it.
  ControllerRegistry::OwnerScope scope(owner_);
  QWidget* page = nullptr;
  switch (kind) {
    case TradeListKind::Position: page = TradePositionPage::create(lists_); break;
    case TradeListKind::OrderList: page = TradeOrderListPage::create(lists_); break;
    case TradeListKind::Algorithm: page = TradeAlgorithmPage::create(lists_); break;
    case TradeListKind::History: page = TradeHistoryPage::create(lists_); break;
    case TradeListKind::Pool: page = TradePoolPage::create(lists_); break;
  }
  // Remembered by kind, so refreshLists creates a page once and later finds the same one, with its
  // state, even after its tab was away.
  builtLists_.insert(int(kind), page);
  return page;
}

// Answers null both before the page is built and while the stack has no pages, so callers have one
// case to check.
QStackedWidget* TradePage::listPages() const { return lists_ && lists_->count() > 0 ? lists_ : nullptr; }

void TradePage::changeListType(int index) {
  QDLogic::forward(logic_.data(), [](TradeLogic* l, int i) { l->changeListType(i); })(index);
}

// Reads widgets made in ensureBuilt and must not run before it. The list tabs and the expansion
// have their own refreshes.
void TradePage::refresh() {
  topTabs_->setSelectedIndex(state_->topSelectedType);
  optionTabs_->setSelectedIndex(state_->optionSelectedType);
  placeChart();
}

void TradePage::refreshLists() {
  // Titles go in before the selection, since the index counts in the new set of titles.
  listTabs_->setTitles(state_->listTitles, kListTabWidth);
  listTabs_->setSelectedIndex(state_->listSelectedType);
  QList<QWidget*> wanted;
  for (TradeListKind kind : state_->listPages) {
    QWidget* page = builtLists_.value(int(kind));
    wanted << (page ? page : makeListPage(kind));
  }
  QList<QWidget*> shown;
  for (int i = 0; i < lists_->count(); ++i) shown << lists_->widget(i);
  // Compares the pages and their order, so an update that changes neither leaves the stack alone
  // and the visible page does not flicker. With A and B shown and B and C wanted, both are taken
  // out, then B and C are added, and A remains in keptLists_.
  if (shown != wanted) {
    // Pages no tab shows now wait, alive, for the tabs that show them again.
    for (QWidget* page : shown) {
      // removeWidget neither deletes the page nor changes its parent, so the move to keptLists_
      // needs its own call. addWidget below takes wanted pages back into the stack.
      lists_->removeWidget(page);
      page->setParent(keptLists_);
    }
    for (QWidget* page : wanted) lists_->addWidget(page);
  }
  // The controller's page may lie beyond a shortened set: page 4 of three pages shows index 2. The
  // count is checked first because an empty stack would make the upper bound -1.
  if (lists_->count() > 0) lists_->setCurrentIndex(qBound(0, state_->pageController->page(), lists_->count() - 1));
}

// Expanding a list hides the form area above it, chart included, and the rule under it, which
// leaves their height to the list. Stock and option tabs expand independently.
void TradePage::refreshExpand() {
  orderArea_->setVisible(!state_->listExpanded);
  orderRule_->setVisible(!state_->listExpanded);
  expand_->setExpanded(state_->listExpanded);
  enquiryArea_->setVisible(!state_->optionListExpanded);
  enquiryRule_->setVisible(!state_->optionListExpanded);
  optionExpand_->setExpanded(state_->optionListExpanded);
}

void TradePage::placeChart() {
  // One chart: beside the order pane on the stock tab, beside the request for quote on the option tab.
  QHBoxLayout* slot = state_->topSelectedType == 1 ? optionChartSlot_ : stockChartSlot_;
  // A layout answers -1 for a widget it does not hold. Returning here keeps the frequent refreshes
  // from taking the chart out and showing it again when the tab has not changed.
  if (slot->indexOf(chart_) >= 0) return;
  QHBoxLayout* other = slot == stockChartSlot_ ? optionChartSlot_ : stockChartSlot_;
  // The chart leaves its old layout before it changes parent, so that layout keeps no item for a
  // widget that now lives elsewhere.
  other->removeWidget(chart_);
  chart_->setParent(slot == stockChartSlot_ ? orderArea_ : enquiryArea_);
  slot->addWidget(chart_);
  // Qt hides a widget when its parent changes, so it has to be shown again.
  chart_->show();
}

void TradePage::sizeLeftColumn() {
  const int width = qMax(2, int(std::max(window()->width(), kLeftShareOfAtLeast) * kLeftShare));
  // Most height changes leave the width as it was; the return spares the lists a new layout on
  // each of them.
  if (width == leftWidth_) return;
  leftWidth_ = width;
  left_->setFixedWidth(width);
  side_->setFixedWidth(width);
  account_->setFixedWidth(width - 1);
  // The tab width follows the column: a column of 300 px gives tabs of 149. The selection is
  // applied again after the titles.
  topTabs_->setTitles(state_->topTitles, width / 2 - 1);
  topTabs_->setSelectedIndex(state_->topSelectedType);
}

void TradePage::restyle() {
  // The three bars exist by now because the theme and language connection is made at the end of
  // ensureBuilt. Each takes the new colours first, then its titles, and then repaints its strip.
  for (QDTabBar* bar : {topTabs_, listTabs_, optionTabs_}) {
    TradeTabs::restyle(bar);
    bar->retitle();
    bar->strip()->update();
  }
  chart_->restyle();
  stockPage_->restyle();
  account_->restyle();
  update();
}
