/*
 * Presents the controller's showList as a flat table for the view. The model copies no orders: it
 * stores only the row and column counts, taken at each reset, and reads the cells from the live
 * list. listChanged leads to a full reset, while rowsChanged and rowChanged only announce changed
 * data, so they fit only while the number of rows stays the same. Server words and titles go
 * through Texts when a cell is drawn, not when the data arrives.
 */
#include "pages/trade/pc/trade_stock/trade_order_list/trade_order_list_model.h"

#include "pages/main/main_logic.h"
#include "pages/market/get_fixed.h"
#include "pages/trade/pc/trade_stock/list_table/list_cell_roles.h"
#include "pages/trade/pc/trade_stock/trade_order_list/trade_order_list_logic.h"
#include "utils/common/decimal_text.h"
#include "utils/common/qd_utils.h"
#include "utils/translation/texts.h"

TradeOrderListModel::TradeOrderListModel(TradeOrderListLogic* logic, MainLogic* main, QObject* parent)
    : QAbstractTableModel(parent), logic_(logic), main_(main) {
  if (logic_) {
    connect(logic_, &TradeOrderListLogic::listChanged, this, &TradeOrderListModel::reload);
    connect(logic_, &TradeOrderListLogic::rowsChanged, this, &TradeOrderListModel::allRowsChanged);
    connect(logic_, &TradeOrderListLogic::rowChanged, this, &TradeOrderListModel::rowChanged);
    // Only the check column's title depends on isAll, so just that section is announced.
    connect(logic_, &TradeOrderListLogic::isAllChanged, this,
            [this] { Q_EMIT headerDataChanged(Qt::Horizontal, kCheck, kCheck); });
  }
  // Picks up rows the controller may have loaded before this model was connected.
  reload();
}

QString TradeOrderListModel::titleKey(int column) {
  // Indexed by column number, so the entries must stay in the order of the column enum, with the
  // operator last.
  static const char* const kTitles[] = {"",         "名称",     "代码",     "币种2",        "方向",
                                        "状态",     "报单价格", "报单数量", "未成交数量",   "成交数量",
                                        "委托类别", "成交均价", "报单时间", "最后成交时间", "操作员"};
  return column >= 0 && column <= kOperator ? QString::fromUtf8(kTitles[column]) : QString();
}

void TradeOrderListModel::reload() {
  beginResetModel();
  rows_ = logic_ ? int(logic_->state()->showList.size()) : 0;
  // The operator column is the last one, so leaving it out only shortens the count and no other
  // column moves.
  columns_ = logic_ && logic_->hidesOrderActions() ? kOperator + 1 : kOperator;
  endResetModel();
}

void TradeOrderListModel::allRowsChanged() {
  // With no rows the last index would be row -1, which is invalid, so nothing is announced.
  if (rows_ > 0) Q_EMIT dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1));
}

void TradeOrderListModel::rowChanged(int row) {
  if (row >= 0 && row < rows_) Q_EMIT dataChanged(index(row, 0), index(row, columns_ - 1));
}

// A table has no child rows, so Qt expects 0 for any valid parent.
int TradeOrderListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int TradeOrderListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

int TradeOrderListModel::decimalsOf(const QString& innerCode) const {
  // The main window's copy of the universe (tests and the gallery hand their own).
  return getFixed(main_ ? main_->splashState() : nullptr, innerCode);
}

QString TradeOrderListModel::cellText(const EntrustInfo& o, int column) const {
  switch (column) {
    case kName: return o.contractName;
    case kCode: return o.contractNo;
    case kCurrency: return o.currency;
    case kDirection: return Texts::serverWord(o.tradeFlagStr);
    case kStatus: return Texts::serverWord(o.statusStr);
    case kPrice: return DecimalText::fixed(o.orderPrice, decimalsOf(o.innerCode));
    case kAmount: return QDUtils::formatMoney(double(o.orderAmount), 0);
    // Ordered minus filled: 1000 ordered with 300 dealt shows 700.
    case kUnfilled: return QDUtils::formatMoney(double(o.orderAmount - o.dealAmount), 0);
    case kFilled: return QDUtils::formatMoney(double(o.dealAmount), 0);
    case kType: return Texts::serverWord(o.typeStr);
    case kAvgPrice:
      // An average of 0 is shown as "--". Otherwise it gets one decimal more than the order price,
      // as an average can fall between two price steps: 3 decimals for the price give 4 here.
      return o.avgPrice == 0 ? QStringLiteral("--") : DecimalText::fixed(o.avgPrice, decimalsOf(o.innerCode) + 1);
    case kOrderDate: return o.orderDate;
    case kModifyTime: return o.dModifyTime;
    case kOperator: return o.name;
    default: return QString();
  }
}

QVariant TradeOrderListModel::data(const QModelIndex& index, int role) const {
  // Checks against the live list, not rows_, because the next line indexes that list.
  if (!index.isValid() || !logic_ || index.row() >= logic_->state()->showList.size()) return {};
  const EntrustInfo& order = *logic_->state()->showList[index.row()];
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole: return cellText(order, column);
    case Qt::TextAlignmentRole: {
      // Prices and quantities are right-aligned so their digits line up; everything else is
      // left-aligned.
      const bool right =
          column == kPrice || column == kAmount || column == kUnfilled || column == kFilled || column == kAvgPrice;
      return int((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    case ListCellRole::kTone: return column == kPrice ? ListCellRole::kPrice : ListCellRole::kNormal;
    // The delegate roles are answered for each column; kCheckBox tells which one carries the box,
    // and kChecked gives the row's mark.
    case ListCellRole::kCheckBox: return column == kCheck;
    case ListCellRole::kChecked: return order.checked;
    default: return {};
  }
}

QVariant TradeOrderListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::DisplayRole) return section == kCheck ? QString() : Texts::tr(titleKey(section));
  if (role == ListCellRole::kCheckBox) return section == kCheck;
  // The title box mirrors isAll, which the controller updates on single checks as well as on
  // choose-all.
  if (role == ListCellRole::kChecked) return logic_ && logic_->state()->isAll;
  return {};
}
