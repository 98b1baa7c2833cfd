/*
 * Holds the suggestions as a flat list and draws each as one row: code, optional badge, name and
 * market. The model only stores the list and answers by row; the delegate fetches the stock from
 * it and paints the texts itself. Painting and tooltips compute the same row layout from the same
 * font, so a tooltip knows exactly which names were cut. createView ties the model, the view and
 * the delegate together.
 */
#include "pages/main/suggestion_list_model.h"

#include "common/theme_colors.h"
#include "pages/main/stock_search.h"
#include "utils/translation/texts.h"
#include "widgets/style/eliding.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QListView>
#include <QPainter>

#include <cmath>

namespace {

// Where a suggestion row puts its texts: the name cut to the room between
// the code (and pool badge) and the market name.
struct SuggestionRowLayout {
  QRect code, badge, name, market;
  QString shownName, marketName;
};

// Works from both ends: code and badge from the left, market name from the right, and the name
// gets what remains between them.
SuggestionRowLayout suggestionRowLayout(const StockInfo& stock, const QRect& r, const QFont& font) {
  using D = SuggestionDelegate;
  const QFontMetrics fm(font);
  SuggestionRowLayout out;
  int x = r.left() + D::kLeading;
  // The code's whole advance, rounded up: rounded down, it ran into the gap.
  out.code = QRect(x, r.top(), int(std::ceil(QFontMetricsF(font).horizontalAdvance(stock.code))), r.height());
  x += out.code.width();
  // Otherwise the badge stays an empty rectangle, which paint takes as "no badge", and the name
  // moves up to the code.
  if (stock.tradeState == 1) {
    x += D::kGap;
    out.badge = QRect(x, r.top() + (r.height() - D::kBadge) / 2, D::kBadge, D::kBadge);
    x += D::kBadge;
  }
  x += D::kGap;
  out.marketName = StockSearch::getMarketName(stock.marketNo);
  const int marketW = fm.horizontalAdvance(out.marketName);
  const int marketX = r.right() - D::kTrailing - marketW;
  out.market = QRect(marketX, r.top(), marketW, r.height());
  // A long code in a narrow row can leave less than nothing, so the width stops at 0.
  out.name = QRect(x, r.top(), std::max(0, marketX - D::kGap - x), r.height());
  // Differs from the stock's name only when it was cut, which helpEvent relies on.
  out.shownName = fm.elidedText(stock.name, Qt::ElideRight, out.name.width());
  return out;
}

// Measuring and painting must share this font, or the rectangles would not fit the drawn texts.
QFont suggestionFont(const QStyleOptionViewItem& option) {
  QFont f = option.font;
  f.setPixelSize(SuggestionDelegate::kTextPx);
  return f;
}

}  // namespace

QListView* SuggestionListModel::createView(QWidget* parent) {
  auto* list = new QListView(parent);
  list->setModel(this);
  // The list is the delegate's parent and deletes it with itself; the view does not own the model.
  list->setItemDelegate(new SuggestionDelegate(list));
  list->setUniformItemSizes(true);
  list->setFrameShape(QFrame::NoFrame);
  // Without tracking, a move with no button pressed would not reach the view, and rows would not
  // light up under the pointer.
  list->setMouseTracking(true);
  // A click must not take the focus from the search field, which handles the keys for this list.
  list->setFocusPolicy(Qt::NoFocus);
  Eliding::markColumn(list, 0);
  return list;
}

void SuggestionListModel::setSuggestions(const QList<StockRef>& list) {
  // The reset also drops the view's current row, so a new list starts with nothing marked.
  beginResetModel();
  rows_ = list;
  endResetModel();
}

// Null for a row out of range, including the -1 of an invalid index; callers test for it instead
// of checking the row first.
StockRef SuggestionListModel::stockAt(int row) const { return row >= 0 && row < rows_.size() ? rows_[row] : nullptr; }

// Rows have no children, so a valid parent has none to count.
int SuggestionListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant SuggestionListModel::data(const QModelIndex& index, int role) const {
  const StockRef stock = stockAt(index.row());
  if (!stock) return {};
  if (role == Qt::DisplayRole) return stock->code + QLatin1Char(' ') + stock->name;
  if (role == Qt::ToolTipRole) return stock->name;
  return {};
}

QSize SuggestionDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return QSize(option.rect.width(), kRowHeight);
}

void SuggestionDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // Null when the view shows another kind of model, a proxy for instance; the row then stays
  // unpainted.
  const auto* model = qobject_cast<const SuggestionListModel*>(index.model());
  const StockRef stock = model ? model->stockAt(index.row()) : nullptr;
  if (!stock) return;
  p->save();
  const ThemeColors& colors = ThemeColors::current();
  if (option.state & QStyle::State_MouseOver) p->fillRect(option.rect, colors.divider);
  const QFont f = suggestionFont(option);
  p->setFont(f);
  const SuggestionRowLayout row = suggestionRowLayout(*stock, option.rect, f);
  p->setPen(colors.textPrimary);
  p->drawText(row.code, Qt::AlignVCenter, stock->code);
  if (!row.badge.isEmpty()) {
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    p->setBrush(kBadgeColor);
    p->drawRoundedRect(row.badge, kBadgeRadius, kBadgeRadius);
    QFont small = f;
    small.setPixelSize(kBadgeTextPx);
    p->setFont(small);
    p->setPen(QColor::fromRgba(FixedColors::kTextOnBadge));
    p->drawText(row.badge, Qt::AlignCenter, Texts::tr(QStringLiteral("池")));
    // Back to the row's font, in which the name below was measured and cut.
    p->setFont(f);
  }
  p->setPen(colors.textPrimary);
  p->drawText(row.name, Qt::AlignVCenter, row.shownName);
  p->drawText(row.market, Qt::AlignVCenter, row.marketName);
  p->restore();
}

bool SuggestionDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) {
  if (event->type() != QEvent::ToolTip) return QStyledItemDelegate::helpEvent(event, view, option, index);
  const auto* model = qobject_cast<const SuggestionListModel*>(index.model());
  const StockRef stock = model ? model->stockAt(index.row()) : nullptr;
  QString whole;
  if (stock) {
    const SuggestionRowLayout row = suggestionRowLayout(*stock, option.rect, suggestionFont(option));
    // Position and rectangle are both in viewport coordinates. The text stays empty unless the
    // pointer is on a name that was cut.
    if (row.name.contains(event->pos()) && row.shownName != stock->name) whole = stock->name;
  }
  Eliding::showWholeText(*event, whole, view->viewport());
  // Handled in either case, so the view does not go on to a tooltip of its own.
  return true;
}
