#pragma once

#include <QStringList>

// The seven chart tabs of a security: tab 0 is the time-sharing chart, tabs
// 1 to 6 candles. Stocks and indices have their own lists.
namespace StockChartTabs {

constexpr int kTimeSharing = 0;
constexpr int kCount = 7;
// Period kind of the session helpers for a day or longer (no fitting within a day).
constexpr int kDayKind = 6;

struct Tab {
  const char* title;  // text key
  int klineType;      // 0 for time-sharing
  int periodKind;     // 0 for time-sharing
};

// The tab, or nothing for an index outside 0..6.
const Tab* tab(int index, bool isIndex);
// Translated titles of the list.
QStringList titles(bool isIndex);

}  // namespace StockChartTabs
