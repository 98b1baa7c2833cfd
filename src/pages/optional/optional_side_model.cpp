/*
 * Serves the controller's full entry list to the side lists, with a cache of laid-out rows.
 * `cells` lays a row out on first use, and `rowsChanged` recomputes only rows already in the
 * cache, comparing old and new texts for the flash. Cache and row count go by row number, so
 * `reload` has to run whenever the list is replaced or re-sorted.
 */
#include "pages/optional/optional_side_model.h"

#include "common/fixed_colors.h"
#include "pages/market/get_fixed.h"
#include "pages/optional/optional_logic.h"
#include "services/bean/market/stock_info.h"
#include "utils/common/decimal_text.h"
#include "widgets/market/text_change_animation.h"

OptionalSideCells OptionalSideCells::of(const StockInfo& s, int decimals) {
  OptionalSideCells c;
  c.name = s.name;
  c.code = s.code;
  c.market = marketText(s.marketNo);
  c.marketBadge = marketColor(s.marketNo);
  c.held = s.held;
  c.pool = s.tradeState == 1;
  c.selected = s.selected;
  // Sign and tone both follow `riseNum`, not the percent: a `riseNum` of 0.3 with a `risePercent`
  // of 1.5 gives "+1.50%" in the `Up` tone.
  const QString plus = s.riseNum > 0 ? QStringLiteral("+") : QString();
  c.price = DecimalText::fixed(s.lastPrice, decimals);
  c.percent = plus + DecimalText::fixed(s.risePercent, 2) + u'%';
  c.tone = s.riseNum > 0 ? Up : (s.riseNum == 0 ? Flat : Down);
  return c;
}

QString OptionalSideCells::marketText(const QString& marketNo) {
  if (marketNo == u"101") return QStringLiteral("SH");
  if (marketNo == u"102") return QStringLiteral("SZ");
  if (marketNo == u"103") return QStringLiteral("HK");
  if (marketNo == u"104" || marketNo == u"105" || marketNo == u"106") return QStringLiteral("US");
  return {};
}

// The market numbers have to match those in `marketText`, or a badge's text and colour disagree.
// Shanghai and Shenzhen share one colour although their texts differ.
QRgb OptionalSideCells::marketColor(const QString& marketNo) {
  if (marketNo == u"101" || marketNo == u"102") return FixedColors::kBadgeShanghaiShenzhen;
  if (marketNo == u"103") return FixedColors::kBadgeHongKong;
  if (marketNo == u"104" || marketNo == u"105" || marketNo == u"106") return FixedColors::kBadgeUs;
  return 0;
}

OptionalSideModel::OptionalSideModel(OptionalLogic* logic, TextChangeAnimation* flash, QObject* parent)
    : QAbstractListModel(parent), logic_(logic), flash_(flash) {
  reload();
  // Qt clears a `QPointer` before it emits `destroyed`, so this reload finds no controller and
  // drops to zero rows.
  if (logic_) connect(logic_, &QObject::destroyed, this, &OptionalSideModel::reload);
}

int OptionalSideModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

QVariant OptionalSideModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_ || role != Qt::DisplayRole) return {};
  return cells(index.row()).name;
}

// Needs a live controller and a row inside `stockAllListMaps`; it checks neither.
OptionalSideCells OptionalSideModel::compute(int row) const {
  const OptionalState* state = logic_->state();
  const StockInfo& stock = *state->stockAllListMaps[row];
  return OptionalSideCells::of(stock, getFixed(state->splashState, stock.innerCode));
}

// The reference points into the hash, so use it before the next call that may insert or clear
// rows.
const OptionalSideCells& OptionalSideModel::cells(int row) const {
  auto it = laid_.find(row);
  if (it == laid_.end()) it = laid_.insert(row, compute(row));
  return *it;
}

QString OptionalSideModel::codeOf(int row) const {
  if (!logic_ || row < 0 || row >= rows_) return {};
  return logic_->state()->stockAllListMaps[row]->innerCode;
}

void OptionalSideModel::reload() {
  beginResetModel();
  laid_.clear();
  if (flash_) flash_->clear();
  // A closed controller counts as having no rows even while its object still exists.
  rows_ = logic_ && !logic_->isClosed() ? int(logic_->state()->stockAllListMaps.size()) : 0;
  endResetModel();
}

void OptionalSideModel::rowsChanged(const std::vector<int>& rows) {
  for (int row : rows) {
    auto it = laid_.find(row);
    // A row that was never laid out has no old text to compare, and its first `cells` call will
    // read the current values anyway.
    if (it == laid_.end() || row >= rows_) continue;
    OptionalSideCells next = compute(row);
    if (flash_) {
      const QString code = codeOf(row);
      flash_->textChanged(code, kPriceColumn, it->price, next.price);
      flash_->textChanged(code, kPercentColumn, it->percent, next.percent);
    }
    *it = std::move(next);
  }
  // A second pass, so the whole batch is up to date in the cache before a view reacts to the first
  // signal.
  for (int row : rows)
    if (row < rows_) Q_EMIT dataChanged(index(row), index(row));
}

// Unlike `reload`, this keeps the row count and sends no model reset, so views keep their place
// and just ask for the texts again.
void OptionalSideModel::forgetTexts() {
  laid_.clear();
  if (flash_) flash_->clear();
  if (rows_ > 0) Q_EMIT dataChanged(index(0), index(rows_ - 1));
}
