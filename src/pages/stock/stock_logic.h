#pragma once

#include "pages/optional/optional_logic.h"
#include "pages/splash/splash_state.h"
#include "pages/stock/stock_services.h"
#include "pages/stock/stock_state.h"
#include "router/controller_registry.h"
#include "router/qd_logic.h"
#include "utils/eventbus/event_subscription.h"

#include <QPointer>

#include <memory>

class ClockTimer;
class YsHqInfo;
struct RespStockTick;

// Controller of the stock detail (page 2 of the main window). It shows one
// security at a time, a stock or an index: chooses it (from the market list,
// the watchlist, the search and the index bar through EventChooseStock, from
// the side list directly), loads its snapshot, watchlist flag, sessions and
// chart data, keeps the quote, the tick list and the selected chart live from
// every quote, loads older candles as the chart is dragged, toggles the
// watchlist membership and the panels.
//
// The chart data lives in the state's own StockChartPipeline. Replies of an
// earlier security are dropped. Every reply, timer and subscription is bound
// to the controller.
class StockLogic : public QDLogic {
  Q_OBJECT
 public:
  static constexpr int kFirstLimit = 500;
  static constexpr int kLoadMoreDelayMs = 1000;

  explicit StockLogic(StockState* state = new StockState(), StockServices services = StockServices::real());
  ~StockLogic() override;

  StockState* state() const { return state_.get(); }
  OptionalLogic* optionalLogic() const { return optional_; }

  void onInit() override;
  void onClose() override;

  // Shows `stock` (the page copies it). The security already shown is shown
  // again only with `reload`, which also keeps the selected tab.
  void onStockClick(const StockInfo& stock, bool isIndex = false, bool reload = false);
  // Shows the current security again, keeping the tab; nothing without one.
  void reload(bool isIndex);
  void changeKChartType(int index, int limit = kFirstLimit);
  // A tap on chart tab `index`: back to 500 candles and the newest ones.
  void onTabTap(int index);
  // The candle chart reached its oldest candles; runs once the drag rests 1 s.
  void onLoadMore();
  void handleMarket(const YsHqInfo& quote);
  // Kept for the trade page: see StockChartPipeline::doUpdate.
  static void doUpdate(const KLineInfo& newer, KLineInfo& last) { StockChartPipeline::doUpdate(newer, last); }

  // A tap on a side-list row.
  void onSideListTap(const StockRef& stock);
  // The head row's buttons.
  void onOrderTap();
  void onOptionalTap();
  void isOptionalBtnClick();
  void addStockOptional();
  void deleteStockOptional();
  void showOptionalListBtnClick();
  void showStockDetailBtnClick();
  void fullScreenBtnClick();
  void changeLanguage();

 Q_SIGNALS:
  // The side list takes the keyboard focus.
  void focusRequested();

 private:
  void getStockTick();
  void isStockOptional();
  void applySnapshot(const RespStockTick& reply);
  void pushTick(const StockInfo& stock);
  void clearTicks();
  void setOptionalFlag(bool selected);
  void onPageViewChange(int page);
  void onChooseStock(const StockInfo& stock, bool onlyIfNone, bool isIndex);

  std::unique_ptr<StockState> state_;
  StockServices services_;
  QPointer<OptionalLogic> optional_;
  QPointer<ClockTimer> loadMoreTimer_;
  quint64 securityToken_ = 0;
  EventSubscription marketSub_, chooseSub_, pageSub_, languageSub_, nightSub_;
};
