#pragma once

#include "pages/splash/insertion_ordered_map.h"
#include "services/bean/common/rate_info.h"
#include "services/bean/login/register_enum_list_info.h"
#include "services/bean/market/stock_info.h"
#include "services/bean/market/stock_market_info.h"

#include <memory>
#include <optional>

// One universe record, shared by every map it entered: the main window
// updates index prices in place and every map sees it.
using StockRef = std::shared_ptr<StockInfo>;

// The universe's look-up tables. Every map keeps the first entry stored
// under an inner code. A plain value: the universe is filed into a copy on a
// worker thread and the finished maps replace the live ones.
struct UniverseMaps {
  InsertionOrderedMap<StockRef> stockListMaps;    // every security, index and plate
  InsertionOrderedMap<StockRef> hkStockListMaps;  // type 1, Hong Kong
  InsertionOrderedMap<StockRef> hsStockListMaps;  // type 3, Shanghai and Shenzhen
  InsertionOrderedMap<StockRef> hStockListMaps;   // market "101"
  InsertionOrderedMap<StockRef> sStockListMaps;   // market "102"
  InsertionOrderedMap<StockRef> usStockListMaps;  // type 2, US
  InsertionOrderedMap<StockRef> mStockListMaps;   // market "104"
  InsertionOrderedMap<StockRef> nyStockListMaps;  // market "105"
  InsertionOrderedMap<StockRef> naStockListMaps;  // market "106"
  InsertionOrderedMap<StockRef> hotPlateListMaps;
  InsertionOrderedMap<StockRef> stockIndexListMaps;
};

// The process-wide look-up tables the start-up loads, kept as long as the
// splash route lives (the whole session), and the splash progress. Every map
// keeps the first entry stored under a key. Other screens read them through
// the registered SplashLogic once the login window has opened.
struct SplashState : UniverseMaps {
  InsertionOrderedMap<RateInfo> rateMaps;           // by rate name
  InsertionOrderedMap<StockMarketInfo> marketMaps;  // by market id (text)
  // Absent until the account-opening lists arrived; readers treat absent as empty.
  std::optional<RegisterEnumListInfo> registerEnumListInfo;

  bool stocksLoaded = false;
  bool marketsLoaded = false;  // cleared again when the login window opens
  bool ratesLoaded = false;
  int progress = 0;  // 0, 25, 55, 75 or 100
};
