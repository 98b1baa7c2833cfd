#pragma once

#include "pages/trade/pc/trade_stock/trade_list_services.h"
#include "pages/trade/pc/trade_stock/trade_order_list/trade_order_list_state.h"
#include "router/qd_logic.h"
#include "utils/eventbus/event_subscription.h"

#include <QPointer>

#include <memory>

class MainLogic;

// Controller of the open-orders list (page 1 of the trade page's list tabs):
// loads today's orders (all, or one algorithmic order's after a jump),
// splits them by status into four tabs, sorts them, keeps the check boxes
// and cancels the checked working orders in one confirmed run over the
// trade socket. Holds no widget; views follow its signals. Every reply is
// dropped once the controller is closed.
class TradeOrderListLogic : public QDLogic {
  Q_OBJECT
 public:
  enum SortType {
    kByDate = 0,
    kCodeUp = 1,
    kCodeDown = 2,
    kStatusUp = 3,
    kStatusDown = 4,
    kPriceUp = 5,
    kPriceDown = 6,
    kAmountUp = 7,
    kAmountDown = 8,
  };
  static constexpr int kPage = 1;

  // `main` null: the registered MainLogic.
  explicit TradeOrderListLogic(MainLogic* main = nullptr, TradeListServices services = TradeListServices::real());
  ~TradeOrderListLogic() override;

  TradeOrderListState* state() const { return state_.get(); }
  bool hidesOrderActions() const;
  // The main window's state while the main window lives.
  MainState* mainState() const;
  // Whether a cancel may take the order back (working, not already pending).
  static bool isCancelable(const EntrustInfo& order) { return EntrustInfo::isCancelableStatus(order.status); }

  void onInit() override;
  void onClose() override;

  void getOrderList(qint64 algorithmId = 0, bool withLoading = false);
  void filterOrderList();
  void changeOrderListType(int type);
  void refreshList();

  void sort();
  void sortCode();
  void sortOrderStatus();
  void sortOrderPrice();
  void sortOrderAmount();

  // The check box of shown row `row`.
  void onOrderChoose(int row);
  void onChooseAll();
  void onCancelAll();

  void cancelOrders();

 Q_SIGNALS:
  // The shown rows were replaced (a reload or a tab change).
  void listChanged();
  // Every shown row may have changed (sorting, the title check box).
  void rowsChanged();
  // Shown row `row` changed (its check box or its cancel mark).
  void rowChanged(int row);
  void isAllChanged(bool isAll);
  void sortTypeChanged(int sortType);
  void orderListTypeChanged(int type);
  void focusRequested();

 private:
  struct CancelRun;

  void applyOrders(const RespStockOrderList& reply);
  void cycleSort(int first, int second);
  void setIsAll(bool isAll);
  void startCancel(const QList<EntrustRef>& orders);
  void markPending(qint64 orderNo);

  std::unique_ptr<TradeOrderListState> state_;
  QPointer<MainLogic> main_;
  TradeListServices services_;
  EventSubscription streamOrder_;
  EventSubscription streamPageView_;
};
