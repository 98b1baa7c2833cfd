/*
 * Paints the cells of a trade list from the roles its model answers. For a text cell, the font
 * size is fitted first, then the text is cut at that size, and both painting and the hover help
 * take the result from the same helper, so they agree on what is cut. Fitted sizes and check box
 * pictures are cached in mutable members, because painting is const.
 */
#include "pages/trade/pc/trade_stock/list_table/list_cell_delegate.h"

#include "common/theme_colors.h"
#include "pages/trade/pc/trade_stock/list_table/list_cell_roles.h"
#include "pages/trade/pc/trade_stock/list_table/shrunk_font.h"
#include "pages/trade/pc/trade_stock/list_table/trade_list_metrics.h"
#include "utils/common/file_util.h"
#include "widgets/style/eliding.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QtMath>

namespace LM = TradeListMetrics;

namespace {

// Fitted sizes kept at most; a long session drops them all and starts again.
constexpr int kFittedCacheLimit = 4096;

// A price shares the colour of a rise. A cell without a tone reads as 0, which is kNormal, and
// takes the primary text colour.
QColor toneColor(const ThemeColors& colors, int tone) {
  switch (tone) {
    case ListCellRole::kRise:
    case ListCellRole::kPrice: return colors.rise;
    case ListCellRole::kFall: return colors.fall;
    default: return colors.textPrimary;
  }
}

}  // namespace

// Loads a picture at its first use and keeps it by path. The reference points into the hash, so
// use it before asking for another picture, whose insertion may move it.
const QPixmap& ListCellDelegate::picture(const QString& path) const {
  auto it = pictures_.find(path);
  if (it == pictures_.end()) it = pictures_.insert(path, QPixmap(FileUtil::assetPath(path)));
  return *it;
}

int ListCellDelegate::fittedPixelSize(const QString& text, int width, const QFont& base, bool shrink) const {
  if (!shrink || text.isEmpty()) return LM::kFontSize;
  // The separator keeps text "1" at width 23 apart from text "12" at width 3. The base font is not
  // in the key, so one delegate should serve one table font.
  const QString key = text + QLatin1Char('\x1f') + QString::number(width);
  const auto it = fitted_.constFind(key);
  if (it != fitted_.constEnd()) return *it;
  const int size = ShrunkFont::pixelSize(
      base, width, [&text](const QFontMetrics& metrics) { return metrics.horizontalAdvance(text); });
  if (fitted_.size() >= kFittedCacheLimit) fitted_.clear();
  fitted_.insert(key, size);
  return size;
}

QFont ListCellDelegate::cellFont(const QFont& base) {
  QFont font = base;
  font.setPixelSize(LM::kFontSize);
  return font;
}

// An advance of 30.2 rounds up to 31, gets one spare pixel to make 32, and then the inset on both
// sides.
int ListCellDelegate::wholeWidth(const QString& text, const QFontMetricsF& metrics) {
  // A pixel over the advance: a text exactly as wide as its room is cut.
  return qCeil(metrics.horizontalAdvance(text)) + 1 + 2 * LM::kCellInset;
}

int ListCellDelegate::wholeWidth(const QModelIndex& index, const QFont& base) {
  return wholeWidth(index.data(Qt::DisplayRole).toString(), QFontMetricsF(cellFont(base)));
}

// `font` goes in as the table's font and comes out at the fitted size. That size must be set
// before the metrics are made, or the cut would be measured for another size than the one drawn.
QString ListCellDelegate::shownText(const QModelIndex& index, const QRect& cell, QFont* font) const {
  const QRect inner = cell.adjusted(LM::kCellInset, 0, -LM::kCellInset, 0);
  const QString text = index.data(Qt::DisplayRole).toString();
  font->setPixelSize(fittedPixelSize(text, inner.width(), *font, index.data(ListCellRole::kShrink).toBool()));
  return QFontMetrics(*font).elidedText(text, Qt::ElideRight, inner.width());
}

void ListCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const ThemeColors& colors = ThemeColors::current();
  painter->save();
  const bool selected = index.data(ListCellRole::kSelected).toBool();
  painter->fillRect(option.rect, selected ? colors.keys.COLOR_283139_EFF6FC : colors.background);
  const QRect inner = option.rect.adjusted(LM::kCellInset, 0, -LM::kCellInset, 0);
  if (index.data(ListCellRole::kCheckBox).toBool()) {
    const bool checked = index.data(ListCellRole::kChecked).toBool();
    const QString path = LM::checkImage(checked);
    painter->drawPixmap(QRect(inner.left(), option.rect.center().y() - LM::kCheckBox / 2, LM::kCheckBox, LM::kCheckBox),
                        picture(path));
  } else {
    QFont font = option.font;
    const QString shown = shownText(index, option.rect, &font);
    painter->setFont(font);
    painter->setPen(toneColor(colors, index.data(ListCellRole::kTone).toInt()));
    const QVariant align = index.data(Qt::TextAlignmentRole);
    // Without an alignment from the model the text stands left and vertically centred. The
    // single-line flag applies either way, so a line break in the text cannot start a second line.
    const int flags = (align.isValid() ? align.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter)) | Qt::TextSingleLine;
    painter->drawText(inner, flags, shown);
  }
  // The divider is drawn last, over the row's ground, which would otherwise cover it.
  painter->setPen(colors.divider);
  painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
  painter->restore();
}

QSize ListCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  // Only the width comes from the base class; the height is that of a row, whatever the text or
  // font.
  size.setHeight(LM::kRowHeight);
  return size;
}

bool ListCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) {
  // Stays empty for a check box and for a text shown in full, so only a cut text is handed on to
  // be shown whole.
  QString whole;
  if (!index.data(ListCellRole::kCheckBox).toBool()) {
    QFont font = option.font;
    const QString text = index.data(Qt::DisplayRole).toString();
    if (shownText(index, option.rect, &font) != text) whole = text;
  }
  Eliding::showWholeText(*event, whole, view->viewport());
  return true;
}
