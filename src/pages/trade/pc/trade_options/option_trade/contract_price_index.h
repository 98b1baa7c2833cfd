#pragma once

#include "services/bean/option/options_position_info.h"

#include <QList>
#include <QMultiHash>
#include <QString>

// Which rows of a contract list follow which underlying: inner code → rows,
// rebuilt when the list is replaced. A quote for a code no row holds costs
// one look-up.
class ContractPriceIndex {
 public:
  void rebuild(const QList<OptionsPositionInfo>& rows);
  // Sets `price` on every row of `innerCode` and calls `changed(row)` for
  // each; answers whether any row matched.
  template <class Changed>
  bool apply(QList<OptionsPositionInfo>& rows, const QString& innerCode, double price, Changed&& changed) const {
    auto it = rows_.constFind(innerCode);
    if (it == rows_.cend()) return false;
    for (; it != rows_.cend() && it.key() == innerCode; ++it) {
      if (it.value() >= rows.size()) continue;
      rows[it.value()].price = price;
      changed(it.value());
    }
    return true;
  }

 private:
  QMultiHash<QString, int> rows_;
};
