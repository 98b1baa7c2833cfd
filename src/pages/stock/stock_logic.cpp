/*
 * Turns user choices, page switches and live quotes into changes of one StockState, then calls
 * update() so that the views redraw. A choice replaces the state's security, raises securityToken_
 * and clears the tick list before new data is requested. Replies about the snapshot and the
 * watchlist flag compare the token they captured with the current one, so a late answer for an
 * earlier choice leaves the state alone. Quotes take another path: matched by innerCode, they go
 * into the record, the tick list and the chart pipeline.
 */
#include "pages/stock/stock_logic.h"

#include "pages/main/main_state.h"
#include "pages/stock/stock_chart_tabs.h"
#include "services/bean/market/resp_stock_tick.h"
#include "services/bean/socket/ys_hq_info.h"
#include "utils/common/qd_utils.h"
#include "utils/eventbus/display_changes.h"
#include "utils/eventbus/main_navigation.h"
#include "utils/eventbus/socket_pushes.h"
#include "utils/seams/clock.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"

StockLogic::StockLogic(StockState* state, StockServices services)
    : state_(state), services_(std::move(services)), optional_(ControllerRegistry::find<OptionalLogic>()) {
  state_->optionalState = optional_ ? optional_->state() : nullptr;
  // The pipeline takes services_.chart from the member, as the parameter has already been moved
  // from. Its changed signal is passed on as update(), so chart data that arrives on its own also
  // redraws the page.
  state_->chart = std::make_unique<StockChartPipeline>(StockChartOptions{}, services_.chart);
  connect(state_->chart.get(), &StockChartPipeline::changed, this, [this] { update(); });
}

StockLogic::~StockLogic() = default;

void StockLogic::onInit() {
  marketSub_ = SocketPushes::onQuote(this, bound([this](const YsHqInfo& quote) { handleMarket(quote); }));
  chooseSub_ = MainNavigation::onChooseStock(
      this, bound([this](const std::shared_ptr<const StockInfo>& stock, StockChoice choice) {
        if (stock) onChooseStock(*stock, choice.onlyIfNone, choice.isIndex);
      }));
  pageSub_ = MainNavigation::onPageChange(this, bound([this](int page, bool) { onPageViewChange(page); }));
  languageSub_ = DisplayChanges::onLanguage(this, bound([this] { changeLanguage(); }));
  // The views take the new theme's colours on the next redraw.
  nightSub_ = DisplayChanges::onTheme(this, bound([this] { update(); }));
}

void StockLogic::onClose() {
  beginClose();
  marketSub_.cancel();
  chooseSub_.cancel();
  pageSub_.cancel();
  languageSub_.cancel();
  nightSub_.cancel();
  if (loadMoreTimer_) loadMoreTimer_->stop();
}

// ---- Choosing a security -------------------------------------------------------

void StockLogic::onStockClick(const StockInfo& stock, bool isIndex, bool reload) {
  StockState& s = *state_;
  // A second click on the shown security ends here and keeps its tick list, tab and loaded data.
  // With reload everything below runs again.
  if (s.stockInfo && s.stockInfo->innerCode == stock.innerCode && !reload) return;
  s.isIndex = isIndex;
  s.kChartType = StockChartTabs::titles(isIndex);
  services_.addSingleRoutingKey(stock.innerCode);
  // The page's own copy: quotes written here never reach the lists' records.
  s.stockInfo = stock;
  // Raised before the requests below, since each captures the value at its start. If a request
  // with token 4 is in flight and this makes it 5, the reply to 4 is dropped, even when the same
  // security is merely reloaded.
  ++securityToken_;
  clearTicks();
  const int tab = reload ? s.chart->selectedTab() : StockChartTabs::kTimeSharing;
  // Comes before loadSessions() and changeKChartType(), which name no security and so work on the
  // one set here.
  s.chart->setSecurity(*s.stockInfo, isIndex);
  getStockTick();
  isStockOptional();
  s.chart->loadSessions();
  s.chart->changeKChartType(tab, kFirstLimit);
  update();
}

void StockLogic::reload(bool isIndex) {
  if (!state_->stockInfo) return;
  // A copy, because onStockClick() assigns its argument to state_->stockInfo and would otherwise
  // get a reference to the very record it overwrites.
  const StockInfo current = *state_->stockInfo;
  onStockClick(current, isIndex, true);
}

void StockLogic::onChooseStock(const StockInfo& stock, bool onlyIfNone, bool isIndex) {
  StockState& s = *state_;
  if (onlyIfNone && s.stockInfo) return;
  s.isIndex = isIndex;
  s.kChartType = StockChartTabs::titles(isIndex);
  s.stockInfo = stock;
  ++securityToken_;
  clearTicks();
  // On a visible page reload() takes the full path through onStockClick(), which raises the token
  // once more. On a hidden one only the record and the pipeline's security are set, and the
  // loading waits for onPageViewChange().
  if (s.pageActive) {
    reload(isIndex);
    return;
  }
  // Until the page shows, quotes of the new security must not reach the
  // old security's chart.
  s.chart->setSecurity(stock, isIndex);
  update();
}

void StockLogic::onPageViewChange(int page) {
  StockState& s = *state_;
  if (page != MainState::kStock) {
    s.pageActive = false;
    return;
  }
  Q_EMIT focusRequested();
  // Only the step from hidden to visible loads data; a repeated event for the visible page just
  // asks for the focus.
  if (s.pageActive) return;
  s.pageActive = true;
  if (optional_) {
    if (!optional_->state()->stockAllListMaps.isEmpty())
      optional_->subscribe();
    else
      optional_->getOptionalList();
  }
  // Loads the security that was chosen while the page was hidden; without one it does nothing.
  reload(s.isIndex);
}

void StockLogic::onSideListTap(const StockRef& stock) {
  if (!stock) return;
  onStockClick(*stock);
  if (optional_) optional_->onStockClick(stock);
}

void StockLogic::getStockTick() {
  const quint64 token = securityToken_;
  const StockInfo& stock = *state_->stockInfo;
  services_.getStockTick(this, stock.innerCode, stock.businType(), bound([this, token](const RespStockTick& reply) {
                           if (token != securityToken_) return;
                           applySnapshot(reply);
                         }),
                         bound([this, token](const BaseResponse& failure) {
                           if (token != securityToken_) return;
                           Seams::toast().toast(failure.msg);
                         }));
}

void StockLogic::applySnapshot(const RespStockTick& reply) {
  if (!state_->stockInfo) return;
  StockInfo& stock = *state_->stockInfo;
  for (const TickInfo& tick : reply.data) {
    if (tick.ContractNo1 == stock.innerCode) stock.copySnapshot(tick);
  }
  update();
}

void StockLogic::isStockOptional() {
  const quint64 token = securityToken_;
  ReqIsOptional request;
  request.id = QString::number(state_->stockInfo->id);
  services_.isStockOptional(this, request, bound([this, token](const BaseResponse& reply) {
                              if (token != securityToken_) return;
                              setOptionalFlag(reply.data.toBool());
                              update();
                            }));
}

void StockLogic::changeKChartType(int index, int limit) { state_->chart->changeKChartType(index, limit); }

void StockLogic::onTabTap(int index) {
  if (!state_->stockInfo) return;
  state_->chart->selectTab(index);
}

void StockLogic::onLoadMore() {
  if (!loadMoreTimer_) {
    loadMoreTimer_ = Seams::clock().createTimer(this);
    loadMoreTimer_->setSingleShot(true);
    loadMoreTimer_->setCallback(bound([this] { state_->chart->loadMore(); }));
  }
  // Each call starts the one timer anew, so a drag that reports at 0, 400 and 800 ms leads to a
  // single loadMore() at 1800 ms.
  loadMoreTimer_->start(kLoadMoreDelayMs);
}

// ---- Live quotes -----------------------------------------------------------------

void StockLogic::handleMarket(const YsHqInfo& quote) {
  StockState& s = *state_;
  if (!s.stockInfo || quote.contractNo1 != s.stockInfo->innerCode) return;
  // The record is updated first because pushTick() and applyQuote() read from it, not from the
  // quote. A zero or absent quantity adds no tick, yet the chart still gets the record.
  s.stockInfo->copyLive(quote);
  if (s.stockInfo->lastQty.value_or(0) > 0) pushTick(*s.stockInfo);
  s.chart->applyQuote(*s.stockInfo);
  update();
}

void StockLogic::pushTick(const StockInfo& stock) {
  StockState& s = *state_;
  s.tickList.push_front(StockDetailInfo{stock.quoteTime, stock.lastQty.value_or(0), stock.lastPrice});
  if (s.tickList.size() > StockState::kTickListCap) s.tickList.pop_back();
  // Counts on past the cap, where the list's size no longer changes: after kTickListCap + 3 pushes
  // the list holds kTickListCap entries, the newest in front, and the count is three higher.
  ++s.ticksPushed;
}

void StockLogic::clearTicks() {
  state_->tickList.clear();
  state_->ticksPushed = 0;
  // Tells two lists apart whose counts agree: five ticks of one security and then five of the next
  // both give ticksPushed 5, and only the generation differs.
  ++state_->tickListGeneration;
}

// ---- Buttons ---------------------------------------------------------------------

void StockLogic::onOrderTap() {
  services_.isFrozen(this, bound([](bool frozen) {
                       if (frozen) QDUtils::showFreezeTips();
                     }));
}

void StockLogic::onOptionalTap() {
  if (!state_->stockInfo) return;
  services_.isFrozen(this, bound([this](bool frozen) {
                       if (frozen) {
                         QDUtils::showFreezeTips();
                         return;
                       }
                       isOptionalBtnClick();
                     }));
}

void StockLogic::isOptionalBtnClick() {
  if (state_->isOptionalBtn.isSelected)
    deleteStockOptional();
  else
    addStockOptional();
}

void StockLogic::addStockOptional() {
  if (!state_->stockInfo) return;
  const quint64 token = securityToken_;
  ReqAddOptional request;
  request.id = QString::number(state_->stockInfo->id);
  services_.addStockOptional(this, request, bound([this, token](const BaseResponse&) {
                               // The watchlist has changed whichever security is shown by now, so
                               // the toast and the list refresh come before the token test. Only
                               // the button's flag belongs to the shown security.
                               services_.dismissLoading();
                               Seams::toast().toast(Texts::tr(QStringLiteral("添加自选成功")));
                               if (optional_) optional_->getOptionalList();
                               if (token != securityToken_) return;
                               setOptionalFlag(true);
                               update();
                             }));
}

void StockLogic::deleteStockOptional() {
  if (!state_->stockInfo) return;
  const quint64 token = securityToken_;
  ReqDeleteOptional request;
  request.id = QString::number(state_->stockInfo->id);
  services_.deleteStockOptional(this, request, bound([this, token](const BaseResponse&) {
                                  services_.dismissLoading();
                                  Seams::toast().toast(Texts::tr(QStringLiteral("删除自选成功")));
                                  if (optional_) optional_->getOptionalList();
                                  if (token != securityToken_) return;
                                  setOptionalFlag(false);
                                  update();
                                }));
}

void StockLogic::setOptionalFlag(bool selected) { state_->isOptionalBtn.isSelected = selected; }

void StockLogic::showOptionalListBtnClick() {
  BtnInfo& b = state_->showOptionalListBtn;
  b.isSelected = !b.isSelected;
  b.title = b.isSelected ? QStringLiteral("收起左侧") : QStringLiteral("展开左侧");
  update();
}

void StockLogic::showStockDetailBtnClick() {
  BtnInfo& b = state_->showStockDetailBtn;
  b.isSelected = !b.isSelected;
  b.title = b.isSelected ? QStringLiteral("收起右侧") : QStringLiteral("展开右侧");
  update();
}

void StockLogic::fullScreenBtnClick() {
  StockState& s = *state_;
  s.fullScreenBtn.isSelected = !s.fullScreenBtn.isSelected;
  // For the two panel buttons isSelected means that the panel is open. Entering full screen sets
  // both to false; leaving it sets both to true, also for a panel that was closed before.
  const bool panels = !s.fullScreenBtn.isSelected;
  s.showOptionalListBtn.isSelected = panels;
  s.showStockDetailBtn.isSelected = panels;
  s.showOptionalListBtn.title = panels ? QStringLiteral("收起左侧") : QStringLiteral("展开左侧");
  s.showStockDetailBtn.title = panels ? QStringLiteral("收起右侧") : QStringLiteral("展开右侧");
  s.fullScreenBtn.title = s.fullScreenBtn.isSelected ? QStringLiteral("收起全屏") : QStringLiteral("全屏");
  update();
}

void StockLogic::changeLanguage() {
  // The titles are stored as finished text, so they are built anew here; the page's buildTabs()
  // hands them to the tab bar on the next redraw.
  state_->kChartType = StockChartTabs::titles(state_->isIndex);
  update();
}
