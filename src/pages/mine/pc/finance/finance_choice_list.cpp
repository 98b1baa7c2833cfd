/*
 * Shows configuration items as rows of plain text and hands the tapped one back to its owner. The
 * model holds only the display strings, while the items stay in the list itself. A click therefore
 * carries just a row number, which choose() turns back into an item. This works because the
 * strings are built in item order, one per item.
 */
#include "pages/mine/pc/finance/finance_choice_list.h"

#include "pages/mine/pc/finance/finance_colors.h"
#include "pages/mine/pc/finance/finance_metrics.h"
#include "pages/mine/pc/mine_widgets.h"

#include <QPainter>
#include <QStringListModel>
#include <QStyledItemDelegate>

namespace {

// Paints the whole row itself without calling the base class, so selection and hover leave no mark
// on a row.
class FinanceChoiceDelegate final : public QStyledItemDelegate {
 public:
  FinanceChoiceDelegate(FinanceChoiceList::Look look, QObject* parent) : QStyledItemDelegate(parent), look_(look) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    painter->save();
    painter->fillRect(option.rect, FinanceColors::current().popup);
    painter->setPen(look_.textColor);
    painter->setFont(MineWidgets::pixelFont(look_.textPx));
    QRect text = option.rect.adjusted(FinanceMetrics::kPopIndent, 0, -FinanceMetrics::kPopIndent, 0);
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    // A positive textTop replaces centring: with 5, the text starts 5 pixels below the top of its
    // row.
    if (look_.textTop > 0) {
      text.setTop(text.top() + look_.textTop);
      align = Qt::AlignLeft | Qt::AlignTop;
    }
    painter->drawText(text, align, index.data().toString());
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return QSize(option.rect.width(), FinanceMetrics::kPopRowHeight);
  }

 private:
  FinanceChoiceList::Look look_;
};

// Must keep one string per item, in order, because choose() uses the row as an index into items_.
QStringList financeChoiceContents(const QList<ConfigurationItem>& items,
                                  const std::function<QString(const QString&)>& shown) {
  QStringList out;
  for (const ConfigurationItem& item : items) out << (shown ? shown(item.Content) : item.Content);
  return out;
}

}  // namespace

FinanceChoiceList::FinanceChoiceList(const QList<ConfigurationItem>& items, Look look,
                                     std::function<void(const ConfigurationItem&)> onChoose, QWidget* parent,
                                     const std::function<QString(const QString&)>& shown)
    : QListView(parent), items_(items), onChoose_(std::move(onChoose)) {
  // Neither setModel nor setItemDelegate takes ownership, so the list is passed as parent to free
  // both.
  setModel(new QStringListModel(financeChoiceContents(items, shown), this));
  setItemDelegate(new FinanceChoiceDelegate(look, this));
  MineWidgets::setUpChoiceList(this, FinanceColors::current().popup);
  connect(this, &QListView::clicked, this, [this](const QModelIndex& index) { choose(index.row()); });
}

void FinanceChoiceList::choose(int index) {
  // A row outside the items or a missing callback makes the tap do nothing.
  if (index < 0 || index >= items_.size() || !onChoose_) return;
  onChoose_(items_.at(index));
}

int FinanceChoiceList::popupHeight(qsizetype count, int maxRows) {
  // With rows of 30 and maxRows 8, 3 items give 90 and 12 items give 240; no items give 0.
  return FinanceMetrics::kPopRowHeight * int(qMin<qsizetype>(count, maxRows));
}
