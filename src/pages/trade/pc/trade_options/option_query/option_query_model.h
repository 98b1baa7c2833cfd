#pragma once

#include "pages/trade/pc/trade_options/option_query/option_query_state.h"

#include <QAbstractItemModel>
#include <QPointer>

class OptionQueryLogic;

// The inquiry list in two levels: the enquiries, and under each its quote
// item header (row 0) and quote items. One column; the delegate lays the
// cells out. It follows the controller: a query replaces every row, a row's
// change updates that row, loaded items replace its children.
class OptionQueryModel final : public QAbstractItemModel {
 public:
  enum Kind { kInquiry, kItemHeader, kItem };
  enum Role { KindRole = Qt::UserRole + 1 };

  explicit OptionQueryModel(OptionQueryLogic* logic, QObject* parent = nullptr);

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  Kind kindOf(const QModelIndex& index) const;
  // The enquiry of a row (or of an item's parent); null when out of range.
  InquiryRow inquiryAt(const QModelIndex& index) const;
  // The quote item of an item row; null otherwise.
  const InquiryInfo* itemAt(const QModelIndex& index) const;
  QModelIndex indexOf(const InquiryRow& row) const;

 private:
  void replaceAll();
  void replaceItems(const InquiryRow& row);

  QPointer<OptionQueryLogic> logic_;
  QList<InquiryRow> rows_;
  // Items shown under each row, as last announced.
  QList<QList<InquiryInfo>> items_;
};
