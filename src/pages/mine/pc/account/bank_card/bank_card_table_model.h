#pragma once

#include "services/bean/funds/bank_list_model.h"

#include <QAbstractTableModel>
#include <QList>

// The card table's rows: column 0 the listed number, column 1 the bank with
// its logo address. Knows the selected row so that the delegate paints it.
class BankCardTableModel final : public QAbstractTableModel {
 public:
  enum Column { kNumber = 0, kBank = 1, kColumnCount = 2 };
  enum Role { LogoRole = Qt::UserRole + 1, SelectedRole, LastRowRole };

  explicit BankCardTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  // Resets the rows only when the cards changed; a new selection changes two rows.
  void setCards(const QList<BankListModel>& cards, int selected);
  // Repaints the rows whose logo is `address`.
  void logoArrived(const QString& address);
  int selectedRow() const { return selected_; }
  const BankListModel& card(int row) const { return cards_.at(row); }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  void rowChanged(int row);

  QList<BankListModel> cards_;
  int selected_ = -1;
};
