/*
 * Keeps the open-orders list in step with the server and with the user's choices. A login check
 * precedes each query; the reply replaces orderList, and filterOrderList derives showList, the
 * rows of the current tab, from it. Both lists share the same order objects, so a check mark or
 * status set through one is seen through the other. Order pushes and jumps from other pages start
 * new queries, while tab changes and sorting work on the rows already loaded. Signals tell the
 * views how much to redraw.
 */
#include "pages/trade/pc/trade_stock/trade_order_list/trade_order_list_logic.h"

#include "pages/main/main_logic.h"
#include "router/controller_registry.h"
#include "services/bean/common/base_response.h"
#include "utils/eventbus/socket_pushes.h"
#include "utils/eventbus/trade_changes.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"

#include <algorithm>

TradeOrderListLogic::TradeOrderListLogic(MainLogic* main, TradeListServices services)
    : state_(std::make_unique<TradeOrderListState>()),
      main_(main ? main : ControllerRegistry::find<MainLogic>()),
      services_(std::move(services)) {
  if (main_) state_->mainState = main_->state();
}

TradeOrderListLogic::~TradeOrderListLogic() = default;

// Goes through the QPointer, so it gives null once the main window's controller is deleted; the
// raw pointer copied into the state in the constructor has no such guard.
MainState* TradeOrderListLogic::mainState() const { return main_ ? main_->state() : nullptr; }

bool TradeOrderListLogic::hidesOrderActions() const { return mainState() && mainState()->organUserType == -1; }

void TradeOrderListLogic::onInit() {
  state_->algoId = services_.storedAlgoId ? services_.storedAlgoId() : 0;
  getOrderList(state_->algoId, false);
  streamOrder_ = SocketPushes::on(this, SocketPushes::Push::kOrderRefresh, bound([this] { getOrderList(); }));
  // A jump with an algorithm id narrows the list to that order. A jump with 0 reloads only if a
  // narrowed list was kept, so going from 0 to 0 just asks for focus.
  streamPageView_ = TradeChanges::onListPage(this, bound([this](int page, qint64 algorithmId) {
                                               if (page != kPage) return;
                                               Q_EMIT focusRequested();
                                               if (algorithmId != 0) {
                                                 state_->algoId = algorithmId;
                                                 getOrderList(algorithmId, true);
                                               } else if (state_->algoId != 0) {
                                                 state_->algoId = 0;
                                                 getOrderList(0, true);
                                               }
                                             }));
}

void TradeOrderListLogic::onClose() {
  beginClose();
  streamOrder_.cancel();
  streamPageView_.cancel();
}

void TradeOrderListLogic::getOrderList(qint64 algorithmId, bool withLoading) {
  services_.isStockLogin(
      this, bound([this, algorithmId, withLoading](bool loggedIn) {
        // Without a login nothing is sent and the rows on show stay as they are.
        if (!loggedIn) return;
        ReqStockOrderList request;
        request.cancel = 1;
        request.type = 1;
        // 0 stands for all orders, so the field is left unset instead of being sent as 0.
        if (algorithmId != 0) request.algoId = algorithmId;
        services_.orderList(this, request, bound([this](const RespStockOrderList& reply) { applyOrders(reply); }),
                            bound([](const BaseResponse& failure) { Seams::toast().toast(failure.msg); }), withLoading);
      }));
}

void TradeOrderListLogic::applyOrders(const RespStockOrderList& reply) {
  state_->orderList.clear();
  state_->orderList.reserve(reply.data.size());
  // Each order gets a fresh shared object. A cancel run waiting for its confirmation keeps the old
  // objects alive, which is why markPending finds rows by order number and not by pointer.
  for (const EntrustInfo& order : reply.data) state_->orderList.append(std::make_shared<EntrustInfo>(order));
  filterOrderList();
  if (reply.data.isEmpty()) Seams::toast().toast(Texts::tr(QStringLiteral("暂无数据")));
}

void TradeOrderListLogic::filterOrderList() {
  // Must come before showList is cleared: it unchecks the rows still in it. Since the objects are
  // shared with orderList, a row dropped by the filter would otherwise come back checked on a
  // later tab change.
  onCancelAll();
  state_->showList.clear();
  for (const EntrustRef& order : state_->orderList) {
    const QString& s = order->status;
    bool shown = true;
    switch (state_->orderListType) {
      case TradeOrderListState::kPending: shown = EntrustInfo::isCancelableStatus(s); break;
      case TradeOrderListState::kFilled: shown = s == QLatin1String("7"); break;
      case TradeOrderListState::kCancelled: shown = s == QLatin1String("8") || s == QLatin1String("9"); break;
      default: break;
    }
    if (shown) state_->showList.append(order);
  }
  Q_EMIT listChanged();
}

void TradeOrderListLogic::changeOrderListType(int type) {
  state_->orderListType = type;
  Q_EMIT orderListTypeChanged(type);
  // No query is sent; the orders in memory are filtered again.
  filterOrderList();
}

void TradeOrderListLogic::refreshList() {
  Q_EMIT focusRequested();
  getOrderList(0, true);
}

void TradeOrderListLogic::sort() {
  const int type = state_->sortType;
  // The Down types have even numbers: kPriceUp is 5 and sorts ascending, kPriceDown is 6 and sorts
  // descending. By date the newest comes first.
  const bool descending = type == kByDate || type % 2 == 0;
  auto key = [type](const EntrustInfo& a, const EntrustInfo& b) {
    switch (type) {
      case kCodeUp:
      case kCodeDown: return a.contractNo < b.contractNo;
      case kStatusUp:
      case kStatusDown: return a.statusStr < b.statusStr;
      case kPriceUp:
      case kPriceDown: return a.orderPrice < b.orderPrice;
      case kAmountUp:
      case kAmountDown: return a.orderAmount < b.orderAmount;
      default: return a.orderDate < b.orderDate;
    }
  };
  // Descending swaps the arguments instead of negating the result, so equal rows still compare as
  // equal and the stable sort keeps their order.
  auto order = [&](const EntrustRef& a, const EntrustRef& b) { return descending ? key(*b, *a) : key(*a, *b); };
  std::stable_sort(state_->showList.begin(), state_->showList.end(), order);
  // orderList is sorted too, so a tab change, which rebuilds showList from it, keeps the chosen
  // order.
  std::stable_sort(state_->orderList.begin(), state_->orderList.end(), order);
  Q_EMIT rowsChanged();
}

void TradeOrderListLogic::cycleSort(int first, int second) {
  const int current = state_->sortType;
  // Repeated clicks on one title go up, down, then back to date: for the price 5, 6, 0, 5. A click
  // on another title starts at that column's ascending type.
  state_->sortType = current == first ? second : current == second ? int(kByDate) : first;
  Q_EMIT sortTypeChanged(state_->sortType);
  sort();
}

void TradeOrderListLogic::sortCode() { cycleSort(kCodeUp, kCodeDown); }
void TradeOrderListLogic::sortOrderStatus() { cycleSort(kStatusUp, kStatusDown); }
void TradeOrderListLogic::sortOrderPrice() { cycleSort(kPriceUp, kPriceDown); }
void TradeOrderListLogic::sortOrderAmount() { cycleSort(kAmountUp, kAmountDown); }

void TradeOrderListLogic::setIsAll(bool isAll) {
  if (state_->isAll == isAll) return;
  state_->isAll = isAll;
  Q_EMIT isAllChanged(isAll);
}

void TradeOrderListLogic::onOrderChoose(int row) {
  if (row < 0 || row >= state_->showList.size()) return;
  const EntrustRef& order = state_->showList[row];
  // An order whose cancel is pending keeps its check mark as it is.
  if (order->cancelPending()) return;
  order->checked = !order->checked;
  if (order->checked)
    state_->chooseMap.put(order);
  else
    state_->chooseMap.remove(order->orderNo);
  // chooseMap holds only shown rows, as each filtering empties it, so equal sizes mean all are
  // checked. With three rows, the third check sets the title box and unchecking one clears it.
  setIsAll(state_->chooseMap.size() == state_->showList.size());
  Q_EMIT rowChanged(row);
}

void TradeOrderListLogic::onChooseAll() {
  const bool all = !state_->isAll;
  state_->chooseMap.clear();
  // Takes every shown row, cancelable or not; cancelOrders picks out the cancelable ones later.
  for (const EntrustRef& order : state_->showList) {
    order->checked = all;
    if (all) state_->chooseMap.put(order);
  }
  setIsAll(all);
  Q_EMIT rowsChanged();
}

void TradeOrderListLogic::onCancelAll() {
  setIsAll(false);
  state_->chooseMap.clear();
  for (const EntrustRef& order : state_->showList) order->checked = false;
  Q_EMIT rowsChanged();
}
