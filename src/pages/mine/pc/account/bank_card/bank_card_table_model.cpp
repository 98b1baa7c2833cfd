/*
 * Keeps the cards and the selected row and tells the view as little as each change needs. New
 * cards reset the model; a new selection or an arrived logo only reports the rows concerned. The
 * delegate reads everything through data, so what it paints always matches the two fields here.
 */
#include "pages/mine/pc/account/bank_card/bank_card_table_model.h"

void BankCardTableModel::setCards(const QList<BankListModel>& cards, int selected) {
  if (cards != cards_) {
    beginResetModel();
    cards_ = cards;
    // Set inside the reset together with the cards, so a view reading again never pairs new cards
    // with the old selection.
    selected_ = selected;
    endResetModel();
    return;
  }
  if (selected == selected_) return;
  const int before = selected_;
  selected_ = selected;
  // The old row must lose its highlight and the new one gain it. Either may be -1 for no
  // selection, which rowChanged drops: going from 2 to -1 reports row 2 alone.
  rowChanged(before);
  rowChanged(selected_);
}

void BankCardTableModel::logoArrived(const QString& address) {
  // Goes through all rows, as several cards can share a bank's logo.
  for (int row = 0; row < cards_.size(); ++row)
    if (cards_.at(row).logo == address) rowChanged(row);
}

void BankCardTableModel::rowChanged(int row) {
  if (row < 0 || row >= cards_.size()) return;
  Q_EMIT dataChanged(index(row, 0), index(row, kColumnCount - 1));
}

// A table has no children, so a valid parent has no rows.
int BankCardTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(cards_.size()); }

int BankCardTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant BankCardTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= cards_.size()) return {};
  const BankListModel& card = cards_.at(index.row());
  switch (role) {
    case Qt::DisplayRole: return index.column() == kNumber ? card.cardNo : card.bankName;
    case LogoRole: return card.logo;
    case SelectedRole: return index.row() == selected_;
    case LastRowRole: return index.row() == cards_.size() - 1;
    default: return {};
  }
}
