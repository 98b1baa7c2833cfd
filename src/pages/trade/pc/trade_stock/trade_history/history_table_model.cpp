/*
 * Shared body of the history tables, between a list controller and a view. When the controller
 * signals rowsChanged, reload takes over the columns and the row count in one model reset; data
 * then asks the subclass for a cell only when the view requests its text or tone. The controller
 * is held by a guarded pointer, so a model that outlives it answers with empty data.
 */
#include "pages/trade/pc/trade_stock/trade_history/history_table_model.h"

#include "pages/market/get_fixed.h"
#include "pages/splash/splash_logic.h"
#include "pages/trade/pc/trade_stock/trade_history/history_list_logic.h"
#include "router/controller_registry.h"
#include "utils/common/qd_utils.h"
#include "utils/translation/texts.h"

// Columns and rows stay empty until the first reload. It cannot run from here, because
// buildColumns is pure virtual while the base is being constructed.
HistoryTableModel::HistoryTableModel(HistoryListLogic* logic, Decimals decimals, QObject* parent)
    : QAbstractTableModel(parent), logic_(logic), decimals_(std::move(decimals)) {
  if (logic_) connect(logic_, &HistoryListLogic::rowsChanged, this, &HistoryTableModel::reload);
}

HistoryTableModel::Decimals HistoryTableModel::universeDecimals() {
  // The start-up controller is looked up on each call, not captured, so one registered or replaced
  // after the model was made is still found.
  return [](const QString& innerCode) {
    const SplashLogic* start = ControllerRegistry::find<SplashLogic>();
    return fixedDecimals(start ? start->state() : nullptr, innerCode);
  };
}

// The plus sign and the tone follow the number, not the text: 12.5 gives "+12.50", while 0 and
// negative values keep formatMoney's text as it is.
HistoryTableModel::Cell HistoryTableModel::profitCell(double value) {
  const QString text = QDUtils::formatMoney(value, 2);
  return {value > 0 ? u'+' + text : text, ListCellRole::toneOfSign(value)};
}

// Without a function the answer is 2 decimals. A function that answers nothing is passed on as
// nothing, so callers must handle that case.
std::optional<int> HistoryTableModel::decimalsOf(const QString& innerCode) const {
  return decimals_ ? decimals_(innerCode) : std::optional<int>(2);
}

void HistoryTableModel::reload() {
  beginResetModel();
  // Columns and row count change inside one reset, so a view never pairs new rows with old
  // columns.
  columns_ = buildColumns(logic_ && logic_->showsOperator());
  rows_ = logic_ ? logic_->rowCount() : 0;
  endResetModel();
}

int HistoryTableModel::columnOf(int id) const {
  for (int i = 0; i < columns_.size(); ++i)
    if (columns_[i].id == id) return i;
  return -1;
}

// The table is flat: a valid parent is a cell, and cells have no children.
int HistoryTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int HistoryTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(columns_.size());
}

QVariant HistoryTableModel::data(const QModelIndex& index, int role) const {
  // rows_ is what the views were last told, but the controller may have fewer rows before its
  // signal arrives. With rows_ at 20 and a list already emptied, a repaint of row 5 gets nothing
  // instead of reading past the end.
  if (!index.isValid() || !logic_ || index.row() >= rows_ || index.row() >= logic_->rowCount()) return {};
  const HistoryColumn& column = columns_[index.column()];
  switch (role) {
    // An empty titleKey marks a column without content, for which the subclass is not asked.
    case Qt::DisplayRole: return column.titleKey.isEmpty() ? QString() : cell(index.row(), column.id).text;
    case Qt::TextAlignmentRole: return int(column.align | Qt::AlignVCenter);
    // Narrow share columns shrink their text to one line rather than cut it.
    case ListCellRole::kShrink: return true;
    case ListCellRole::kTone:
      return column.titleKey.isEmpty() ? int(ListCellRole::kNormal) : int(cell(index.row(), column.id).tone);
    default: return {};
  }
}

QVariant HistoryTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size()) return {};
  const HistoryColumn& column = columns_[section];
  if (role == Qt::DisplayRole) return column.titleKey.isEmpty() ? QString() : Texts::tr(column.titleKey);
  if (role == Qt::TextAlignmentRole) return int(column.align | Qt::AlignVCenter);
  return {};
}
