/*
 * Shows texts as one-line rows of equal height and hands the clicked row's number to a callback.
 * The constructor builds a string model and a painting delegate, both owned by the list, then
 * routes Qt's click signal through choose(), which checks the row first.
 */
#include "pages/mine/pc/money/money_pop_list.h"

#include "pages/mine/pc/mine_widgets.h"
#include "pages/mine/pc/money/money_colors.h"

#include <QPainter>
#include <QStringListModel>
#include <QStyledItemDelegate>

namespace {

constexpr int kPopIndent = 10;

class MoneyPopDelegate final : public QStyledItemDelegate {
 public:
  MoneyPopDelegate(int textPx, QObject* parent) : QStyledItemDelegate(parent), textPx_(textPx) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const MoneyColors& colors = MoneyColors::current();
    painter->save();
    painter->fillRect(option.rect, colors.popup);
    painter->setPen(colors.text);
    painter->setFont(MineWidgets::pixelFont(textPx_));
    // The inset applies on both sides and also bounds the elision: a row 220 wide leaves 200 for
    // the text.
    const QRect text = option.rect.adjusted(kPopIndent, 0, -kPopIndent, 0);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, text.width()));
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return QSize(option.rect.width(), MoneyPopList::kRowHeight);
  }

 private:
  int textPx_;
};

}  // namespace

MoneyPopList::MoneyPopList(const QStringList& rows, int textPx, std::function<void(int)> onChoose, QWidget* parent)
    : QListView(parent), count_(rows.size()), onChoose_(std::move(onChoose)) {
  setModel(new QStringListModel(rows, this));
  setItemDelegate(new MoneyPopDelegate(textPx, this));
  MineWidgets::setUpChoiceList(this, MoneyColors::current().popup);
  connect(this, &QListView::clicked, this, [this](const QModelIndex& index) { choose(index.row()); });
}

void MoneyPopList::choose(int row) {
  // Callbacks may index their own data with the row, so one outside the list stops here.
  if (row < 0 || row >= count_ || !onChoose_) return;
  onChoose_(row);
}

// With `maxRows` 10, 4 rows give 120 and 11 rows give `tallest`; an empty list gives 0.
int MoneyPopList::popupHeight(qsizetype count, int maxRows, int tallest) {
  return count <= maxRows ? kRowHeight * int(count) : tallest;
}
