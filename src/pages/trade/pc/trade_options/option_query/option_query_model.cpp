/*
 * Presents the logic's rows as a tree of one column: enquiries on top, and under each a header row
 * followed by its quote items. The logic writes quoteItems into the shared rows before it signals,
 * so the model keeps its own copy in items_, parallel to rows_, and row counts change only between
 * the begin and end calls.
 */
#include "pages/trade/pc/trade_options/option_query/option_query_model.h"

#include "pages/trade/pc/trade_options/option_query/option_query_logic.h"

namespace {

// Internal ids: 0 for enquiries, parent row + 1 for their children.
constexpr quintptr kTopLevel = 0;

}  // namespace

OptionQueryModel::OptionQueryModel(OptionQueryLogic* logic, QObject* parent)
    : QAbstractItemModel(parent), logic_(logic) {
  replaceAll();
  connect(logic, &OptionQueryLogic::rowsReplaced, this, [this] {
    beginResetModel();
    replaceAll();
    endResetModel();
  });
  connect(logic, &OptionQueryLogic::rowChanged, this, [this](const InquiryRow& row) {
    const QModelIndex at = indexOf(row);
    if (at.isValid()) Q_EMIT dataChanged(at, at);
  });
  connect(logic, &OptionQueryLogic::itemsChanged, this, [this](const InquiryRow& row) { replaceItems(row); });
}

// Outside the constructor this must run within a model reset, as it changes both levels at once.
void OptionQueryModel::replaceAll() {
  rows_ = logic_ ? logic_->state()->inquiryList : QList<InquiryRow>();
  items_.clear();
  for (const InquiryRow& row : rows_) items_ << row->quoteItems;
}

// Row 0 is the header, so three items take rows 1 to 3. Empty lists skip their begin and end
// calls, since Qt expects a range of at least one row.
void OptionQueryModel::replaceItems(const InquiryRow& row) {
  const QModelIndex parent = indexOf(row);
  if (!parent.isValid()) return;  // a row of an earlier query
  QList<InquiryInfo>& shown = items_[parent.row()];
  if (!shown.isEmpty()) {
    beginRemoveRows(parent, 1, int(shown.size()));
    shown.clear();
    endRemoveRows();
  }
  if (!row->quoteItems.isEmpty()) {
    beginInsertRows(parent, 1, int(row->quoteItems.size()));
    shown = row->quoteItems;
    endInsertRows();
  }
}

// A child of enquiry row 4 carries the id 5, from which parent finds row 4 again.
QModelIndex OptionQueryModel::index(int row, int column, const QModelIndex& parent) const {
  if (column != 0 || row < 0 || row >= rowCount(parent)) return {};
  return createIndex(row, column, parent.isValid() ? quintptr(parent.row() + 1) : kTopLevel);
}

QModelIndex OptionQueryModel::parent(const QModelIndex& child) const {
  if (!child.isValid() || child.internalId() == kTopLevel) return {};
  return createIndex(int(child.internalId() - 1), 0, kTopLevel);
}

// Items have no children, and an enquiry without items still counts its header row.
int OptionQueryModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return int(rows_.size());
  if (parent.internalId() != kTopLevel || parent.row() >= items_.size()) return 0;
  return 1 + int(items_[parent.row()].size());  // the item header, then the items
}

int OptionQueryModel::columnCount(const QModelIndex&) const { return 1; }

// An invalid index also counts as an enquiry, so callers still check inquiryAt for null.
OptionQueryModel::Kind OptionQueryModel::kindOf(const QModelIndex& index) const {
  if (!index.isValid() || index.internalId() == kTopLevel) return kInquiry;
  return index.row() == 0 ? kItemHeader : kItem;
}

// For a header or an item this gives the enquiry above it.
InquiryRow OptionQueryModel::inquiryAt(const QModelIndex& index) const {
  if (!index.isValid()) return nullptr;
  const int row = index.internalId() == kTopLevel ? index.row() : int(index.internalId() - 1);
  return row < rows_.size() ? rows_[row] : nullptr;
}

// The pointer leads into items_ and holds only until that list changes; a caller that needs the
// item longer must copy it.
const InquiryInfo* OptionQueryModel::itemAt(const QModelIndex& index) const {
  if (kindOf(index) != kItem) return nullptr;
  const int parentRow = int(index.internalId() - 1);
  if (parentRow >= items_.size() || index.row() - 1 >= items_[parentRow].size()) return nullptr;
  return &items_[parentRow][index.row() - 1];
}

// Compares shared pointers, not contents, so a row of an earlier query is not found even if its
// record is equal.
QModelIndex OptionQueryModel::indexOf(const InquiryRow& row) const {
  const qsizetype at = rows_.indexOf(row);
  return at < 0 ? QModelIndex() : createIndex(int(at), 0, kTopLevel);
}

// Item header rows have a kind but no display text; the delegate draws their titles from the
// column table.
QVariant OptionQueryModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == KindRole) return int(kindOf(index));
  if (role == Qt::DisplayRole) {
    if (const InquiryInfo* item = itemAt(index)) return item->stockName;
    if (kindOf(index) == kInquiry) {
      const InquiryRow row = inquiryAt(index);
      return row ? row->stockName : QVariant();
    }
  }
  return {};
}
