/*
 * Serves table data from a cache of laid-out rows that is filled on demand. A changed row already
 * in the cache is recomputed and compared cell by cell to start flashes; an uncached one waits
 * until it is asked for. The cache, the row count and the flash state have to change together,
 * which is why resets and language changes clear the flashes too.
 */
#include "pages/market/quote_table_model.h"

#include "utils/translation/texts.h"
#include "widgets/market/text_change_animation.h"

namespace QuoteC = MarketColumns;

QuoteTableModel::QuoteTableModel(TextChangeAnimation* flash, QObject* parent)
    : QAbstractTableModel(parent), flash_(flash) {}

// A valid parent has no children, as the table is flat.
int QuoteTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int QuoteTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : QuoteC::kCount; }

QVariant QuoteTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_) return {};
  const MarketRowCells::Cell& cell = cells(index.row()).cells[size_t(index.column())];
  switch (role) {
    case Qt::DisplayRole: return cell.text;
    case ToneRole: return int(cell.tone);
    case Qt::TextAlignmentRole: return int(QuoteC::kTable[size_t(index.column())].alignment);
    default: return {};
  }
}

QVariant QuoteTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= QuoteC::kCount) return {};
  if (role == Qt::DisplayRole) return Texts::tr(QuoteC::titleKey(section));
  if (role == Qt::TextAlignmentRole) return int(QuoteC::kTable[size_t(section)].alignment);
  return {};
}

// The reference points into the cache, so use it before anything inserts or removes rows there.
const MarketRowCells& QuoteTableModel::cells(int row) const {
  auto it = laid_.find(row);
  if (it == laid_.end()) it = laid_.insert(row, compute(row));
  return *it;
}

void QuoteTableModel::resetRows(int count) {
  beginResetModel();
  laid_.clear();
  if (flash_) flash_->clear();
  rows_ = count;
  endResetModel();
}

void QuoteTableModel::flushRows(const std::vector<int>& dirty) {
  if (dirty.empty()) return;
  ++flushes_;
  for (int row : dirty) {
    auto it = laid_.find(row);
    if (it == laid_.end() || row >= rows_) continue;  // not shown: nothing to compare with
    MarketRowCells next = compute(row);
    if (flash_) {
      const QString code = codeOf(row);
      for (int c = 0; c < QuoteC::kCount; ++c) {
        if (c == QuoteC::kName) continue;  // names never flash
        // Compares before the cached row is replaced below, while the old text still exists.
        flash_->textChanged(code, c, it->cells[size_t(c)].text, next.cells[size_t(c)].text);
      }
    }
    *it = std::move(next);
  }
  // Above half, one signal covers the table: with 10 rows, 6 dirty ones give 12 > 10, but 5 give
  // 10 > 10, which is false, and are signalled singly.
  if (int(dirty.size()) * 2 > rows_) {
    Q_EMIT dataChanged(index(0, 0), index(rows_ - 1, QuoteC::kCount - 1));
    return;
  }
  // Uncached rows are signalled too, so that a view asks for their texts.
  for (int row : dirty)
    if (row < rows_) Q_EMIT dataChanged(index(row, 0), index(row, QuoteC::kCount - 1));
}

void QuoteTableModel::retain(int first, int last) {
  for (auto it = laid_.begin(); it != laid_.end();) {
    if (it.key() >= first && it.key() <= last) {
      ++it;
      continue;
    }
    // Flashes are keyed by code, so the code is looked up while the iterator still holds the row
    // number.
    if (flash_) flash_->forget(codeOf(it.key()));
    it = laid_.erase(it);
  }
}

void QuoteTableModel::forgetTexts() {
  laid_.clear();
  if (flash_) flash_->clear();
  // An empty table has no valid last index to signal.
  if (rows_ > 0) Q_EMIT dataChanged(index(0, 0), index(rows_ - 1, QuoteC::kCount - 1));
}
