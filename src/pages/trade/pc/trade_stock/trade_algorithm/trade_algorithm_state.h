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
  // Its row in `algoList`, -1 once a reload replaced the rows it was chosen from.
  int selectedRow = -1;
};
