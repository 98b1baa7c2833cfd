/*
 * Chooses and applies the order of the watchlist. A column title passes through `sortColumnName`
 * to `sortUpDown`, which only changes `sortRule`; entries move when `sortByRule` runs.
 * `sortEntries` works the column back out of the rule number, so the title table and the cases of
 * `sortValue` must keep the same order.
 */
#include "pages/optional/optional_sort.h"

#include "pages/optional/optional_state.h"

#include <algorithm>

namespace {

constexpr int kLastRule = 30;

double firstLevel(const QList<double>& levels) { return levels.isEmpty() ? 0 : levels.first(); }
double firstLevel(const QList<qint64>& levels) { return levels.isEmpty() ? 0 : double(levels.first()); }

// The value that rules 2k + 3 and 2k + 4 compare.
double sortValue(const StockInfo& s, int k) {
  // `k` counts the quote columns from 0. Rules 27 and 28 give 12, the limit up, and rules 29 and
  // 30 give 13, which falls to `default`.
  switch (k) {
    case 0: return s.lastPrice;
    case 1: return s.riseNum;
    case 2: return s.risePercent;
    case 3: return firstLevel(s.bidPrices);
    case 4: return firstLevel(s.bidQtys);
    case 5: return firstLevel(s.askPrices);
    case 6: return firstLevel(s.askQtys);
    case 7: return double(s.totalQty);
    case 8: return s.preClosingPrice;
    case 9: return s.openingPrice;
    case 10: return s.highPrice;
    case 11: return s.lowPrice;
    case 12: return s.limitUpPrice;
    default: return s.limitDownPrice;
  }
}

}  // namespace

void sortColumnName(OptionalState& state, const QString& key) {
  // Code and name share rule 1, so a tap on either title sorts by inner code.
  static const QHash<QString, int> firstRules{
      {QStringLiteral("代码"), 1},      {QStringLiteral("名称"), 1},   {QStringLiteral("最新价"), 3},
      {QStringLiteral("涨跌"), 5},      {QStringLiteral("涨跌幅"), 7}, {QStringLiteral("买价"), 9},
      {QStringLiteral("买量"), 11},     {QStringLiteral("卖价"), 13},  {QStringLiteral("卖量"), 15},
      {QStringLiteral("总成交量"), 17}, {QStringLiteral("昨收"), 19},  {QStringLiteral("开盘"), 21},
      {QStringLiteral("最高"), 23},     {QStringLiteral("最低"), 25},  {QStringLiteral("涨停"), 27},
      {QStringLiteral("跌停"), 29},
  };
  const int a = firstRules.value(key, 1);
  sortUpDown(state, a, a + 1);
}

// Repeated taps on one column cycle through three states: from rule 0, last price goes 3, 4, then
// back to 0. Changing to another column starts at that column's first rule.
void sortUpDown(OptionalState& state, int a, int b) {
  if (state.sortRule == a)
    state.sortRule = b;
  else if (state.sortRule == b)
    state.sortRule = 0;
  else
    state.sortRule = a;
}

void sortEntries(QList<StockRef>& entries, int rule) {
  if (rule < 0 || rule > kLastRule) return;
  if (rule <= 2) {
    const bool descending = rule == 1;
    std::stable_sort(entries.begin(), entries.end(), [descending](const StockRef& x, const StockRef& y) {
      const int order = QString::compare(x->innerCode, y->innerCode, Qt::CaseSensitive);
      return descending ? order > 0 : order < 0;
    });
    return;
  }
  // Integer division maps both rules of a pair to one column: (9 - 3) / 2 and (10 - 3) / 2 are
  // both 3, the first bid.
  const int k = (rule - 3) / 2;
  const bool descending = rule % 2 == 1;
  std::stable_sort(entries.begin(), entries.end(), [k, descending](const StockRef& x, const StockRef& y) {
    const double a = sortValue(*x, k), b = sortValue(*y, k);
    // Strict in both directions, as `std::stable_sort` requires: equal values compare false either
    // way and keep their previous order.
    return descending ? a > b : a < b;
  });
}

// Moves the entries only; the row numbers held in `entriesByCode` are not updated here.
void sortByRule(OptionalState& state) {
  sortEntries(state.stockAllListMaps, state.sortRule);
  sortEntries(state.stockList, state.sortRule);
}
