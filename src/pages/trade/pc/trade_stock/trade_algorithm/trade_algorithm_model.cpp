/*
 * Presents the controller's order list as a flat, read-only table without keeping a copy of the
 * rows. Each data() call reads the live state, so the controller's signals only have to be turned
 * into a model reset or a repaint of the highlight. Titles, alignments and base widths come from
 * one static column table, and the action column supplies link kinds through its own role instead
 * of text.
 */
#include "pages/trade/pc/trade_stock/trade_algorithm/trade_algorithm_model.h"

#include "pages/trade/pc/trade_stock/list_table/list_cell_roles.h"
#include "pages/trade/pc/trade_stock/trade_algorithm/trade_algorithm_logic.h"
#include "utils/common/qd_utils.h"
#include "utils/translation/texts.h"

namespace {

struct AlgorithmColumn {
  const char* title;  // text key
  Qt::Alignment align;
  int share;  // 0: a fixed width
};

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;

// Indexed by TradeAlgorithmModel::Column, so the entries must stay in the enum's order; the
// compiler checks only that there are not too many.
const AlgorithmColumn kAlgorithmColumns[TradeAlgorithmModel::kColumnCount] = {
    {"算法", kLeft, 2},       {"证券名称", kLeft, 2},   {"证券代码", kCentre, 2}, {"方向", kCentre, 1},
    {"价格", kCentre, 2},     {"交易数量", kLeft, 2},   {"开始时间", kCentre, 3}, {"结束时间", kCentre, 3},
    {"委托进度", kCentre, 0}, {"成交进度", kCentre, 0}, {"状态", kCentre, 2},     {"操作", kCentre, 5},
};

// Missing fields become empty text. The action column falls to the default, as its content comes
// from kLinksRole.
QString algorithmCell(const TradeAlgorithmDetail& o, int column) {
  const auto text = [](const std::optional<QString>& value) { return value.value_or(QString()); };
  switch (column) {
    case TradeAlgorithmModel::kAlgoName: return text(o.algoName);
    case TradeAlgorithmModel::kName: return text(o.name);
    case TradeAlgorithmModel::kCode: return text(o.code);
    case TradeAlgorithmModel::kSide: return Texts::serverWord(text(o.tradeTypeName));
    case TradeAlgorithmModel::kPrice: return text(o.price);
    case TradeAlgorithmModel::kNum: return o.num ? QDUtils::formatMoney(*o.num) : QString();
    case TradeAlgorithmModel::kStart: return text(o.startTime);
    case TradeAlgorithmModel::kEnd: return text(o.endTime);
    case TradeAlgorithmModel::kOrderRate: return text(o.weiTuoRate);
    case TradeAlgorithmModel::kFillRate: return text(o.cengJiaoRate);
    case TradeAlgorithmModel::kStatus: return Texts::serverWord(text(o.statusName));
    default: return {};
  }
}

}  // namespace

// The column table holds the Chinese shares. Other languages widen status and actions by one each,
// raising the total from 24 to 26. A column out of range gets 0.
int TradeAlgorithmModel::shareOf(int column, bool chinese) {
  if (column == kActions) return chinese ? 5 : 6;
  if (column == kStatus) return chinese ? 2 : 3;  // "Awaiting trigger"
  return column >= 0 && column < kColumnCount ? kAlgorithmColumns[column].share : 0;
}

TradeAlgorithmModel::TradeAlgorithmModel(TradeAlgorithmLogic* logic, QObject* parent)
    : QAbstractTableModel(parent), logic_(logic) {
  if (!logic) return;
  connect(logic, &TradeAlgorithmLogic::listChanged, this, [this] {
    beginResetModel();
    endResetModel();
  });
  // The signal names no row, and both the old and the new highlight need repainting, so the whole
  // table is announced for this one role. An empty table is skipped because it has no valid corner
  // indexes.
  connect(logic, &TradeAlgorithmLogic::selectionChanged, this, [this] {
    if (rowCount() > 0)
      Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1), {ListCellRole::kSelected});
  });
}

int TradeAlgorithmModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !logic_ ? 0 : int(logic_->state()->algoList.size());
}

QVariant TradeAlgorithmModel::data(const QModelIndex& index, int role) const {
  // The row is checked against the live list, since an index may outlast the rows it was made for.
  if (!index.isValid() || !logic_ || index.row() >= logic_->state()->algoList.size()) return {};
  const TradeAlgorithmDetail& order = logic_->state()->algoList[index.row()];
  switch (role) {
    case Qt::DisplayRole: return algorithmCell(order, index.column());
    case Qt::TextAlignmentRole: return int(kAlgorithmColumns[index.column()].align);
    case ListCellRole::kSelected: return order.selected;
    // Long names and times shrink to one line in narrow columns rather than being cut.
    case ListCellRole::kShrink: return true;
    // Link kinds travel as ints, in drawing order, and are cast back to Link when one is tapped.
    case kLinksRole: {
      if (index.column() != kActions) return {};
      QVariantList links;
      for (TradeAlgorithmLogic::Link link : TradeAlgorithmLogic::linksOf(order, logic_->hidesStops()))
        links.append(int(link));
      return links;
    }
    case kSpreadRole: return TradeAlgorithmLogic::spreadsLinks(order);
    default: return {};
  }
}

QVariant TradeAlgorithmModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) return {};
  // Translated on each request, so no title in an earlier language is held here.
  if (role == Qt::DisplayRole) return Texts::tr(QString::fromUtf8(kAlgorithmColumns[section].title));
  if (role == Qt::TextAlignmentRole) return int(kAlgorithmColumns[section].align);
  return {};
}
