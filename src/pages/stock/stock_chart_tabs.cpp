/*
 * Holds the two fixed tab lists and picks one by isIndex. The pipeline reads the periods from
 * them, and titles translates the text keys.
 */
#include "pages/stock/stock_chart_tabs.h"

#include "utils/translation/texts.h"

namespace {

using StockChartTabs::Tab;

constexpr Tab kStockTabs[StockChartTabs::kCount] = {
    {"分时", 0, 0},    {"1分钟", 1, 1},  {"5分钟", 5, 2}, {"10分钟", 10, 3},
    {"30分钟", 30, 4}, {"1小时", 60, 5}, {"日K", 24, 6},
};

// The same index can mean another period: tab 2 is 5 minutes for a stock but 30 for an index.
constexpr Tab kIndexTabs[StockChartTabs::kCount] = {
    {"分时", 0, 0}, {"1分钟", 1, 1}, {"30分钟", 30, 4}, {"1小时", 60, 5},
    {"日K", 24, 6}, {"周K", 168, 6}, {"月K", 720, 6},
};

}  // namespace

const Tab* StockChartTabs::tab(int index, bool isIndex) {
  if (index < 0 || index >= kCount) return nullptr;
  return isIndex ? &kIndexTabs[index] : &kStockTabs[index];
}

QStringList StockChartTabs::titles(bool isIndex) {
  QStringList out;
  for (int i = 0; i < kCount; ++i) out << Texts::tr(QString::fromUtf8(tab(i, isIndex)->title));
  return out;
}
