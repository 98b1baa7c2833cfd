/*
 * Paints each row from the model's finished cells, using the column rectangles that the header
 * uses too. The tooltip works out the same rectangles again to find the cell under the mouse, so
 * both methods must go on using one geometry.
 */
#include "pages/mine/pc/capital_flow/flow_row_delegate.h"

#include "pages/mine/pc/capital_flow/flow_columns.h"
#include "pages/mine/pc/capital_flow/flow_list_model.h"
#include "pages/mine/pc/mine_colors.h"
#include "pages/mine/pc/mine_metrics.h"
#include "pages/mine/pc/mine_widgets.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QTextDocument>
#include <QToolTip>

FlowRowDelegate::FlowRowDelegate(const FlowListModel* model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

void FlowRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const MineColors& colors = MineColors::current();
  const QRect row = option.rect;
  painter->save();
  painter->fillRect(row, colors.background);
  painter->setPen(colors.divider);
  painter->drawLine(row.topLeft(), row.bottomLeft());
  painter->drawLine(row.topRight(), row.bottomRight());
  // No top line is drawn: the row above, or the header's border, already closes that side.
  painter->drawLine(row.bottomLeft(), row.bottomRight());
  painter->setFont(MineWidgets::pixelFont(MineMetrics::kFlowPx));
  const QFontMetrics metrics(painter->font());
  const QList<FlowTable::Cell>& cells = model_->cellsAt(index.row());
  const QList<QRect> rects = FlowColumns::cellRects(model_->columns(), row);
  // Stops at the shorter list, as cells and columns are matched by index alone.
  for (int i = 0; i < cells.size() && i < rects.size(); ++i) {
    painter->setPen(FlowColumns::toneColor(cells[i].tone, colors));
    // Four pixels stay free at the right, so that a cut text does not touch the next column.
    const QRect cell = rects[i].adjusted(0, 0, -4, 0);
    painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(cells[i].text, Qt::ElideRight, cell.width()));
  }
  painter->restore();
}

QSize FlowRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return QSize(option.rect.width(), MineMetrics::kRowHeight);
}

bool FlowRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                const QModelIndex& index) {
  if (!index.isValid() || index.row() >= model_->rowCount()) return false;
  const QList<FlowTable::Cell>& cells = model_->cellsAt(index.row());
  const QList<QRect> rects = FlowColumns::cellRects(model_->columns(), option.rect);
  for (int i = 0; i < cells.size() && i < rects.size(); ++i) {
    // The flag alone decides; whether the text was really cut at this width is not measured.
    if (cells[i].elided && rects[i].contains(event->pos())) {
      // QToolTip would render text that looks like markup, so a remark holding "<b>" is escaped to
      // show as written.
      QToolTip::showText(event->globalPos(), Qt::convertFromPlainText(cells[i].text), view);
      return true;
    }
  }
  // Takes away the tip of a cell the mouse has left.
  QToolTip::hideText();
  return true;
}
