#pragma once

#include "services/bean/trade/trade_algorithm_detail.h"

#include <QList>

#include <optional>

// What the algorithmic-order list shows: the orders of the last reply, the
// filter in force and the remembered selection.
struct TradeAlgorithmState {
  // Filter values; 0 sends no "algoType".
  enum AlgoType { kAll = 0, kTwap = 1, kVwap = 2, kTrigger = 3 };

  QList<TradeAlgorithmDetail> algoList;
  int algoType = kAll;
  // The order last selected; it stays remembered across reloads.
  std::optional<TradeAlgorithmDetail> selectedOrder;
  // Its row in `algoList` (found again by id after a reload), -1 while it is not listed.
  int selectedRow = -1;
};
