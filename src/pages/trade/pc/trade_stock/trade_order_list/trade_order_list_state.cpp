/*
 * Keeps the checked orders in a vector searched from the front, which preserves the order of
 * checking at the cost of a linear lookup.
 */
#include "pages/trade/pc/trade_stock/trade_order_list/trade_order_list_state.h"

#include <algorithm>

void ChosenOrders::put(const EntrustRef& order) {
  // Null orders are ignored, so every stored pointer can be dereferenced.
  if (!order || contains(order->orderNo)) return;
  entries_.emplace_back(order->orderNo, order);
}

void ChosenOrders::remove(qint64 orderNo) {
  std::erase_if(entries_, [orderNo](const auto& entry) { return entry.first == orderNo; });
}

bool ChosenOrders::contains(qint64 orderNo) const {
  return std::any_of(entries_.begin(), entries_.end(), [orderNo](const auto& entry) { return entry.first == orderNo; });
}

QList<EntrustRef> ChosenOrders::values() const {
  QList<EntrustRef> out;
  out.reserve(size());
  for (const auto& entry : entries_) out.append(entry.second);
  return out;
}
