/*
 * Presents the controller's pool rows as a flat, read-only table. It stores no copy: each request
 * for data reads the controller's state, and listChanged resets the whole model so that views read
 * again. Once the controller is gone the table is empty.
 */
#include "pages/trade/pc/trade_stock/trade_pool/trade_pool_model.h"

#include "pages/trade/pc/trade_stock/list_table/list_cell_roles.h"
#include "pages/trade/pc/trade_stock/trade_pool/trade_pool_logic.h"
#include "utils/common/qd_utils.h"
#include "utils/translation/texts.h"

#include <algorithm>

namespace {

// Translation keys in the order of the Column enum; a new column needs its title at the same
// position.
const char* const kPoolTitles[TradePoolModel::kColumnCount] = {"名称",     "代码",     "币种2",
                                                               "融券总数", "当前可用", "有效日期"};

// Text of one cell. The available amount is floored at zero, so a credit of -500 is formatted as
// 0.
QString poolCell(const TradePoolInfo& row, int column) {
  switch (column) {
    case TradePoolModel::kName: return row.stockname;
    case TradePoolModel::kCode: return row.stockcode;
    case TradePoolModel::kCurrency: return row.currency;
    case TradePoolModel::kTotal: return QDUtils::formatMoney(double(row.totalCredit));
    // More lent than the pool holds leaves nothing to borrow.
    case TradePoolModel::kAvailable: return QDUtils::formatMoney(double(std::max<qint64>(0, row.availableCredit)));
    case TradePoolModel::kValidity: return row.startdate + QStringLiteral(" ~ ") + row.enddate;
    default: return {};
  }
}

// Shared by cells and titles, which keeps each title lined up with its column.
Qt::Alignment poolAlignment(int column) {
  return (column == TradePoolModel::kName ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter;
}

}  // namespace

TradePoolModel::TradePoolModel(TradePoolLogic* logic, QObject* parent) : QAbstractTableModel(parent), logic_(logic) {
  if (!logic) return;
  // The signal doesn't say whether rows were replaced, sorted or only marked, so every case is
  // handled as a full reset.
  connect(logic, &TradePoolLogic::listChanged, this, [this] {
    beginResetModel();
    endResetModel();
  });
}

int TradePoolModel::rowCount(const QModelIndex& parent) const {
  // A valid parent means a child level, which a flat table doesn't have.
  return parent.isValid() || !logic_ ? 0 : int(logic_->state()->rows.size());
}

QVariant TradePoolModel::data(const QModelIndex& index, int role) const {
  // Also guards against an index that is older than a reload which shortened the list.
  if (!index.isValid() || !logic_ || index.row() >= logic_->state()->rows.size()) return {};
  const TradePoolInfo& row = logic_->state()->rows[index.row()];
  switch (role) {
    case Qt::DisplayRole: return poolCell(row, index.column());
    case Qt::TextAlignmentRole: return int(poolAlignment(index.column()));
    case ListCellRole::kSelected: return row.selected;
    default: return {};
  }
}

QVariant TradePoolModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) return {};
  if (role == Qt::DisplayRole) return Texts::tr(QString::fromUtf8(kPoolTitles[section]));
  if (role == Qt::TextAlignmentRole) return int(poolAlignment(section));
  return {};
}
