/*
 * Feeds the positions table from two sources: records are read through the controller on each
 * call, while formatted texts are cached per row. listChanged resets the row index, the cache and
 * the column count. Changed codes pass through markDirty, which turns them into row numbers, and
 * the frame tick calls flush, which empties those rows' texts and announces them; data formats a
 * row again when its text is next asked for. Row numbers in rowOf_ and dirty_ hold only until the
 * next reset.
 */
#include "pages/trade/pc/trade_stock/trade_position/trade_position_model.h"

#include "pages/main/frame_coalescer.h"
#include "pages/main/main_logic.h"
#include "pages/main/rebuild_groups.h"
#include "pages/market/get_fixed.h"
#include "pages/trade/pc/trade_stock/list_table/list_cell_roles.h"
#include "pages/trade/pc/trade_stock/trade_position/trade_position_logic.h"
#include "utils/common/decimal_text.h"
#include "utils/common/qd_utils.h"
#include "utils/eventbus/display_changes.h"
#include "utils/translation/texts.h"

#include <algorithm>
#include <cmath>

namespace {

// Only gains get a plus sign; zero is shown without one.
QString signedMoney(double value) {
  return (value > 0 ? QStringLiteral("+") : QString()) + QDUtils::formatMoney(value, 2);
}

QString percent(double value) {
  // A ratio whose divisor was zero can be infinite or not a number, and is shown as dashes.
  if (!std::isfinite(value)) return QStringLiteral("--");
  return DecimalText::fixed(value, 2) + QLatin1Char('%');
}

}  // namespace

// The coalescer is made before positionsChanged is connected, because markDirty uses it. The
// closing reload picks up rows that were filtered before this model existed and whose listChanged
// it therefore missed.
TradePositionModel::TradePositionModel(TradePositionLogic* logic, MainLogic* main, QObject* parent)
    : QAbstractTableModel(parent), logic_(logic), main_(main) {
  // Follows the main window's rebuild group too, so that a burst of quotes
  // and selections costs one flush per frame.
  frame_ = new FrameCoalescer(
      main, RebuildGroup::kPositionList, [this] { flush(); }, this);
  if (logic_) connect(logic_, &TradePositionLogic::listChanged, this, &TradePositionModel::reload);
  if (main_) connect(main_, &MainLogic::positionsChanged, this, &TradePositionModel::markDirty);
  // The rows' texts hold the server's words in the language they were made in.
  DisplayChanges::onLanguage(this, [this] { retranslate(); });
  reload();
}

void TradePositionModel::retranslate() {
  for (QStringList& texts : texts_) texts.clear();
  // With no rows the last index would be row -1, so an empty table sends no signal.
  if (!texts_.isEmpty()) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

TradePositionModel::~TradePositionModel() = default;

// The keys stand in Column order, so a new column needs its title at the same place here and its
// text at the same place in formatRow. Columns outside the range give an empty key.
QString TradePositionModel::titleKey(int column) {
  static const char* const kTitles[] = {"名称",     "代码",      "币种2",       "买卖",     "总持仓",
                                        "持仓均价", "现价",      "持仓盈亏",    "今日盈亏", "盈亏比例",
                                        "可平量",   "持仓市值2", "保证金比例2", "操作员"};
  return column >= 0 && column <= kOperator ? QString::fromUtf8(kTitles[column]) : QString();
}

void TradePositionModel::reload() {
  beginResetModel();
  rowOf_.clear();
  // Marks made under the old order would point at other positions after a sort or filter. The
  // reset redraws every row, so they can be dropped.
  dirty_.clear();
  const QStringList codes = logic_ ? logic_->state()->positionList : QStringList();
  for (int row = 0; row < codes.size(); ++row) rowOf_.insert(codes[row], row);
  texts_ = QVector<QStringList>(codes.size());
  // The operator column is the last one, so showing it just raises the count from 13 to 14. It
  // appears exactly when the order actions are hidden.
  columns_ = logic_ && logic_->hidesOrderActions() ? kOperator + 1 : kOperator;
  endResetModel();
}

// Codes the filter hides have no row and are skipped; a batch with no shown code requests no
// frame. A code named several times before the flush is held once.
void TradePositionModel::markDirty(const QStringList& innerCodes) {
  bool marked = false;
  for (const QString& code : innerCodes) {
    const auto it = rowOf_.constFind(code);
    if (it == rowOf_.constEnd()) continue;
    dirty_.insert(*it);
    marked = true;
  }
  if (marked) frame_->markDirty();
}

void TradePositionModel::flush() {
  if (dirty_.isEmpty()) return;
  const int rows = rowCount();
  QList<int> sorted(dirty_.begin(), dirty_.end());
  dirty_.clear();
  // A QSet has no order, and the search for adjacent rows below needs ascending numbers.
  std::sort(sorted.begin(), sorted.end());
  // Texts are made again when drawn; the flush itself formats nothing.
  for (int row : sorted) texts_[row].clear();
  const int lastColumn = columnCount() - 1;
  // Above half the rows, one signal replaces many: of 10 rows, 6 marked ones give 12 > 10 and
  // cover the table, while 5 are still sent as runs. Unmarked rows keep their cached texts either
  // way.
  if (sorted.size() * 2 > rows) {
    Q_EMIT dataChanged(index(0, 0), index(rows - 1, lastColumn));
    return;
  }
  int first = sorted.front();
  int last = first;
  // Runs one step past the end so that the last run is sent too. Marked rows 2, 3, 4 and 7 give
  // two signals, 2 to 4 and 7 to 7.
  for (qsizetype i = 1; i <= sorted.size(); ++i) {
    if (i < sorted.size() && sorted[i] == last + 1) {
      last = sorted[i];
      continue;
    }
    Q_EMIT dataChanged(index(first, 0), index(last, lastColumn));
    if (i < sorted.size()) first = last = sorted[i];
  }
}

int TradePositionModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(texts_.size()); }

int TradePositionModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

int TradePositionModel::decimalsOf(const QString& innerCode) const {
  // The main window's copy of the universe (tests and the gallery hand their own).
  return getFixed(main_ ? main_->splashState() : nullptr, innerCode);
}

QStringList TradePositionModel::formatRow(const StockPositionInfo& p) const {
  const int decimals = decimalsOf(p.innerCode);
  return {p.contractName,
          p.contractNo,
          p.currency,
          Texts::serverWord(p.openTypeStr),
          QDUtils::formatMoney(double(p.holdCount), 0),
          DecimalText::fixed(p.avgPrice, decimals + 1),
          DecimalText::fixed(p.currentPrice, decimals),
          signedMoney(p.holdYk),
          signedMoney(p.todayYk),
          percent(p.ykRatio),
          QDUtils::formatMoney(double(p.availableCount), 0),
          QDUtils::formatMoney(p.totalValue, 2),
          percent(p.marginRate * 100),
          p.name};
}

// The record is needed for every role, so a row whose position has left the map draws blank until
// the next filtering, even if its texts are cached.
QVariant TradePositionModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !logic_ || index.row() >= texts_.size()) return {};
  const StockPositionInfo* position = logic_->positionAt(index.row());
  if (!position) return {};
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole: {
      QStringList& texts = texts_[index.row()];
      // The first cell drawn formats the whole row and the other columns reuse it; texts_ is
      // mutable so that this const method can fill it.
      if (texts.isEmpty()) texts = formatRow(*position);
      return texts.value(column);
    }
    case Qt::TextAlignmentRole: {
      const bool left = column <= kSide;
      return int((left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    }
    case ListCellRole::kTone:
      if (column == kPrice) return ListCellRole::kPrice;
      if (column == kHoldYk) return ListCellRole::toneOfSign(position->holdYk);
      if (column == kTodayYk) return ListCellRole::toneOfSign(position->todayYk);
      return ListCellRole::kNormal;
    case ListCellRole::kShrink:
      return column == kAvgPrice || column == kPrice || column == kHoldYk || column == kTodayYk || column == kValue;
    case ListCellRole::kSelected: return position->selected;
    default: return {};
  }
}

// Titles are translated on each call, so no header text is stored here that a language switch
// would make stale. Alignment splits at kSide as in data, which keeps titles over their figures.
QVariant TradePositionModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::DisplayRole) return Texts::tr(titleKey(section));
  if (role == Qt::TextAlignmentRole) return int((section <= kSide ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
  return {};
}
