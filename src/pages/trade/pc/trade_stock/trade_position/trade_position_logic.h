#pragma once

#include "pages/trade/pc/trade_stock/trade_list_services.h"
#include "pages/trade/pc/trade_stock/trade_position/trade_position_state.h"
#include "router/qd_logic.h"
#include "utils/eventbus/event_subscription.h"

#include <QPointer>

#include <memory>

class MainLogic;
struct MinChangeInfo;

// Controller of the positions list (page 0 of the trade page's list tabs):
// filters the main window's positions by market, sorts them, selects a row
// by mouse or arrow keys and hands it to the order form, and closes the
// selected or every position with type-9 orders over the trade socket.
// Holds no widget; views follow its signals and the main window's
// `positionsChanged`. Every reply is dropped once the controller is closed.
class TradePositionLogic : public QDLogic {
  Q_OBJECT
 public:
  // Sort orders; a title cycles its pair, then back to kByNo.
  enum SortType {
    kByNo = 0,
    kCodeUp = 1,
    kCodeDown = 2,
    kPriceUp = 3,
    kPriceDown = 4,
    kHoldYkUp = 5,
    kHoldYkDown = 6,
    kTodayYkUp = 7,
    kTodayYkDown = 8,
    kValueUp = 9,
    kValueDown = 10,
    kHkdValueUp = 11,
    kHkdValueDown = 12,
  };
  static constexpr int kPage = 0;

  // `main` null: the registered MainLogic.
  explicit TradePositionLogic(MainLogic* main = nullptr, TradeListServices services = TradeListServices::real());
  ~TradePositionLogic() override;

  TradePositionState* state() const { return state_.get(); }
  // The record shown in row `row`, read from the positions map; null when
  // the map no longer holds it (between a reload and the next filtering).
  const StockPositionInfo* positionAt(int row) const;
  int rowOf(const QString& innerCode) const { return int(state_->positionList.indexOf(innerCode)); }
  // Whether the close buttons and the operator column show.
  bool hidesOrderActions() const;
  // The main window's state while the main window lives.
  MainState* mainState() const;

  void onInit() override;
  void onClose() override;

  // The user's reload and filtering; both give the list the keyboard focus.
  void refreshList(int ispush = 0, bool withLoading = true);
  void filterPositionList();
  void changePositionListType(int type);

  void sort();
  void sortCode();
  void sortPrice();
  void sortHoldYk();
  void sortTodayYk();
  void sortTotalValue();

  void onPositionClick(const QString& innerCode);
  void keyBoardUp();
  void keyBoardDown();

  void closePosition();
  void closeAllPosition();

 Q_SIGNALS:
  // The shown rows changed as a set or in order.
  void listChanged();
  void sortTypeChanged(int sortType);
  void positionListTypeChanged(int type);
  // The list should take the keyboard focus.
  void focusRequested();
  // Scroll so that row `row` is at the top (animated).
  void scrollRequested(int row);

 private:
  struct CloseAllRun;
  struct CloseAllSend;

  // refreshList and filterPositionList without moving the keyboard focus.
  void reload(int ispush, bool withLoading);
  void refilter();
  void cycleSort(int first, int second);
  void select(int row);
  void confirmClose(const StockPositionInfo& chosen);
  void sendClose(const StockPositionInfo& position, const MinChangeInfo& rules);
  void startCloseAll();
  void askCloseAllRules(const std::shared_ptr<CloseAllRun>& run);
  void sendCloseAll(const std::shared_ptr<CloseAllRun>& run);

  std::unique_ptr<TradePositionState> state_;
  QPointer<MainLogic> main_;
  TradeListServices services_;
  EventSubscription streamPosition_;
  EventSubscription streamPositionOver_;
  EventSubscription streamPageView_;
};
