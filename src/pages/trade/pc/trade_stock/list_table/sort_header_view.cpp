/*
 * Paints and measures the title row of a list table and turns left-button releases on a title into
 * callbacks. Two hashes keyed by logical section drive it: the sort pairs, which markOf compares
 * with the current sort type to pick a picture, and the actions. Painting goes through
 * titleLayout, which settles font size, text box and mark box before paintSection draws anything.
 * A click does not touch the sort type here; it changes only through setSortType.
 */
#include "pages/trade/pc/trade_stock/list_table/sort_header_view.h"

#include "common/theme_colors.h"
#include "pages/trade/pc/trade_stock/list_table/list_cell_roles.h"
#include "pages/trade/pc/trade_stock/list_table/shrunk_font.h"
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
  // Fixed mode keeps the user from dragging a section wider, so widths change only from code.
  setSectionResizeMode(QHeaderView::Fixed);
  // titleLayout falls back on this alignment when the model gives none.
  setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void SortHeaderView::setSortable(int section, int first, int second, std::function<void()> action) {
  sortable_.insert(section, {first, second});
  actions_.insert(section, std::move(action));
}

// Replaces whatever action the section had, one from setSortable included, but leaves its sort
// pair alone.
void SortHeaderView::setAction(int section, std::function<void()> action) {
  actions_.insert(section, std::move(action));
}

void SortHeaderView::setSortType(int sortType) {
  if (sortType_ == sortType) return;
  sortType_ = sortType;
  // The sections are painted on the viewport, so that is the widget to update for the marks to
  // change.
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
  // A check-box title is measured by its box alone: 15 + 2 * 8 + 2 = 33.
  if (model()->headerData(section, Qt::Horizontal, ListCellRole::kCheckBox).toBool()) return LM::kCheckBox + insets;
  const QString title = model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
  // A blank title asks for no width, not even its insets.
  if (title.trimmed().isEmpty()) return 0;
  QFont font = this->font();
  font.setPixelSize(LM::kFontSize);
  const QFontMetrics metrics(font);
  int widest = 0;
  for (const QString& line : title.split(QLatin1Char('\n'))) widest = std::max(widest, metrics.horizontalAdvance(line));
  // A sortable title whose widest line is 40 px asks for 40 + 14 + 18 = 72.
  const int mark = markOf(section).isEmpty() ? 0 : LM::kSortMark + LM::kSortMarkGap;
  return widest + mark + insets;
}

// Loads a picture on first use and keeps it under its path, so that repainting does not read the
// file again. The reference points into the hash, where a later insertion may move the entry, so
// it has to be used before another picture is asked for.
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

SortHeaderView::TitleLayout SortHeaderView::titleLayout(int logicalIndex, const QRect& rect, const QFont& base) const {
  TitleLayout layout;
  layout.title = model() ? model()->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString() : QString();
  const QVariant align =
      model() ? model()->headerData(logicalIndex, Qt::Horizontal, Qt::TextAlignmentRole) : QVariant();
  const Qt::Alignment alignment = align.isValid() ? Qt::Alignment(align.toInt()) : defaultAlignment();
  // Long titles (English) take a second line rather than being cut.
  layout.flags = int(alignment) | Qt::TextWordWrap;
  const QRect inner = rect.adjusted(LM::kCellInset, 0, -LM::kCellInset, 0);
  const bool marked = !markOf(logicalIndex).isEmpty();
  // The title wraps in the room left of its mark, so that the mark never
  // covers its end; a centred title keeps its centre (over its column's values).
  const int markRoom = marked ? LM::kSortMark + LM::kSortMarkGap : 0;
  // In a section 110 wide the inner width is 94: a marked left-aligned title gets 80 of it, while
  // a centred one gives up 14 on both sides and gets 66 around the same centre.
  layout.text = inner.adjusted((alignment & Qt::AlignHCenter) ? markRoom : 0, 0, -markRoom, 0);
  const QStringList words = layout.title.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  layout.font = base;
  // Single words are measured, not the whole title, because wrapping at spaces takes care of a
  // long title; shrinking is for the word that wrapping cannot help.
  layout.font.setPixelSize(ShrunkFont::pixelSize(base, layout.text.width(), [&words](const QFontMetrics& metrics) {
    int widest = 0;
    for (const QString& word : words) widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
  }));
  if (marked) {
    // The mark sits right after the text.
    const QRect drawn = QFontMetrics(layout.font).boundingRect(layout.text, layout.flags, layout.title);
    // The second bound keeps the mark inside the right inset when the text fills its box.
    const int markLeft = std::min(drawn.right() + LM::kSortMarkGap, inner.right() - LM::kSortMark);
    layout.mark = QRect(markLeft, rect.center().y() - LM::kSortMark / 2, LM::kSortMark, LM::kSortMark);
  }
  return layout;
}

void SortHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  const ThemeColors& colors = ThemeColors::current();
  painter->save();
  painter->fillRect(rect, colors.background);
  if (model() && model()->headerData(logicalIndex, Qt::Horizontal, ListCellRole::kCheckBox).toBool()) {
    const bool checked = model()->headerData(logicalIndex, Qt::Horizontal, ListCellRole::kChecked).toBool();
    const QString path = LM::checkImage(checked);
    const QRect box(rect.left() + LM::kCellInset, rect.center().y() - LM::kCheckBox / 2, LM::kCheckBox, LM::kCheckBox);
    painter->drawPixmap(box, picture(path));
    // This branch leaves early, so it has to balance the save itself; a check-box section gets no
    // divider line.
    painter->restore();
    return;
  }
  const TitleLayout layout = titleLayout(logicalIndex, rect, painter->font());
  if (!layout.mark.isNull()) painter->drawPixmap(layout.mark, picture(markOf(logicalIndex)));
  painter->setFont(layout.font);
  painter->setPen(colors.textSecondary);
  painter->drawText(layout.text, layout.flags, layout.title);
  painter->setPen(colors.divider);
  painter->drawLine(rect.bottomLeft(), rect.bottomRight());
  painter->restore();
}

void SortHeaderView::mouseReleaseEvent(QMouseEvent* event) {
  const int section = logicalIndexAt(event->position().toPoint());
  QHeaderView::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) return;
  const auto it = actions_.constFind(section);
  // The action runs last, after the base class has finished with the release. An empty function
  // can be stored too, hence the second test before the call.
  if (it != actions_.constEnd() && *it) (*it)();
}
