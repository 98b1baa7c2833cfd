#pragma once

#include "pages/trade/pc/trade_services.h"
#include "pages/trade/pc/trade_state.h"
#include "router/qd_logic.h"
#include "utils/eventbus/event_subscription.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class ClockTimer;
class OptionalLogic;
class StockChartPipeline;
class YsHqInfo;
struct RespStockTick;

// Controller of the trade page (page 3 of the main window). It owns the top,
// list and chart tabs, follows whether page 3 shows, reloads the chosen
// security on every entry, applies its live quotes only while the page shows,
// routes a security picked outside the forms to the form in front, and tells
// the order lists which list tab shows and which algorithmic order to follow.
//
// Rebuild groups: the unnamed group (tabs, head, chart), kListTabs (the list
// tabs and their pages) and kExpand (the collapsible areas).
class TradeLogic : public QDLogic {
  Q_OBJECT
 public:
  static inline const QString kListTabs = QStringLiteral("trade_list_tabs");
  static inline const QString kExpand = QStringLiteral("trade_expand");
  // The delay after a list page change before the algorithmic order is forgotten.
  static constexpr int kAlgorithmResetMs = 1000;
  // The delay between a watchlist row click and the pick.
  static constexpr int kPickDelayMs = 100;

  // `splash` null: the registered start-up controller's universe, if any.
  explicit TradeLogic(TradeState* state = new TradeState(), TradeServices services = TradeServices::real(),
                      SplashState* splash = nullptr);
  ~TradeLogic() override;

  TradeState* state() const { return state_.get(); }
  // The chart data of the chosen security (this page's own pipeline).
  StockChartPipeline* chart() const { return chart_.get(); }

  void onInit() override;
  void onClose() override;

  // The list tabs from the stored user's lending and algorithm settings.
  void configureRQType();
  void changeListType(int index);
  void changeTopType(int index);
  void changeOptionListType(int index);
  void changeTradeTypeList();
  void changeOptionExpandOrder();

  // Shows the security again, when one is shown.
  void reload();
  // Makes `stock` the chart's security and loads everything for it, even
  // when it is the one already shown.
  void onStockClick(const StockRef& stock);
  void changeKChartType(int index);
  void handleMarket(const YsHqInfo& quote);

  // A security picked outside the forms goes to the form in front: the
  // option enquiry on the option and receipts tabs (when it exists), else
  // the sell form while "卖出" shows, else the buy form.
  void clickOptionList(const QString& innerCode, const StockRef& stockInfo = {});
  // A click on a side watchlist row: the pick follows after the pick delay
  // (each click's own, even when another came meanwhile).
  void onSideListClick(const StockRef& row);
  // A double click: the security on the stock detail page.
  void onSideListDoubleClick(const StockRef& row);

  // The head's figures of the chosen security.
  struct HeadTexts {
    QString code, name, price, change, percent;
    int direction = 0;  // 1 rise, -1 fall, 0 neutral
  };
  HeadTexts headTexts() const;
  // The universe's record of `innerCode`, or nothing.
  StockRef universeRecord(const QString& innerCode) const;

 Q_SIGNALS:
  // The side watchlist is to take the keyboard focus.
  void focusSideListRequested();

 private:
  void onPageViewChange(int page, bool sameTab);
  void onListPageChanged(int page);
  void applyUser(const DBUser& user);
  void getStockTick(const QString& innerCode);
  void applyTick(const RespStockTick& reply, quint64 generation);

  std::unique_ptr<TradeState> state_;
  TradeServices services_;
  QPointer<OptionalLogic> optionalLogic_;
  SplashState* splash_ = nullptr;
  std::unique_ptr<StockChartPipeline> chart_;
  // Advanced by every security choice: snapshots of an older one are dropped
  // (the pipeline drops its own stale replies).
  quint64 securityGeneration_ = 0;
  QPointer<ClockTimer> algorithmReset_;
  EventSubscription streamMarket_, streamPageView_, streamSkipToOrderView_, streamAlgorithmSwitch_;
};
