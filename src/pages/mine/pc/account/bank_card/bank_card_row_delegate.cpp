/*
 * Paints a card table one cell at a time, so what looks like one row is put together from two
 * calls. Each call lays down the highlight if the row is selected, then the divider, then the
 * cell's text, with the logo before it in the bank column. Selection, last row and logo address
 * come from the model's roles, and the picture itself from the shared logo cache. The painter is
 * saved at the start and restored at the end, as hints, pen, font and clip all change in between.
 */
#include "pages/mine/pc/account/bank_card/bank_card_row_delegate.h"

#include "common/style_text.h"
#include "pages/mine/pc/account/bank_card/bank_card_colors.h"
#include "pages/mine/pc/account/bank_card/bank_card_metrics.h"
#include "pages/mine/pc/account/bank_card/bank_card_table_model.h"
#include "pages/mine/pc/account/bank_card/bank_logo_cache.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The selected row's ground; the last row's bottom corner on the outer side is rounded.
QPainterPath selectedGround(const QRectF& cell, int column, bool lastRow) {
  QPainterPath path;
  if (!lastRow) {
    path.addRect(cell);
    return path;
  }
  // Only the outer corner is rounded: bottom left in the number column, bottom right in the other.
  // The edge where the two cells meet stays square, so the highlight runs through without a notch.
  const qreal r = BankCardMetrics::kTableRadius;
  const bool left = column == BankCardTableModel::kNumber;
  path.moveTo(cell.topLeft());
  path.lineTo(cell.topRight());
  if (left) {
    path.lineTo(cell.bottomRight());
    path.lineTo(cell.left() + r, cell.bottom());
    // The curve uses the cell's corner as its control point. With radius 8 it leaves the bottom
    // edge 8 pixels from the corner and meets the side 8 pixels above it.
    path.quadTo(cell.bottomLeft(), QPointF(cell.left(), cell.bottom() - r));
  } else {
    path.lineTo(cell.right(), cell.bottom() - r);
    path.quadTo(cell.bottomRight(), QPointF(cell.right() - r, cell.bottom()));
    path.lineTo(cell.bottomLeft());
  }
  path.closeSubpath();
  return path;
}

}  // namespace

void BankCardRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const BankCardColors& colors = BankCardColors::current();
  const QRect cell = option.rect;
  const bool lastRow = index.data(BankCardTableModel::LastRowRole).toBool();
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  if (index.data(BankCardTableModel::SelectedRole).toBool()) {
    painter->setPen(Qt::NoPen);
    painter->setBrush(colors.rowSelected);
    painter->drawPath(selectedGround(QRectF(cell), index.column(), lastRow));
  }
  // Smoothing is for the rounded highlight; the 1 px divider is filled without it to stay sharp.
  // It comes after the highlight, which would otherwise cover it.
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->fillRect(QRect(cell.left(), cell.top(), cell.width(), 1), colors.border);
  painter->setFont(StyleText::pixelFont(BankCardMetrics::kTablePx));
  painter->setPen(colors.text);
  const QString text = index.data(Qt::DisplayRole).toString();
  if (index.column() == BankCardTableModel::kNumber) {
    const QRect box(cell.left() + BankCardMetrics::kRowLeading, cell.top(), cell.width() - BankCardMetrics::kRowLeading,
                    cell.height());
    painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(text, Qt::ElideRight, box.width()));
  } else {
    // Centred in height: in a 32 px row the 16 px logo has 8 px above and below.
    const QRect logoBox(cell.left(), cell.top() + (cell.height() - BankCardMetrics::kLogoSize) / 2,
                        BankCardMetrics::kLogoSize, BankCardMetrics::kLogoSize);
    // While the logo is null nothing is drawn, but the name below keeps its offset, so the text
    // does not jump when the picture arrives and the model's logoArrived repaints the row.
    const QPixmap logo = BankLogoCache::instance().logo(index.data(BankCardTableModel::LogoRole).toString());
    if (!logo.isNull()) {
      painter->setRenderHint(QPainter::Antialiasing);
      painter->setRenderHint(QPainter::SmoothPixmapTransform);
      QPainterPath clip;
      clip.addRoundedRect(QRectF(logoBox), BankCardMetrics::kLogoRadius, BankCardMetrics::kLogoRadius);
      painter->setClipPath(clip);
      painter->drawPixmap(logoBox, logo);
      // Without this the name would be clipped to the logo's box and vanish.
      painter->setClipping(false);
    }
    // The width reaches exactly to the cell's right edge. For a cell from 0 with width 500, the
    // logo ends at pixel 15, the text starts at 26 and gets 499 - 15 - 10 = 474.
    const QRect box(logoBox.right() + 1 + BankCardMetrics::kLogoGap, cell.top(),
                    cell.right() - logoBox.right() - BankCardMetrics::kLogoGap, cell.height());
    painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(text, Qt::ElideRight, box.width()));
  }
  painter->restore();
}

// The number column is wider by the leading gap, which paint takes off again before it elides the
// text.
QSize BankCardRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
  return QSize(index.column() == BankCardTableModel::kNumber
                   ? BankCardMetrics::kRowLeading + BankCardMetrics::kNumberWidth
                   : BankCardMetrics::kNumberWidth,
               BankCardMetrics::kRowHeight);
}
