#pragma once

#include "services/bean/trade/entrust_info.h"

#include <QList>

#include <memory>
#include <utility>
#include <vector>

struct MainState;

// One order of the last reply, shared by the lists that show or check it.
using EntrustRef = std::shared_ptr<EntrustInfo>;

// The checked orders by order number, in the order they were checked.
class ChosenOrders {
 public:
  // Keeps an existing entry of the same number.
  void put(const EntrustRef& order);
  void remove(qint64 orderNo);
  void clear() { entries_.clear(); }
  bool contains(qint64 orderNo) const;
  qsizetype size() const { return qsizetype(entries_.size()); }
  bool isEmpty() const { return entries_.empty(); }
  QList<EntrustRef> values() const;

 private:
  std::vector<std::pair<qint64, EntrustRef>> entries_;
};

// What the open-orders list shows: every order of the last reply, the rows
// of the status tab in force, the check boxes and the algorithmic-order
// filter of the last jump.
struct TradeOrderListState {
  enum ListType { kAll = 0, kPending = 1, kFilled = 2, kCancelled = 3 };

  MainState* mainState = nullptr;
  int orderListType = kAll;
  QList<EntrustRef> orderList;
  QList<EntrustRef> showList;
  bool isAll = false;
  ChosenOrders chooseMap;
  int sortType = 0;
  qint64 algoId = 0;
};
