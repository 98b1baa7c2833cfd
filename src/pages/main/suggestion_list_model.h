#pragma once

#include "common/fixed_colors.h"
#include "pages/splash/splash_state.h"
#include "widgets/style/text_fitting.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>

class QListView;

// The search suggestions as a list model (order and duplicates as found).
class SuggestionListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  using QAbstractListModel::QAbstractListModel;

  // A suggestion list over this model: the row delegate, uniform rows (a
  // one-letter text can list thousands), no frame, hover marks, and no focus
  // of its own, so that typing stays in the field. Long names are cut: the
  // whole name is each row's tooltip.
  QListView* createView(QWidget* parent);

  void setSuggestions(const QList<StockRef>& list);
  StockRef stockAt(int row) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  QList<StockRef> rows_;
};

// One suggestion row: code, the pool badge, name (cut with an ellipsis where
// long) and market name.
class SuggestionDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int kRowHeight = 30;
  static constexpr int kLeading = 10;
  // Between the code, the badge, the name and the market: the gap a text
  // keeps from the next ("600519" 4 px from "贵州茅台" read as one).
  static constexpr int kGap = TextFitting::kLabelGap;
  static constexpr int kTrailing = 16;
  static constexpr int kBadge = 14;
  static constexpr int kBadgeRadius = 2;
  static constexpr int kBadgeTextPx = 10;
  static constexpr int kTextPx = 14;
  static inline const QColor kBadgeColor = QColor::fromRgba(FixedColors::kAccent);

  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // A name cut to its room shows whole as a tooltip; a whole one shows none.
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;
};
