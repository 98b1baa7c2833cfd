/*
 * Presents a list of contracts owned elsewhere as a flat table, reading it through the `rows_`
 * callback on each call and keeping no copy. Price changes widen a range of marked rows, which
 * flush turns into a single change signal. A replaced list must be announced through reload, which
 * resets the views and drops the marks.
 */
#include "pages/trade/pc/trade_options/option_trade/option_contract_model.h"

#include "pages/main/frame_coalescer.h"
#include "utils/translation/texts.h"

#include <QFont>

OptionContractModel::OptionContractModel(Rows rows, OptionContractColumns::Options options, QObject* parent)
    : QAbstractTableModel(parent), rows_(std::move(rows)), options_(std::move(options)) {
  frame_ = new FrameCoalescer(
      nullptr, QString(), [this] { flush(); }, this);
}

int OptionContractModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !rows_ ? 0 : int(rows_().size());
}

int OptionContractModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(options_.set->columns.size());
}

// The pointer leads into the owner's list, so use it at once and don't keep it past a change of
// the rows.
const OptionsPositionInfo* OptionContractModel::contractAt(int row) const {
  if (!rows_ || row < 0 || row >= rows_().size()) return nullptr;
  return &rows_().at(row);
}

QVariant OptionContractModel::data(const QModelIndex& index, int role) const {
  const OptionsPositionInfo* contract = index.isValid() ? contractAt(index.row()) : nullptr;
  if (!contract) return {};
  switch (role) {
    case Qt::DisplayRole: return options_.set->cell(*contract, index.column());
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(index.column() == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    default: return {};
  }
}

QVariant OptionContractModel::headerData(int section, Qt::Orientation orientation, int role) const {
  using namespace OptionContractColumns;
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  switch (role) {
    case Qt::DisplayRole: return Texts::tr(titleKey(section, options_));
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(section == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    case Qt::FontRole: {
      QFont font;
      // The longer English title of the currency column takes a smaller size.
      font.setPixelSize(section == kAccountCurrency && !Texts::isChineseLocale() ? 12 : kFontSize);
      return font;
    }
    default: return {};
  }
}

void OptionContractModel::reload() {
  beginResetModel();
  // The marks number rows of the old list; a tick still pending then finds none and sends nothing.
  dirtyFirst_ = dirtyLast_ = -1;
  endResetModel();
}

void OptionContractModel::markPriced(int row) {
  if (row < 0 || row >= rowCount()) return;
  // The marks form one range, not a set: rows 7, 3 and 5 give 3 to 7, so dirtyCount answers 5.
  if (dirtyFirst_ < 0) {
    dirtyFirst_ = dirtyLast_ = row;
  } else {
    dirtyFirst_ = std::min(dirtyFirst_, row);
    dirtyLast_ = std::max(dirtyLast_, row);
  }
  frame_->markDirty();
}

void OptionContractModel::flush() {
  if (dirtyFirst_ < 0) return;
  const int price = options_.set->price;
  const int first = dirtyFirst_;
  // The list may have shrunk since marking: for marks 3 to 7, five rows left give 3 to 4, and two
  // rows left give an empty range that sends nothing.
  const int last = std::min(dirtyLast_, rowCount() - 1);
  // Cleared before the signal, so a row marked by a receiver starts a new range instead of being
  // lost.
  dirtyFirst_ = dirtyLast_ = -1;
  if (first <= last && price >= 0) Q_EMIT dataChanged(index(first, price), index(last, price), {Qt::DisplayRole});
}
