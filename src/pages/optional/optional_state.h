#pragma once

#include "pages/market/dirty_rows.h"
#include "pages/splash/splash_state.h"
#include "widgets/controls/btn_info.h"

#include <QHash>
#include <QList>
#include <QString>

// The signed-in user's watchlist: its entries (the watchlist's own copies of
// the universe's records), the market tab and sort rule in force, and the
// pointer and keyboard state that the watchlist page shares with every side
// list. Owned by `OptionalLogic`.
struct OptionalState {
  // Page rows: 36 of cells and a border of 0.4 above and below; side-list rows 50.
  static constexpr double kRowPitch = 36.8;
  static constexpr double kSideRowHeight = 50;

  // Tab numbers of the market tabs.
  enum Tab { kAll = 0, kHongKong = 1, kUs = 2, kShanghaiShenzhen = 3 };

  SplashState* splashState = nullptr;  // the universe; may be null

  QList<StockRef> stockAllListMaps;        // every entry, in the order of the sort rule
  QList<StockRef> stockHKListMaps;         // type 1, in reply order
  QList<StockRef> stockUSListMaps;         // type 2, in reply order
  QList<StockRef> stockHSListMaps;         // type 3, in reply order
  QList<StockRef> stockList;               // the shown tab's entries, sorted
  QHash<QString, StockRef> stockListMaps;  // shown entries by code (the first of a code)

  // Every entry of a code with its rows in the all list and the shown list
  // (-1 when not shown): a live quote costs one look-up.
  struct Placed {
    StockRef entry;
    int allRow = -1;
    int shownRow = -1;
  };
  QHash<QString, QList<Placed>> entriesByCode;
  DirtyRows shownDirty;  // rows of stockList changed since the page took them
  DirtyRows allDirty;    // rows of stockAllListMaps changed since the side lists took them

  // The four tabs (全部, 沪深, 港股, 美股): title keys, icons, the tab number
  // as id, the chosen one selected.
  QList<BtnInfo> marketBtn;

  int shownCount = 0;
  int totalCount = 0;
  int sortRule = 0;  // 0 to 30
  bool pageActive = false;
  int marketTab = kAll;
  // Shared by the page and the side lists.
  int cursorRow = 0;
  qint64 lastTapTime = 0;  // ms since the epoch
  double downDistance = 0;
  bool dragging = false;
  // Vertical geometry of the page's list, reported by the view.
  double listOffset = 0;
  double listHeight = 0;
};
