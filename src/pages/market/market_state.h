#pragma once

#include "pages/market/market_rows.h"
#include "widgets/controls/btn_info.h"

#include <QList>

struct SplashState;

// What the market quote list shows and where the user stands in it.
struct MarketState {
  // Row pitch: 36 of cells and a border of 0.4 above and below. All paging
  // arithmetic uses it.
  static constexpr double kRowPitch = 36.8;

  SplashState* splashState = nullptr;  // universe and market tables; may be null
  MarketRows rows;                     // the chosen market's records
  int firstRow = 0;                    // row of the last snapshot and subscription window
  bool pageActive = true;              // page 0 is the page shown
  // Three market buttons (沪深, 港股, 美股); titles are text keys, ids market numbers,
  // children the drop-down entries.
  QList<BtnInfo> marketBtn;
  bool showLimits = true;  // the header shows 涨停 and 跌停 (A-share markets)
  qint64 lastTapTime = 0;  // ms since the epoch, last accepted release on a row
  int cursorRow = 0;       // keyboard cursor and last tapped row
  double downDistance = 0;
  bool dragging = false;
  int tickBusinType = 2;  // 2 A-shares, 5 Hong Kong, 6 US
  // Vertical geometry of the list, reported by the view.
  double listOffset = 0;
  double listHeight = 0;

  int rowCount() const { return rows.size(); }
  // The id of the chosen market button.
  QString chosenMarket() const {
    for (const BtnInfo& b : marketBtn)
      if (b.isSelected) return b.id;
    return {};
  }
};
