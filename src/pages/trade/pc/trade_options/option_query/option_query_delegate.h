#pragma once

#include "pages/trade/pc/trade_options/option_query/option_query_columns.h"
#include "pages/trade/pc/trade_options/option_query/option_query_state.h"

#include <QObject>
#include <QStyledItemDelegate>

class OptionQueryModel;

// Paints the inquiry list's rows (enquiries; the shaded quote item header and
// items) and turns taps on the arrow and the links into signals. A text too
// long for its cell takes two lines, else is cut; the remark always stays on
// one line. A remark, and any text shown cut, shows whole, as plain text,
// under the pointer.
class OptionQueryDelegate final : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int kFontSize = OptionQueryColumns::kFontSize;
  static constexpr int kArrowIcon = 16;
  static constexpr int kCellPadding = OptionQueryColumns::kCellPadding;

  explicit OptionQueryDelegate(const OptionQueryModel* model, QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

 Q_SIGNALS:
  void expandClicked(const InquiryRow& row);
  void reEnquiryClicked(const InquiryRow& row);
  void refreshClicked(const InquiryRow& row);
  void orderClicked(const InquiryInfo& item);

 private:
  // The whole text under `at` where its cell shows it cut, or the remark; else empty.
  QString cutTextAt(const QStyleOptionViewItem& option, const QModelIndex& index, const QPoint& at) const;

  const OptionQueryModel* model_;
};
