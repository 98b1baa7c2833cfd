/*
 * Turns page changes, socket quotes and clicks into changes of one shared TradeState, then asks
 * the widgets to rebuild through update(). A chosen security goes through onStockClick, which
 * advances a generation counter, requests a snapshot and points the chart pipeline at it. Live
 * quotes enter through handleMarket, are merged into the same record and then handed to the chart,
 * but only while pageActive is set, which onPageViewChange does on entry to the page. The event
 * subscriptions start in onInit and are cancelled in onClose.
 */
#include "pages/trade/pc/trade_logic.h"

#include "customers/customer_config_manager.h"
#include "pages/main/main_state.h"
#include "pages/optional/optional_logic.h"
#include "pages/splash/splash_logic.h"
#include "pages/stock/stock_chart_pipeline.h"
#include "pages/trade/pc/trade_options/option_enquiry/option_enquiry_logic.h"
#include "pages/trade/pc/trade_stock/trade_buy/trade_buy_logic.h"
#include "pages/trade/pc/trade_stock/trade_sell/trade_sell_logic.h"
#include "pages/trade/pc/trade_stock/trade_stock_logic.h"
#include "router/controller_registry.h"
#include "services/bean/common/base_response.h"
#include "services/bean/market/resp_stock_tick.h"
#include "services/bean/socket/ys_hq_info.h"
#include "utils/common/decimal_text.h"
#include "utils/eventbus/main_navigation.h"
#include "utils/eventbus/socket_pushes.h"
#include "utils/eventbus/trade_changes.h"
#include "utils/seams/clock.h"
#include "utils/seams/toast.h"

#include <cmath>

namespace {

// The third tab exists only when the customer configuration does not hide it, so an index of 2 is
// not valid for every customer.
QStringList tradeTopTitles() {
  QStringList titles{QStringLiteral("证券交易"), QStringLiteral("期权交易")};
  if (!CustomerConfigManager::customerConfig().hideReceiptTrade()) titles << QStringLiteral("共赢期权");
  return titles;
}

// Every price and figure the trade page shows of a quote is finite.
bool quoteIsFinite(const YsHqInfo& q) {
  // One NaN or infinity among these is enough to reject the whole quote; nothing is taken over in
  // part.
  for (double v : {q.qLastPrice, q.qChangeValue, q.qChangeRate, q.qPreClosingPrice, q.qOpeningPrice, q.qHighPrice,
                   q.qLowPrice, q.qLimitUpPrice, q.qLimitDownPrice, q.qAveragePrice, q.qTotalTurnover, q.qLastQty})
    if (!std::isfinite(v)) return false;
  for (double v : q.qBidPrice)
    if (!std::isfinite(v)) return false;
  for (double v : q.qAskPrice)
    if (!std::isfinite(v)) return false;
  return true;
}

// A failure without a message raises no toast.
void showFailure(const BaseResponse& failure) {
  if (!failure.msg.isEmpty()) Seams::toast().toast(failure.msg);
}

}  // namespace

// Takes ownership of `state`, which is deleted with the controller. A `splash` that is passed in
// wins over the one of the registered start-up controller.
TradeLogic::TradeLogic(TradeState* state, TradeServices services, SplashState* splash)
    : state_(state), services_(std::move(services)), splash_(splash) {
  if (!splash_) {
    if (SplashLogic* start = ControllerRegistry::find<SplashLogic>()) splash_ = start->state();
  }
  // Held through a QPointer, which turns null when that controller is destroyed, so test it before
  // each use.
  optionalLogic_ = ControllerRegistry::find<OptionalLogic>();
  if (optionalLogic_) state_->optionalState = optionalLogic_->state();
  // Unlike the detail page: 200 candles without load-more, the scroll kept,
  // and a quote of a later day appended to the time-sharing points.
  StockChartOptions options;
  options.firstLimit = 200;
  options.returnToNewest = false;
  options.reloadOnNewDay = false;
  chart_ = std::make_unique<StockChartPipeline>(options, services_.chart);
  // Whatever the pipeline changes rebuilds the unnamed group, so chart replies need no update()
  // call here.
  connect(chart_.get(), &StockChartPipeline::changed, this, bound([this] { update(); }));
  state_->topTitles = tradeTopTitles();
  state_->optionListPages = {OptionListKind::Trade, OptionListKind::Query, OptionListKind::OrderList,
                             OptionListKind::History};
}

// Defaulted here and not in the header, where StockChartPipeline is only declared: the unique_ptr
// needs the complete type to delete it.
TradeLogic::~TradeLogic() = default;

void TradeLogic::onInit() {
  streamMarket_ = SocketPushes::onQuote(this, bound([this](const YsHqInfo& quote) {
                                          if (state_->pageActive) handleMarket(quote);
                                        }));
  streamPageView_ =
      MainNavigation::onPageChange(this, bound([this](int page, bool sameTab) { onPageViewChange(page, sameTab); }));
  streamAlgorithmSwitch_ =
      TradeChanges::on(this, TradeChanges::Signal::kAlgorithmSwitch, bound([this] { configureRQType(); }));
  // Runs once at the start and again on each algorithm switch signal, so the list tabs follow the
  // stored setting.
  configureRQType();
  connect(state_->pageController.get(), &PageController::pageChanged, this,
          bound([this](int page) { onListPageChanged(page); }));
  streamSkipToOrderView_ = TradeChanges::onSkipToOrderPage(this, bound([this](qint64 algorithmId) {
                                                             // Stored before the tab changes, because
                                                             // onListPageChanged reads the id when it announces
                                                             // the new page.
                                                             state_->algorithmId = algorithmId;
                                                             changeListType(TradeState::kOrderListPage);
                                                           }));
}

void TradeLogic::onClose() {
  streamMarket_.cancel();
  streamPageView_.cancel();
  streamAlgorithmSwitch_.cancel();
  streamSkipToOrderView_.cancel();
}

// The tabs change in applyUser, once the user has been read; without a reader service they stay as
// they are.
void TradeLogic::configureRQType() {
  if (!services_.readUser) return;
  services_.readUser(this, bound([this](const DBUser& user) { applyUser(user); }));
}

// Builds two parallel lists in which entry i of the titles names entry i of the pages, so whatever
// is added to one must be added to the other at the same place. With both settings at 1 there are
// five tabs; with both missing there are three: positions, orders and history.
void TradeLogic::applyUser(const DBUser& user) {
  // Any lending state but 1 reads as none, so the tabs are never left empty.
  const bool lending = user.rqstate.value_or(0) == 1;
  // A missing setting counts as 2, which hides the tab just as any value but 1 does.
  const bool algorithms = user.algorithmState.value_or(2) == 1;
  QStringList titles{QStringLiteral("持仓"), QStringLiteral("委托")};
  QList<TradeListKind> pages{TradeListKind::Position, TradeListKind::OrderList};
  // This tab goes in before the history, which moves from index 2 to 3, so the history page has no
  // fixed index.
  if (algorithms) {
    titles << QStringLiteral("算法单");
    pages << TradeListKind::Algorithm;
  }
  titles << QStringLiteral("历史");
  pages << TradeListKind::History;
  if (lending) {
    titles << QStringLiteral("券池");
    pages << TradeListKind::Pool;
  }
  state_->listTitles = titles;
  state_->listPages = pages;
  update(kListTabs);
}

void TradeLogic::changeListType(int index) {
  // A tap on the tab already shown tells the list to show everything again.
  if (state_->pageController->page() == index) TradeChanges::announceListPage(index, 0);
  state_->listSelectedType = index;
  // The page change caused by this jump comes back through onListPageChanged, which tells the
  // lists.
  state_->pageController->jumpToPage(index);
  update(kListTabs);
}

void TradeLogic::onListPageChanged(int page) {
  TradeChanges::announceListPage(page, state_->algorithmId);
  // An order list built on arrival still reads the id for a moment.
  if (!algorithmReset_) {
    // One single-shot timer serves all page changes: it is created on the first and started again
    // on the later ones.
    algorithmReset_ = Seams::clock().createTimer(this);
    algorithmReset_->setSingleShot(true);
    algorithmReset_->setCallback(bound([this] { state_->algorithmId = 0; }));
  }
  algorithmReset_->start(kAlgorithmResetMs);
}

void TradeLogic::changeTopType(int index) {
  state_->topPageController->jumpToPage(index);
  // Index 0 is the stock tab; clickOptionList treats every other value as a tab of the option
  // enquiry.
  state_->topSelectedType = index;
  update();
}

// Rebuilds the unnamed group, where changeListType rebuilds only kListTabs.
void TradeLogic::changeOptionListType(int index) {
  state_->optionSelectedType = index;
  state_->optionPageController->jumpToPage(index);
  update();
}

// Besides the rebuild, this announces the change on the event bus; changeOptionExpandOrder only
// rebuilds.
void TradeLogic::changeTradeTypeList() {
  state_->listExpanded = !state_->listExpanded;
  TradeChanges::announce(TradeChanges::Signal::kTradeTypeRefresh);
  update(kExpand);
}

void TradeLogic::changeOptionExpandOrder() {
  state_->optionListExpanded = !state_->optionListExpanded;
  update(kExpand);
}

// Coming from another page moves the focus, marks the page active, brings the watchlist up to date
// and reloads the security. A tap on the trade tab while the page already shows only moves the
// focus.
void TradeLogic::onPageViewChange(int page, bool sameTab) {
  if (page != MainState::kTrade) {
    // From here on handleMarket drops quotes; the chosen security stays in the state for the
    // reload on the next entry.
    state_->pageActive = false;
    return;
  }
  if (sameTab) Q_EMIT focusSideListRequested();
  if (state_->pageActive) return;
  Q_EMIT focusSideListRequested();
  state_->pageActive = true;
  if (optionalLogic_) {
    // With securities already in the map only the subscription is asked for; with an empty map the
    // list itself is requested.
    if (!optionalLogic_->state()->stockAllListMaps.isEmpty())
      optionalLogic_->subscribe();
    else
      optionalLogic_->getOptionalList();
  }
  reload();
}

void TradeLogic::reload() {
  // Goes through the whole choice again, so the generation advances and a new snapshot is
  // requested even for the same security.
  if (state_->stockInfo) onStockClick(state_->stockInfo);
}

void TradeLogic::onStockClick(const StockRef& stock) {
  if (!stock) return;
  // Advanced before the request, which captures the value. If security A is chosen as 1 and B as
  // 2, A's late reply still carries 1 and is dropped.
  ++securityGeneration_;
  if (services_.addSingleRoutingKey) services_.addSingleRoutingKey(stock->innerCode);
  state_->stockInfo = stock;
  state_->decimals = stock->priceDecimals();
  // Must follow the assignment of stockInfo, from which the request takes its business type.
  getStockTick(stock->innerCode);
  // The stock tabs for every security; the tab chosen before stays.
  chart_->setSecurity(*stock, false);
  chart_->loadSessions();
  // Applies the kept chart tab to the new security; its update() also brings the head up to date.
  changeKChartType(state_->kChartSelectedType);
}

// Without a security only the index is stored, and the next onStockClick applies it.
void TradeLogic::changeKChartType(int index) {
  state_->kChartSelectedType = index;
  if (chart_->hasSecurity()) chart_->changeKChartType(index, chart_->limit());
  update();
}

// Needs stockInfo to be set, as it is read here without a test; onStockClick sees to that.
void TradeLogic::getStockTick(const QString& innerCode) {
  if (!services_.getStockTick) return;
  const quint64 generation = securityGeneration_;
  services_.getStockTick(this, innerCode, state_->stockInfo->businType(),
                         bound([this, generation](const RespStockTick& reply) { applyTick(reply, generation); }),
                         bound([this, generation](const BaseResponse& failure) {
                           // A failure for a security that is no longer shown raises no toast.
                           if (generation == securityGeneration_) showFailure(failure);
                         }));
}

void TradeLogic::applyTick(const RespStockTick& reply, quint64 generation) {
  // A late snapshot of an earlier security must not become this one's quote.
  if (generation != securityGeneration_ || !state_->stockInfo) return;
  // Only entries whose contract number equals the shown security's inner code are copied. When
  // none matches, the record keeps its figures.
  for (const TickInfo& tick : reply.data)
    if (tick.ContractNo1 == state_->stockInfo->innerCode) state_->stockInfo->copySnapshot(tick);
  update();
}

void TradeLogic::handleMarket(const YsHqInfo& quote) {
  if (!state_->pageActive || !state_->stockInfo || quote.contractNo1 != state_->stockInfo->innerCode) return;
  // A rejected quote leaves the last figures in place and causes no rebuild.
  if (!quoteIsFinite(quote)) return;
  state_->stockInfo->copyLive(quote);
  // The chart reads the merged record and not the raw quote, so copyLive has to run first.
  chart_->applyQuote(*state_->stockInfo);
  update();
}

void TradeLogic::clickOptionList(const QString& innerCode, const StockRef& stockInfo) {
  if (state_->topSelectedType != 0) {
    // The enquiry's controller exists once the option tab was shown.
    if (auto* enquiry = ControllerRegistry::find<OptionEnquiryLogic>()) enquiry->clickStock(innerCode);
    return;
  }
  // Without a stock segment controller the pick goes to the buy form. When the sell side is
  // selected but its form is not registered, the pick goes nowhere; it does not fall back to the
  // buy form.
  const auto* segment = ControllerRegistry::find<TradeStockLogic>();
  if (segment && segment->state()->selected == TradeStockState::kSell) {
    if (auto* sell = ControllerRegistry::find<TradeSellLogic>()) sell->clickStock(innerCode, stockInfo);
  } else if (auto* buy = ControllerRegistry::find<TradeBuyLogic>()) {
    buy->clickStock(innerCode, stockInfo);
  }
}

void TradeLogic::onSideListClick(const StockRef& row) {
  if (!row) return;
  // Each click's pick runs, even when another click came meanwhile.
  Seams::clock().singleShot(this, kPickDelayMs, bound([this, row] {
                              // The row is captured by value, so each delayed pick keeps its own
                              // row. The form receives it before the watchlist controller does.
                              clickOptionList(row->innerCode, row);
                              if (optionalLogic_) optionalLogic_->onStockClick(row);
                            }));
}

void TradeLogic::onSideListDoubleClick(const StockRef& row) {
  if (!row) return;
  MainNavigation::chooseStock(row, StockChoice{.onlyIfNone = false, .isIndex = false});
  MainNavigation::jumpToPage(MainState::kStock);
}

// Also empty when no universe was passed or found at construction, since splash_ is not looked up
// again later.
StockRef TradeLogic::universeRecord(const QString& innerCode) const {
  return splash_ ? splash_->stockListMaps.value(innerCode) : StockRef();
}

TradeLogic::HeadTexts TradeLogic::headTexts() const {
  HeadTexts texts;
  const StockInfo* stock = state_->stockInfo.get();
  if (!stock) {
    texts.code = texts.name = texts.price = texts.change = QStringLiteral("--");
    texts.percent = QStringLiteral("--%");
    return texts;
  }
  texts.code = stock->code;
  texts.name = stock->name;
  // Price and change share the decimals taken from the security when it was chosen; the percentage
  // is printed with as many digits as it needs.
  texts.price = DecimalText::fixed(stock->lastPrice, state_->decimals);
  texts.change = DecimalText::fixed(stock->riseNum, state_->decimals);
  texts.percent = DecimalText::shortest(stock->risePercent) + QLatin1Char('%');
  // The sign comes from the change amount and not from the percentage: 0.05 gives 1, -0.05 gives
  // -1 and 0 gives 0.
  texts.direction = stock->riseNum > 0 ? 1 : stock->riseNum != 0 ? -1 : 0;
  return texts;
}
