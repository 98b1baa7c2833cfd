#include "pages/trade/pc/trade_stock/trade_history/history_columns.h"

#include <algorithm>

namespace HistoryColumns {

int fixedWidth(const QList<HistoryColumn>& columns) {
  int sum = 0;
  for (const HistoryColumn& c : columns)
    if (c.fixed) sum += c.width;
  return sum;
}

QList<int> widths(const QList<HistoryColumn>& columns, int available) {
  int shares = 0;
  int lastShare = -1;
  for (int i = 0; i < columns.size(); ++i) {
    if (columns[i].fixed) continue;
    shares += columns[i].width;
    lastShare = i;
  }
  const int rest = std::max(0, available - fixedWidth(columns));
  QList<int> out;
  out.reserve(columns.size());
  int given = 0;
  for (int i = 0; i < columns.size(); ++i) {
    const HistoryColumn& c = columns[i];
    if (c.fixed) {
      out << c.width;
    } else if (i == lastShare) {
      out << rest - given;
    } else {
      const int w = shares > 0 ? rest * c.width / shares : 0;
      given += w;
      out << w;
    }
  }
  return out;
}

}  // namespace HistoryColumns
