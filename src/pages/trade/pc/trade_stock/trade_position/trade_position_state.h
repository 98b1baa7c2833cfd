#pragma once

#include "services/bean/position/stock_position_info.h"

#include <QString>
#include <QStringList>

#include <optional>

struct MainState;

// What the positions list shows. The positions themselves live in the main
// window's positions map; the list keeps the inner codes of the shown ones,
// in display order, and reads each record from the map, so live figures
// show at once and a rebuilt map never leaves the list pointing at a gone
// record.
struct TradePositionState {
  // The market filter of the top bar.
  enum ListType { kAll = 0, kHongKong = 1, kShanghaiShenzhen = 2 };

  MainState* mainState = nullptr;
  std::optional<StockPositionInfo> selectedPosition;
  int positionListType = kAll;
  QStringList positionList;  // inner codes, keys of mainState->positionMap
  int sortType = 0;
};
