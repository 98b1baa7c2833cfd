/*
 * Keeps a formatted text copy of the main window's positions and serves it as a table. Each
 * refresh builds the new texts, compares them with the kept ones and signals only the difference.
 * Views read the copy, so a change in the positions shows only after refresh.
 */
#include "pages/trade/pc/positions_table_model.h"

#include "pages/main/main_logic.h"
#include "utils/common/qd_utils.h"

PositionsTableModel::PositionsTableModel(MainLogic* logic, QObject* parent) : QAbstractTableModel(parent), logic_(logic) {
  refresh();
}

// Needs a live logic_ and a valid row; refresh ensures both, since its count is 0 once the main
// controller is gone.
QStringList PositionsTableModel::rowTexts(int row) const {
  const StockPositionInfo& p = logic_->state()->positionMap.entries()[size_t(row)].position;
  return {p.innerCode,
          QDUtils::formatMoney(p.currentPrice, 3),
          QDUtils::formatMoney(p.holdYk, 2),
          QDUtils::formatMoney(p.totalValue, 2),
          QDUtils::formatMoney(p.ykRatio, 2),
          QDUtils::formatMoney(p.todayYk, 2),
          QDUtils::formatMoney(p.hkdValue, 2)};
}

void PositionsTableModel::refresh() {
  const int count = logic_ ? int(logic_->state()->positionMap.size()) : 0;
  QList<QStringList> next;
  for (int row = 0; row < count; ++row) next.append(rowTexts(row));
  // Codes are compared in order, so a reordered list resets the model just like an added or
  // removed position. The size check comes first and keeps the loop within rows_.
  bool sameCodes = next.size() == rows_.size();
  for (int row = 0; sameCodes && row < count; ++row) sameCodes = next[row].first() == rows_[row].first();
  if (!sameCodes) {
    beginResetModel();
    rows_ = next;
    endResetModel();
    return;
  }
  // The codes match here, so rows keep their identity and a view's selection and scroll position
  // survive the update.
  for (int row = 0; row < count; ++row) {
    if (next[row] == rows_[row]) continue;
    rows_[row] = next[row];
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
  }
}

int PositionsTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }
int PositionsTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 7; }

QVariant PositionsTableModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || index.row() >= rows_.size()) return {};
  return rows_[index.row()].value(index.column());
}

QVariant PositionsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // The order must match rowTexts, and the count must match the 7 in columnCount and in the check
  // below.
  static const char* const names[] = {"code", "currentPrice", "holdYk", "totalValue", "ykRatio", "todayYk", "hkdValue"};
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= 7) return {};
  return QString::fromLatin1(names[section]);
}
