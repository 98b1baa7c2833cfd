#include "pages/main/suggestion_list_model.h"

#include "common/theme_colors.h"
#include "pages/main/stock_search.h"
#include "utils/translation/texts.h"

#include <QListView>
#include <QPainter>

QListView* SuggestionListModel::createView(QWidget* parent) {
  auto* list = new QListView(parent);
  list->setModel(this);
  list->setItemDelegate(new SuggestionDelegate(list));
  list->setUniformItemSizes(true);
  list->setFrameShape(QFrame::NoFrame);
  list->setMouseTracking(true);
  list->setFocusPolicy(Qt::NoFocus);
  return list;
}

void SuggestionListModel::setSuggestions(const QList<StockRef>& list) {
  beginResetModel();
  rows_ = list;
  endResetModel();
}

StockRef SuggestionListModel::stockAt(int row) const { return row >= 0 && row < rows_.size() ? rows_[row] : nullptr; }

int SuggestionListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant SuggestionListModel::data(const QModelIndex& index, int role) const {
  const StockRef stock = stockAt(index.row());
  if (!stock || role != Qt::DisplayRole) return {};
  return stock->code + QLatin1Char(' ') + stock->name;
}

QSize SuggestionDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return QSize(option.rect.width(), kRowHeight);
}

void SuggestionDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto* model = qobject_cast<const SuggestionListModel*>(index.model());
  const StockRef stock = model ? model->stockAt(index.row()) : nullptr;
  if (!stock) return;
  p->save();
  const ThemeColors& colors = ThemeColors::current();
  if (option.state & QStyle::State_MouseOver) p->fillRect(option.rect, colors.divider);
  QFont f = option.font;
  f.setPixelSize(kTextPx);
  p->setFont(f);
  const QFontMetrics fm(f);
  const QRect r = option.rect;
  int x = r.left() + kLeading;
  p->setPen(colors.textPrimary);
  const int codeW = fm.horizontalAdvance(stock->code);
  p->drawText(QRect(x, r.top(), codeW, r.height()), Qt::AlignVCenter, stock->code);
  x += codeW;
  if (stock->tradeState == 1) {
    x += kGap;
    const QRect badge(x, r.top() + (r.height() - kBadge) / 2, kBadge, kBadge);
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    p->setBrush(kBadgeColor);
    p->drawRoundedRect(badge, kBadgeRadius, kBadgeRadius);
    QFont small = f;
    small.setPixelSize(kBadgeTextPx);
    p->setFont(small);
    p->setPen(QColor::fromRgba(FixedColors::kTextOnBadge));
    p->drawText(badge, Qt::AlignCenter, Texts::tr(QStringLiteral("池")));
    p->setFont(f);
    x += kBadge;
  }
  x += kGap;
  const QString market = StockSearch::getMarketName(stock->marketNo);
  const int marketW = fm.horizontalAdvance(market);
  const int marketX = r.right() - kTrailing - marketW;
  p->setPen(colors.textPrimary);
  const int nameW = std::max(0, marketX - kGap - x);
  p->drawText(QRect(x, r.top(), nameW, r.height()), Qt::AlignVCenter,
              fm.elidedText(stock->name, Qt::ElideRight, nameW));
  p->drawText(QRect(marketX, r.top(), marketW, r.height()), Qt::AlignVCenter, market);
  p->restore();
}
