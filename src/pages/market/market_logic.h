#pragma once

#include "pages/market/list_pointer.h"
#include "pages/market/market_services.h"
#include "pages/market/market_state.h"
#include "router/qd_logic.h"
#include "services/bean/market/stock_info.h"
#include "utils/eventbus/event_subscription.h"

#include <QPointF>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

class ClockTimer;
class YsHqInfo;
struct RespStockTick;

// Controller of the market quote list, page 0 of the main window. It fills
// the list with one market of the start-up universe, asks a GetTick snapshot
// and an option-set subscription for the rows around the part the user looks
// at (after the list has rested 1 s), copies live quotes into their rows
// while the page is shown, and moves the keyboard cursor; a double click,
// Enter or F5 opens the security on the stock detail page.
//
// Rows are the universe's own records: what the list writes is seen by every
// holder. Changed rows are collected in the state; `rowsDirty` announces the
// first one after each `takeDirtyRows`, so a burst of quotes costs the view
// one refresh. Every reply, timer and event subscription is bound to the
// controller and dropped once it is closed.
class MarketLogic : public QDLogic {
  Q_OBJECT
 public:
  static constexpr int kWindowBefore = 20;
  static constexpr int kWindowAfter = 40;
  static constexpr int kPagingSlack = 20;  // rows the list may move before a new window
  static constexpr int kPagingRestMs = 1000;
  static constexpr int kDoubleClickMs = ListPointer::kDoubleClickMs;
  static constexpr double kDragSlop = ListPointer::kDragSlop;

  // `splash` null: the registered start-up controller's state, if any.
  explicit MarketLogic(MarketState* state = new MarketState(), SplashState* splash = nullptr,
                       MarketServices services = MarketServices::real());
  ~MarketLogic() override;

  MarketState* state() const { return state_.get(); }

  void onInit() override;
  void onClose() override;

  // Rows [first, last) of the window around row `first` of a list of `count`.
  static std::pair<int, int> windowOf(int first, int count);
  // The inner codes of the window, each followed by ",".
  QString windowCodes(int first) const;

  // Snapshot of the window around `first`, copied into the listed rows.
  void getStockMarketInit(int first, bool clearSelected = false);
  // Option-set subscription of the window around `first`.
  void subscribe(int first);
  // One live quote into its row (the caller checks the page is shown).
  void handleMarket(const YsHqInfo& quote);

  // Market buttons: a tap on button `index` (its arrow when it has a drop-down).
  void onChooseMarketDroDown(int index);
  // Entry `entry` of the open drop-down of button `index` was chosen.
  void onDropDownChosen(int index, int entry);
  // A tap beside the open drop-down of button `index` closed it.
  void onDropDownDismissed(int index);
  void onChooseMarket(int index);
  // Sets the column set for button `index`'s market.
  void changeRowTitles(int index);
  void changeMarket(const QString& marketNo);

  // Moves the highlight to `row`; the cursor stays.
  void onStockClick(int row);
  // Shows `stock` on the stock detail page (page 2 of the main window).
  void onStockDoubleClick(const std::shared_ptr<const StockInfo>& stock);

  // Pointer on a row: positions in window coordinates.
  void onPointerDown(QPointF windowPos);
  void onPointerMove(QPointF windowPos);
  void onPointerUp(int row);
  // A key-down of the list; answers whether it acted.
  bool handleKeyDown(int key, bool autoRepeat);
  void _scrollToSelected();

  // The list's vertical offset moved (by the user or by a jump): the paging
  // step runs once it has rested 1 s.
  void onListScrolled(double offset);
  void setListHeight(double height) { state_->listHeight = height; }
  bool pagingPending() const;

  // The rows changed since the last call, in order of first change.
  std::vector<int> takeDirtyRows() { return state_->rows.takeDirty(); }

 Q_SIGNALS:
  // The rows were replaced (market change).
  void rowsReset();
  // Some row changed since the last takeDirtyRows.
  void rowsDirty();
  // The market buttons, the header and the strip changed.
  void buttonsChanged();
  void scrollRequested(double offset, bool animated);
  void focusRequested();
  // Show the drop-down of button `index`.
  void dropDownRequested(int index);
  void themeChanged();
  void languageChanged();

 private:
  void applySnapshot(const RespStockTick& reply, bool clearSelected);
  void pagingStep();
  void markRow(int row);

  std::unique_ptr<MarketState> state_;
  MarketServices services_;
  QPointer<ClockTimer> pagingTimer_;
  EventSubscription marketSub_, pageSub_, nightSub_, languageSub_;
};
