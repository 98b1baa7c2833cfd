#include "pages/market/market_list_model.h"

#include "pages/market/get_fixed.h"
#include "pages/market/market_logic.h"
#include "utils/translation/texts.h"
#include "widgets/market/text_change_animation.h"

namespace MarketC = MarketColumns;

MarketListModel::MarketListModel(MarketLogic* logic, TextChangeAnimation* flash, QObject* parent)
    : QAbstractTableModel(parent), logic_(logic), flash_(flash) {
  rows_ = logic_ ? logic_->state()->rowCount() : 0;
  // A controller replaced in the registry takes its rows with it.
  if (logic_) connect(logic_, &QObject::destroyed, this, &MarketListModel::reload);
}

int MarketListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int MarketListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : MarketC::kCount; }

QVariant MarketListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_) return {};
  const MarketRowCells::Cell& cell = cells(index.row()).cells[size_t(index.column())];
  switch (role) {
    case Qt::DisplayRole: return cell.text;
    case ToneRole: return int(cell.tone);
    case Qt::TextAlignmentRole: return int(MarketC::kTable[size_t(index.column())].alignment);
    default: return {};
  }
}

QVariant MarketListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= MarketC::kCount) return {};
  if (role == Qt::DisplayRole) return Texts::tr(MarketC::titleKey(section));
  if (role == Qt::TextAlignmentRole) return int(MarketC::kTable[size_t(section)].alignment);
  return {};
}

MarketRowCells MarketListModel::compute(int row) const {
  const MarketState* state = logic_->state();
  const StockInfo& stock = *state->rows.at(row);
  const SplashState* splash = state->splashState;
  const StockMarketInfo* market = splash ? splash->marketMaps.find(stock.marketNo) : nullptr;
  return MarketRowCells::of(stock, row, getFixed(splash, stock.innerCode), market ? market->name : QString());
}

const MarketRowCells& MarketListModel::cells(int row) const {
  auto it = laid_.find(row);
  if (it == laid_.end()) it = laid_.insert(row, compute(row));
  return *it;
}

QString MarketListModel::codeOf(int row) const {
  if (!logic_ || row < 0 || row >= rows_) return {};
  return logic_->state()->rows.at(row)->innerCode;
}

void MarketListModel::reload() {
  beginResetModel();
  laid_.clear();
  if (flash_) flash_->clear();
  const bool live = logic_ && !logic_->isClosed();
  if (live) logic_->takeDirtyRows();  // a reset repaints everything
  rows_ = live ? logic_->state()->rowCount() : 0;
  endResetModel();
}

void MarketListModel::flush() {
  if (!logic_) return;
  const std::vector<int> dirty = logic_->takeDirtyRows();
  if (dirty.empty()) return;
  ++flushes_;
  for (int row : dirty) {
    auto it = laid_.find(row);
    if (it == laid_.end() || row >= rows_) continue;  // not shown: nothing to compare with
    MarketRowCells next = compute(row);
    if (flash_) {
      const QString code = codeOf(row);
      for (int c = 0; c < MarketC::kCount; ++c) {
        if (c == MarketC::kName) continue;  // names never flash
        flash_->textChanged(code, c, it->cells[size_t(c)].text, next.cells[size_t(c)].text);
      }
    }
    *it = std::move(next);
  }
  if (int(dirty.size()) * 2 > rows_) {
    Q_EMIT dataChanged(index(0, 0), index(rows_ - 1, MarketC::kCount - 1));
    return;
  }
  for (int row : dirty)
    if (row < rows_) Q_EMIT dataChanged(index(row, 0), index(row, MarketC::kCount - 1));
}

void MarketListModel::retain(int first, int last) {
  for (auto it = laid_.begin(); it != laid_.end();) {
    if (it.key() >= first && it.key() <= last) {
      ++it;
      continue;
    }
    if (flash_) flash_->forget(codeOf(it.key()));
    it = laid_.erase(it);
  }
}

void MarketListModel::forgetTexts() {
  laid_.clear();
  if (flash_) flash_->clear();
  if (rows_ > 0) Q_EMIT dataChanged(index(0, 0), index(rows_ - 1, MarketC::kCount - 1));
}
