#include "pages/trade/pc/trade_stock/list_table/sort_header_view.h"

#include "common/theme_colors.h"
#include "pages/trade/pc/trade_stock/list_table/list_cell_roles.h"
#include "pages/trade/pc/trade_stock/list_table/trade_list_metrics.h"
#include "utils/common/file_util.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace LM = TradeListMetrics;

SortHeaderView::SortHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
  setSectionsClickable(true);
  setHighlightSections(false);
  setSectionResizeMode(QHeaderView::Fixed);
  setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void SortHeaderView::setSortable(int section, int first, int second, std::function<void()> action) {
  sortable_.insert(section, {first, second});
  actions_.insert(section, std::move(action));
}

void SortHeaderView::setAction(int section, std::function<void()> action) {
  actions_.insert(section, std::move(action));
}

void SortHeaderView::setSortType(int sortType) {
  if (sortType_ == sortType) return;
  sortType_ = sortType;
  viewport()->update();
}

QString SortHeaderView::markOf(int section) const {
  const auto it = sortable_.constFind(section);
  if (it == sortable_.constEnd()) return QString();
  if (sortType_ == it->first) return LM::kSortFirst;
  if (sortType_ == it->second) return LM::kSortSecond;
  return LM::kSortDefault;
}

int SortHeaderView::titleWidth(int section) const {
  if (!model()) return 0;
  // A pixel on each side for the fractions of the text's advance, which
  // would otherwise wrap a title laid out at exactly its width.
  const int insets = 2 * LM::kCellInset + 2;
  if (model()->headerData(section, Qt::Horizontal, ListCellRole::kCheckBox).toBool()) return LM::kCheckBox + insets;
  const QString title = model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
  if (title.trimmed().isEmpty()) return 0;
  QFont font = this->font();
  font.setPixelSize(LM::kFontSize);
  const QFontMetrics metrics(font);
  int widest = 0;
  for (const QString& line : title.split(QLatin1Char('\n'))) widest = std::max(widest, metrics.horizontalAdvance(line));
  const int mark = markOf(section).isEmpty() ? 0 : LM::kSortMark + LM::kSortMarkGap;
  return widest + mark + insets;
}

const QPixmap& SortHeaderView::picture(const QString& path) const {
  auto it = pictures_.find(path);
  if (it == pictures_.end()) it = pictures_.insert(path, QPixmap(FileUtil::assetPath(path)));
  return *it;
}

QSize SortHeaderView::sizeHint() const {
  QSize size = QHeaderView::sizeHint();
  size.setHeight(LM::kHeaderHeight);
  return size;
}

void SortHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  const ThemeColors& colors = ThemeColors::current();
  painter->save();
  painter->fillRect(rect, colors.background);
  const QRect inner = rect.adjusted(LM::kCellInset, 0, -LM::kCellInset, 0);
  if (model() && model()->headerData(logicalIndex, Qt::Horizontal, ListCellRole::kCheckBox).toBool()) {
    const bool checked = model()->headerData(logicalIndex, Qt::Horizontal, ListCellRole::kChecked).toBool();
    const QString path = LM::checkImage(checked);
    const QRect box(inner.left(), rect.center().y() - LM::kCheckBox / 2, LM::kCheckBox, LM::kCheckBox);
    painter->drawPixmap(box, picture(path));
    painter->restore();
    return;
  }
  const QString title =
      model() ? model()->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString() : QString();
  const QVariant align =
      model() ? model()->headerData(logicalIndex, Qt::Horizontal, Qt::TextAlignmentRole) : QVariant();
  const Qt::Alignment alignment = align.isValid() ? Qt::Alignment(align.toInt()) : defaultAlignment();
  // Long titles (English) take a second line rather than being cut.
  const int flags = int(alignment) | Qt::TextWordWrap;
  const QString mark = markOf(logicalIndex);
  QFont font = painter->font();
  font.setPixelSize(LM::kFontSize);
  // A word wider than a narrow title cell shrinks (down to 10 px) rather than being cut.
  const int room = inner.width() - (mark.isEmpty() ? 0 : LM::kSortMark + LM::kSortMarkGap);
  for (int size = LM::kFontSize; size > LM::kMinFontSize; --size) {
    font.setPixelSize(size);
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString& word : title.split(QLatin1Char(' '), Qt::SkipEmptyParts))
      widest = std::max(widest, metrics.horizontalAdvance(word));
    if (widest <= room) break;
  }
  painter->setFont(font);
  painter->setPen(colors.textSecondary);
  QRect textRect = inner;
  if (!mark.isEmpty()) {
    // The mark sits right after the text: take its room off the right for
    // right-aligned titles, place it after the text's width otherwise.
    const int markRoom = LM::kSortMark + LM::kSortMarkGap;
    textRect.setRight(textRect.right() - ((alignment & Qt::AlignRight) ? markRoom : 0));
    const QRect drawn = painter->boundingRect(textRect, flags, title);
    const int markLeft = qMin(drawn.right() + LM::kSortMarkGap, inner.right() - LM::kSortMark);
    painter->drawPixmap(QRect(markLeft, rect.center().y() - LM::kSortMark / 2, LM::kSortMark, LM::kSortMark),
                        picture(mark));
  }
  painter->drawText(textRect, flags, title);
  painter->setPen(colors.divider);
  painter->drawLine(rect.bottomLeft(), rect.bottomRight());
  painter->restore();
}

void SortHeaderView::mouseReleaseEvent(QMouseEvent* event) {
  const int section = logicalIndexAt(event->position().toPoint());
  QHeaderView::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) return;
  const auto it = actions_.constFind(section);
  if (it != actions_.constEnd() && *it) (*it)();
}
